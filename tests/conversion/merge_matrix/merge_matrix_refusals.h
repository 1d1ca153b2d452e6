#pragma once
// The profiles of the merge matrix that do not end in a joined file, each
// with what the merge says instead, and those whose own conversions the
// ffmpeg program can only time by guessing. Every profile not listed as
// refused must join its parts into one clean file.

#include <algorithm>
#include <string>
#include <vector>

namespace orvanta::test {

struct MergeRefusal {
    std::string profile;  // a shipped profile's name
    std::string text;     // a part of what orvanta-cli merge writes on stderr
};

// Refused: no joined file, and the reason on stderr. None today: every
// shipped profile joins the matrix's parts.
inline const std::vector<MergeRefusal>& ExpectedMergeRefusals()
{
    static const std::vector<MergeRefusal> refusals;
    return refusals;
}

// AVI stores H.264 pictures, which come out of order, without showing
// times: the ffmpeg program guesses them, two or three pictures late, in
// any conversion to these profiles. A joined file is held to keep its
// parts' picture and sound as far apart as its first part has them, but
// not to how far that is.
inline bool TimedByGuess(const std::string& profile)
{
    static const std::vector<std::string> profiles = {"AVI - H.264 Video (H.264/MP3)",
                                                      "HD AVI - 1080p H.264 Video (H.264/AC3)"};
    return std::find(profiles.begin(), profiles.end(), profile) != profiles.end();
}

}  // namespace orvanta::test
