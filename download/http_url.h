#pragma once
// Web addresses as the download helpers take them apart: host, port and
// path, and whether an address may be fetched at all (http and https only).

#include <string>

namespace orvanta {

struct HttpAddress {
    std::string host;
    int port = 80;
    // From the first "/" after the host on; "/" when the address has none.
    std::string path = "/";
    // The address named https: spoken over TLS, port 443 unless named.
    bool secure = false;
};

// Drops a leading "http://" or "https://" (either letter case); the host is
// the text up to the first "/", the path the rest from that "/" on. A host
// written name:number gives that port.
HttpAddress SplitHttpUrl(const std::string& url);

// True for an address that starts with http:// or https:// (any letter
// case), names a host and holds no blank or control character.
bool IsHttpAddress(const std::string& url);

// scheme://host[:port]path, the form libcurl is given.
std::string JoinHttpUrl(const HttpAddress& address);

}  // namespace orvanta
