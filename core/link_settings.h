#pragma once
// The maker's addresses the windows open: product page, support mail,
// social pages, change log, update log and online guide. They live in
// Se001.ini, section [Links], so that they can be changed without a new
// build; a missing key gives the address shipped here.

#include <string>

namespace orvanta {

enum class Link {
    ProductPage,
    SupportMail,  // a mail address, not a web page
    Twitter,
    Facebook,
    ChangeLog,
    UpdateLog,
    UserGuide,
};

// The key of link in [Links].
const char* LinkKey(Link link);
const char* DefaultLink(Link link);

// programFolder with its trailing "/"; reads programFolder + "Se001.ini".
std::string ReadLink(const std::string& programFolder, Link link);

}  // namespace orvanta
