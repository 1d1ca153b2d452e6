/*
 * Judges a description in two stages: the version line decides first, and only a newer version has
 * the remaining text searched for a notice. The functions keep no state between calls.
 */
#include "info/update_description.h"

#include <charconv>
#include <cmath>

namespace orvanta {

namespace {
constexpr const char* kDownloadMarker = "<download>";
constexpr const char* kLinkMarker = "<link>";
}  // namespace

double VersionNumber(const std::string& text)
{
    // from_chars never looks at the locale, unlike strtod and the system's
    // float parser, with which a decimal-comma locale never saw an update.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The whole text must be consumed: "7.0b" and "1e3" give 0, as does "inf", which from_chars
    // accepts. Versions compare as decimals, so "6.10" equals 6.1 and is below 6.5.
    if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value))
        return 0;
    return value;
}

UpdateMessage ReadMessageSection(const std::string& section)
{
    const size_t at = section.find(kLinkMarker);
    if (at == std::string::npos)
        return {section, {}};
    const size_t linkStart = at + std::char_traits<char>::length(kLinkMarker);
    // The marker ends the section, so there is no last character to move into the message.
    if (linkStart >= section.size())
        return {section.substr(0, at), {}};
    UpdateMessage read;
    // For "Hi<link>abc" plus a line feed, the size is 12 and linkStart 8, so the link is the 3
    // characters "abc" and the message "Hi" plus the line feed.
    read.link = section.substr(linkStart, section.size() - 1 - linkStart);
    read.message = section.substr(0, at) + section.back();
    return read;
}

UpdateEvaluation EvaluateUpdateDescription(const std::string& description, const std::string& ownVersion)
{
    UpdateEvaluation result;
    const size_t lineEnd = description.find('\n');
    result.newVersion = description.substr(0, lineEnd);
    if (!(VersionNumber(result.newVersion) > VersionNumber(ownVersion)))
        return result;
    // With no line feed, npos + 1 would wrap to 0 and search the version line itself.
    const std::string rest = lineEnd == std::string::npos ? std::string() : description.substr(lineEnd + 1);
    const size_t download = rest.find(kDownloadMarker);
    if (download == std::string::npos) {
        result.verdict = UpdateVerdict::NotAnnounced;
        return result;
    }
    result.verdict = UpdateVerdict::NewVersion;
    result.notice = ReadMessageSection(rest.substr(0, download));
    return result;
}

}  // namespace orvanta
