/*
 * Picks single values out of FFmpeg's information text: bit rate, duration, file size and codec
 * name. A missing field gives an empty result, not an error, and IsStillPicture and
 * InfoBitrateText build on the other readers.
 */
#include "core/info_fields.h"

#include "core/info_lines.h"
#include "core/plain_text.h"

namespace orvanta {

namespace {

constexpr std::string_view kDurationLabel = "Duration: ";
constexpr size_t kClockLength = 12;     // "00:01:02.500"
constexpr size_t kCodecWindow = 50;     // the codec name lies within this many characters

}  // namespace

std::string_view FileBitrateField(std::string_view info)
{
    const std::optional<std::string_view> line = HeaderField(info, kDurationLabel);
    if (!line)
        return {};
    const std::string_view label = "bitrate: ";
    const size_t found = line->find(label);
    if (found == std::string_view::npos)
        return {};
    const std::string_view rest = line->substr(found + label.size());
    // "bitrate: 353 kb/s, more" gives "353 kb/s"; without a comma the rest of the line is taken.
    return rest.substr(0, rest.find(','));
}

std::string InfoDurationClock(std::string_view info)
{
    return std::string(HeaderField(info, kDurationLabel).value_or(std::string_view()).substr(0, kClockLength));
}

// A duration of 40 ms is one frame at 25 frames per second.
bool IsStillPicture(std::string_view info)
{
    return InfoDurationClock(info) == "00:00:00.040";
}

std::string InfoFileSizeText(std::string_view info)
{
    std::string size(HeaderField(info, "File Size: ").value_or(std::string_view()));
    if (const size_t point = size.find('.'); point != std::string::npos)
        size.erase(point, 3);
    return UpperCase(size);
}

std::string InfoCodecFirstForm(std::string_view info, std::string_view kind)
{
    for (const StreamBlock& block : StreamBlocks(info)) {
        const std::optional<StreamLine> stream = ParseStreamLine(block.line);
        if (!stream || stream->kind != kind)
            continue;
        // The cut comes before the comma search, so a name without a comma ends at 50 characters.
        const std::string_view details = Trimmed(stream->details).substr(0, kCodecWindow);
        return std::string(details.substr(0, details.find(',')));
    }
    return {};
}

std::string InfoBitrateText(std::string_view info)
{
    // "353 kb/s": the unit is the last four characters.
    const std::string_view text = FileBitrateField(info);
    // "353 kb/s" loses "kb/s" and the space, leaving "353"; a text under four characters gives an
    // empty result.
    return std::string(Trimmed(text.substr(0, text.size() >= 4 ? text.size() - 4 : 0)));
}

}  // namespace orvanta
