/*
 * Builds file names for downloads from a title, an index and a format text, within a byte limit.
 * DownloadStem cuts and sanitises the title and adds the index; DownloadFileName puts the
 * extension after it. Both pass the format through SafeSourceFormat, so the room reserved matches
 * the extension written.
 */
#include "download/download_names.h"

#include <unistd.h>

#include <cctype>

namespace orvanta {

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SanitizeTitle(const std::string& title)
{
    // Works byte by byte, so a two-byte letter such as é becomes two underscores.
    std::string name = title;
    for (char& c : name)
        if (!IsAsciiAlnum(c))
            c = '_';
    return name;
}

std::string LabelFormat(const std::string& label)
{
    if (label.empty())
        return "flv";
    // Without a comma or bracket the whole label is returned. "mp4 (720p)" gives "mp4 " with its
    // space, which SafeSourceFormat drops.
    return label.substr(0, label.find_first_of(",("));
}

std::string SafeSourceFormat(const std::string& format)
{
    size_t start = 0;
    while (start < format.size() && std::isspace(static_cast<unsigned char>(format[start])))
        ++start;
    std::string safe;
    // Takes the first word only, and of it at most five letters or digits: " m.p4 x" gives "mp4".
    for (size_t i = start; i < format.size() && !std::isspace(static_cast<unsigned char>(format[i])); ++i)
        if (IsAsciiAlnum(format[i]) && safe.size() < 5)
            safe += format[i];
    return safe.empty() ? "flv" : safe;
}

std::string DownloadFolder(const std::string& programFolder)
{
    return programFolder + "Download_Video/";
}

std::string Utf8Prefix(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // With "aé" and 2 bytes, the cut falls on the second byte of é and moves back to 1, leaving
    // "a".
    size_t end = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the
    // character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    return text.substr(0, end);
}

size_t DownloadNameLimit(const std::string& folder)
{
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = nameMax > 0 ? static_cast<size_t>(nameMax) : kUsualNameMax;
    // A limit no larger than the reserve is returned whole, as the unsigned subtraction would give
    // zero or wrap around.
    return limit > kNumberRoom ? limit - kNumberRoom : limit;
}

std::string DownloadStem(const std::string& title, int index, const std::string& format, size_t maxNameBytes)
{
    // The tail counts the extension although the stem leaves it out, so the full name fits: a
    // limit of 20 with "12.mp4" leaves 14 bytes for the title.
    const std::string tail = std::to_string(index) + "." + SafeSourceFormat(format);
    const size_t room = maxNameBytes > tail.size() ? maxNameBytes - tail.size() : 0;
    // Sanitising keeps the length, so the cut may come first and falls
    // between whole characters.
    return SanitizeTitle(Utf8Prefix(title, room)) + std::to_string(index);
}

std::string DownloadFileName(const std::string& title, int index, const std::string& format, size_t maxNameBytes)
{
    return DownloadStem(title, index, format, maxNameBytes) + "." + SafeSourceFormat(format);
}

}  // namespace orvanta
