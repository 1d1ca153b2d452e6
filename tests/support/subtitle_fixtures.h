#pragma once
// Fixtures for burnt-in subtitle tests: a black clip with or without a
// subtitle track, an SRT file, and a check of an output frame's subtitle
// band made with the ffmpeg program.

#include <string>

#include "tests/support/media_tools.h"

namespace orvanta::test {

// The one entry the fixtures hold: "SUBTITLE" from 1.0 s to 2.0 s.
constexpr double kSubtitleFrom = 1.0;
constexpr double kSubtitleTo = 2.0;

// An SRT file with that entry.
std::string MakeSubtitleSrt(const std::string& folder, const std::string& name = "text.srt");
// A dark 640x360 clip of 3 seconds at 10 fps (noise keeps its bit rate, which
// outputs of the source's rate take, high enough for text) with silent audio: H.264 in
// MP4, or in Matroska with the SRT as its subtitle track (stream 2).
std::string MakeBlackClip(const std::string& folder, const std::string& name, bool withSubtitleTrack);

// The number of bright pixels (gray above 128) in the band below 0.879 of the
// height of the frame shown at the given second of a video file, decoded by
// the ffmpeg program; -1 when it cannot be decoded.
int BrightSubtitlePixels(const std::string& folder, const std::string& video, double second);

}  // namespace orvanta::test
