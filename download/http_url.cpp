/*
 * Splits web addresses into scheme, host, port and path, checks them and joins them again.
 * SplitHttpUrl accepts text without a scheme as plain http, so callers that need a real web
 * address ask IsHttpAddress first.
 */
#include "download/http_url.h"

#include <cctype>

namespace orvanta {

namespace {

// prefix must be given in lower case, since text alone is lowered.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool ReadPort(const std::string& text, int& port)
{
    // Five digits at most keep value below 100,000, so it cannot overflow before the range check.
    // On failure port stays unchanged.
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

}  // namespace

HttpAddress SplitHttpUrl(const std::string& url)
{
    HttpAddress address;
    std::string rest = url;
    if (StartsWithNoCase(rest, "http://")) {
        rest.erase(0, 7);
    } else if (StartsWithNoCase(rest, "https://")) {
        rest.erase(0, 8);
        address.secure = true;
        address.port = 443;
    }
    const size_t slash = rest.find('/');
    address.host = rest.substr(0, slash);
    if (slash != std::string::npos)
        address.path = rest.substr(slash);
    const size_t colon = address.host.rfind(':');
    int port = 0;
    if (colon != std::string::npos && ReadPort(address.host.substr(colon + 1), port)) {
        address.port = port;
        address.host.erase(colon);
    }
    return address;
}

bool IsHttpAddress(const std::string& url)
{
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    return !SplitHttpUrl(url).host.empty();
}

std::string JoinHttpUrl(const HttpAddress& address)
{
    const bool usualPort = address.port == (address.secure ? 443 : 80);
    return std::string(address.secure ? "https://" : "http://") + address.host +
           (usualPort ? std::string() : ":" + std::to_string(address.port)) + address.path;
}

}  // namespace orvanta
