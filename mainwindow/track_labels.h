#pragma once
// What the row's track boxes and their drop-down lists show for a track
// entry. The entries keep their stored form ("English,3": the part the
// conversion reads is the stream number after the comma); the user reads
// the track as the probe names it: language and title, then the stream
// number in parentheses, "English - Commentary (3)".

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// The titles of the audio and subtitle streams of a prober information
// text, by stream number (streams without a title are left out). The
// entries name a stream by its title only when it has no language.
using StreamTitles = std::map<int, std::string>;
StreamTitles ReadStreamTitles(std::string_view info);

// The label of entry: "None" and "Add subtitle" as they are, an entry
// without a stream number after a comma as it is; otherwise its text
// without the undetermined language "und", with the stream's title when
// titles has one the text lacks, and the number in parentheses.
std::string TrackLabel(const std::string& entry, const StreamTitles* titles);
std::vector<std::string> TrackLabels(const std::vector<std::string>& entries, const StreamTitles* titles);

}  // namespace orvanta
