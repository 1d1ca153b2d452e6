#include "core/info_fields.h"

#include "core/plain_text.h"

namespace orvanta {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

std::string TextAfter(std::string_view text, std::string_view label, std::string_view stops, size_t window)
{
    const size_t found = text.find(label);
    if (found == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(found + label.size(), window);
    return std::string(rest.substr(0, rest.find_first_of(stops)));
}

std::string InfoDurationClock(std::string_view info)
{
    return TextAfter(info, "Duration: ", {}, 12);
}

bool IsStillPicture(std::string_view info)
{
    return InfoDurationClock(info) == "00:00:00.040";
}

std::string InfoFileSizeText(std::string_view info)
{
    std::string size = TextAfter(info, "File Size: ", kLineBreak);
    if (const size_t point = size.find('.'); point != std::string::npos)
        size.erase(point, 3);
    return UpperCase(size);
}

std::string InfoCodecFirstForm(std::string_view info, std::string_view kind)
{
    return TextAfter(info, std::string(kind) + ": ", ",");
}

std::string InfoBitrateText(std::string_view info)
{
    // "353 kb/s": the unit is the last four characters.
    const std::string text = TextAfter(info, "bitrate: ", ",\r\n");
    return std::string(Trimmed(std::string_view(text).substr(0, text.size() >= 4 ? text.size() - 4 : 0)));
}

}  // namespace orvanta
