#pragma once
// QueryRemoteSize: the size of a file on a web server, read from the
// Content-Length of its answer before any of the body is taken. Blocks the
// calling thread for at most a few request time-outs.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

struct RemoteSizeRequest {
    std::string url;
    // With a body the request is a form POST; without one a GET with the
    // browser-like headers and the cookies that belong to the address.
    const std::string* body = nullptr;
    // The browser's cookies as Netscape cookie lines (NetscapeCookieLine).
    // libcurl's cookie engine sends each only to its own host, path and
    // scheme, on every request of a redirection too; cookies the answers
    // set are kept for the next request.
    std::vector<std::string> cookieLines;
    // Connect and receive time-out of each request.
    long timeoutMs = 6000;
};

// The announced size in bytes, or -1: an address that is not http(s), no
// connection, a status of 400 or above, no readable Content-Length. A 302 is
// followed by hand (at most 10 times).
int64_t QueryRemoteSize(const RemoteSizeRequest& request);

}  // namespace orvanta
