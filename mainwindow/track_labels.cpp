/*
 * Turns stored track entries into the labels a user reads. ReadStreamTitles collects titles from
 * the probe text into a map keyed by stream number, and TrackLabel looks up an entry's number
 * there to complete its text. Both obtain the key from TrackStreamNumber, so the two sides must
 * keep agreeing on it.
 */
#include "mainwindow/track_labels.h"

#include <cctype>
#include <utility>

#include "core/info_lines.h"
#include "core/plain_text.h"
#include "core/track_names.h"

namespace orvanta {

namespace {

// The value of a "title : ..." line under a stream line, empty when none.
std::string StreamTitle(const StreamBlock& block)
{
    for (const std::string_view line : block.metadata) {
        // Splitting at the first colon keeps later ones in the value: "title : Part 1: Intro"
        // gives "Part 1: Intro". The first title line wins.
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == "title")
            return std::string(Trimmed(line.substr(colon + 1)));
    }
    return {};
}

bool AllDigits(std::string_view text)
{
    // Rejecting empty text makes TrackLabel return an entry ending in a comma unchanged.
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

StreamTitles ReadStreamTitles(std::string_view info)
{
    StreamTitles titles;
    for (const StreamBlock& block : StreamBlocks(info)) {
        const std::optional<StreamLine> stream = ParseStreamLine(block.line);
        if (!stream || (stream->kind != "Audio" && stream->kind != "Subtitle") || !AllDigits(stream->number))
            continue;
        if (std::string title = StreamTitle(block); !title.empty())
            titles[TrackStreamNumber(stream->number)] = std::move(title);
    }
    return titles;
}

std::string TrackLabel(const std::string& entry, const StreamTitles* titles)
{
    // The last comma is used because the text before the number may contain commas itself.
    const size_t comma = entry.rfind(',');
    if (comma == std::string::npos || !AllDigits(std::string_view(entry).substr(comma + 1)))
        return entry;
    const int stream = TrackStreamNumber(entry);
    std::string_view body = Trimmed(std::string_view(entry).substr(0, comma));
    if (body == "und")
        body = {};
    else if (body.starts_with("und "))
        body.remove_prefix(4);
    std::string text(body);
    if (titles != nullptr) {
        const auto found = titles->find(stream);
        // A title already contained in the text is not repeated. "und,4" with the title "Songs"
        // becomes "Songs (4)", and without a title just "(4)".
        if (found != titles->end() && text.find(found->second) == std::string::npos) {
            if (!text.empty())
                text.append(" - ");
            text.append(found->second);
        }
    }
    const std::string number = std::to_string(stream);
    if (!text.empty())
        text.push_back(' ');
    text.push_back('(');
    text.append(number);
    text.push_back(')');
    return text;
}

std::vector<std::string> TrackLabels(const std::vector<std::string>& entries, const StreamTitles* titles)
{
    std::vector<std::string> labels;
    labels.reserve(entries.size());
    // Labels keep the order and count of the entries, so an index into one list is valid for the
    // other.
    for (const std::string& entry : entries)
        labels.push_back(TrackLabel(entry, titles));
    return labels;
}

}  // namespace orvanta
