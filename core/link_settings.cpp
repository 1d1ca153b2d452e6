/*
 * Looks up a link's key and shipped address in one table and lets Se001.ini override the address.
 */
#include "core/link_settings.h"

#include "platform/ini_file.h"

namespace orvanta {

namespace {
struct LinkEntry {
    const char* key;
    const char* address;
};

// By Link, in declaration order.
constexpr LinkEntry kLinks[] = {
    {"ProductPage", "https://www.orvanta.example/"},
    {"SupportMail", "support@orvanta.example"},
    {"Twitter", "https://twitter.com/orvanta"},
    {"Facebook", "https://www.facebook.com/orvanta"},
    {"ChangeLog", "https://www.orvanta.example/changelog"},
    {"UpdateLog", "https://www.orvanta.example/updates"},
    {"UserGuide", "https://www.orvanta.example/guide"},
};

const LinkEntry& EntryOf(Link link)
{
    // The link's number is the row, unchecked: a Link added without a row at the same place in
    // kLinks would shift the later ones or read past the table's end.
    return kLinks[static_cast<size_t>(link)];
}
}  // namespace

const char* LinkKey(Link link)
{
    return EntryOf(link).key;
}

const char* DefaultLink(Link link)
{
    return EntryOf(link).address;
}

std::string ReadLink(const std::string& programFolder, Link link)
{
    return IniFile(programFolder + "Se001.ini").ReadString("Links", LinkKey(link), DefaultLink(link));
}

}  // namespace orvanta
