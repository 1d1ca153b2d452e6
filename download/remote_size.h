#pragma once
// QueryRemoteSize: the size of a file on a web server, read from the
// Content-Length of its answer before any of the body is taken. Blocks the
// calling thread for at most a few request time-outs.

#include <cstdint>
#include <functional>
#include <string>

namespace orvanta {

// The cookies the browser holds for an address, as "a=1; b=2"; empty when
// there are none.
using CookieLookup = std::function<std::string(const std::string& url)>;

struct RemoteSizeRequest {
    std::string url;
    // With a body the request is a form POST; without one a GET with the
    // browser-like headers and the cookies of cookies (when set).
    const std::string* body = nullptr;
    CookieLookup cookies;
    // Connect and receive time-out of each request.
    long timeoutMs = 6000;
};

// The announced size in bytes, or -1: an address that is not http(s), no
// connection, a status of 400 or above, no readable Content-Length. A 302 is
// followed by hand (at most 10 times).
int64_t QueryRemoteSize(const RemoteSizeRequest& request);

}  // namespace orvanta
