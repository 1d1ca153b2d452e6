/*
 * Turns one browser cookie into a line of seven tab-separated fields, or into an empty string when
 * its fields cannot form one.
 */
#include "download/cookie_line.h"

namespace orvanta {

namespace {

bool Clean(const std::string& field)
{
    // Compared as unsigned, since bytes of UTF-8 text are negative where char is signed and would
    // count as control characters.
    for (const char c : field)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

}  // namespace

std::string NetscapeCookieLine(const BrowserCookie& cookie)
{
    const bool wholeDomain = !cookie.domain.empty() && cookie.domain.front() == '.';
    const std::string path = cookie.path.empty() ? std::string("/") : cookie.path;
    // Refuses a lone dot as well as an empty domain.
    if (cookie.domain.size() <= (wholeDomain ? 1u : 0u) || cookie.name.empty())
        return {};
    for (const std::string* field : {&cookie.domain, &path, &cookie.name, &cookie.value})
        if (!Clean(*field))
            return {};
    return (cookie.httpOnly ? "#HttpOnly_" : "") + cookie.domain + "\t" + (wholeDomain ? "TRUE" : "FALSE") + "\t" +
           path + "\t" + (cookie.secure ? "TRUE" : "FALSE") + "\t" + std::to_string(cookie.expires > 0 ? cookie.expires : 0) +
           "\t" + cookie.name + "\t" + cookie.value;
}

}  // namespace orvanta
