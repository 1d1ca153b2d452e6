#pragma once
// A cookie of the hidden browser as a line of the Netscape cookie file,
// the form libcurl's cookie engine takes (CURLOPT_COOKIELIST): with its
// domain, path and secure flag, so that curl sends it only to its own
// host, path and scheme, across redirections too.

#include <cstdint>
#include <string>

namespace orvanta {

struct BrowserCookie {
    // A host ("127.0.0.1") for a cookie of that host alone; a leading dot
    // (".example.org") for one of the domain and its sub-domains.
    std::string domain;
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
    // Seconds since 1970; 0 for a cookie of the session.
    int64_t expires = 0;
    std::string name;
    std::string value;
};

// "domain TAB subdomains TAB path TAB secure TAB expires TAB name TAB value"
// (the domain marked "#HttpOnly_" for an HTTP-only cookie); empty when a
// field holds a tab, a line break or another control character, or the
// cookie has no domain or name.
std::string NetscapeCookieLine(const BrowserCookie& cookie);

}  // namespace orvanta
