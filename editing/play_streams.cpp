/*
 * Turns the track entries chosen in a task into stream numbers for playing. The entries carry a
 * number at their end that counts audio and subtitle tracks together, so ChoosePlayStreams
 * subtracts the other kind when it comes first. Entries that are missing or read "None" leave the
 * audio choice at its default and switch the video hook off for subtitles.
 */
#include "editing/play_streams.h"

#include <charconv>

namespace orvanta {

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int> Number(const std::string& text)
{
    const std::string t = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be a number: "3a" stops the parse early and gives nothing.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

const std::string* ItemAt(const std::vector<std::string>& items, int index)
{
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

}  // namespace

std::optional<int> TrackItemNumber(const std::string& item)
{
    // Two characters hold either two digits or a separator and one digit, so an end of ",3" or "
    // 3" gives 3 and "12" gives 12.
    std::string tail = Trimmed(item.size() > 2 ? item.substr(item.size() - 2) : item);
    if (!tail.empty() && tail.front() == ',')
        tail.erase(0, 1);
    return Number(tail);
}

PlayStreams ChoosePlayStreams(const TDVDItem& task)
{
    PlayStreams streams;
    const int subtitleCount = int(task.SubtitleTracks.size());
    const int audioCount = int(task.AudioTracks.size());

    const std::string* audio = ItemAt(task.AudioTracks, task.AudioTrackIndex);
    if (audio && *audio != "None") {
        streams.audio = TrackItemNumber(*audio).value_or(1);
        const int first = subtitleCount >= 2 ? TrackItemNumber(task.SubtitleTracks[1]).value_or(0) : 0;
        // With four subtitle entries, the second numbered 1, audio 3 becomes 3 - 4 + 2 = 1: two
        // entries of the list are not counted as streams.
        if (first < streams.audio)
            streams.audio = streams.audio - subtitleCount + 2;
    }

    const std::string* subtitle = ItemAt(task.SubtitleTracks, task.SubtitleIndex);
    if (!subtitle || *subtitle == "None") {
        streams.videoHook = false;
    } else if (*subtitle == "Add subtitle") {
        streams.videoHook = true;
    } else {
        const size_t comma = subtitle->find(',');
        const std::optional<int> number =
            comma == std::string::npos ? std::nullopt : Number(subtitle->substr(comma + 1));
        if (number) {
            const int firstAudio = audioCount > 0 ? TrackItemNumber(task.AudioTracks[0]).value_or(0) : 0;
            // With two audio entries starting at 1, subtitle 3 becomes 1; when audio comes later
            // the number stays as it is.
            streams.subtitle = firstAudio < *number ? *number - audioCount : *number;
        }
    }
    return streams;
}

}  // namespace orvanta
