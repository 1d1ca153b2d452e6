#pragma once
// A plain HTTP(S) GET over libcurl for the small texts the program reads
// from the web. It blocks the calling thread, so callers with a window run
// it on a worker thread. Every fetch is bounded: a connect time-out, a
// total time-out, a stall time-out and a size cap. Only http and https are
// spoken, also across redirects. The system's proxy variables apply.

#include <atomic>
#include <cstddef>
#include <string>

namespace orvanta {

struct HttpGetRequest {
    std::string url;
    // The User-Agent, the program's file name as WinINet sent it.
    std::string agent;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // The fetch fails when no byte arrives for this long.
    long stallTimeoutMs = 5000;
    // A body (or announced length) beyond this many bytes fails the fetch.
    size_t maxBytes = 64 * 1024;
    // The response must announce its length; a body without one fails.
    bool requireContentLength = true;
    // Set from another thread to abandon the fetch (it fails at once).
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpGetResult {
    bool ok = false;
    long status = 0;
    std::string body;
    // Why the fetch failed, in plain English; empty when ok.
    std::string error;
};

HttpGetResult HttpGet(const HttpGetRequest& request);

}  // namespace orvanta
