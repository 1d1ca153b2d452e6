#pragma once
// What a profile read from format.dat or User.ini may hold: its extension
// names a file type and nothing else, and its numbers lie within what the
// Setting window offers and the engine can make.

#include <cstdint>
#include <string_view>

namespace orvanta {

struct TFormat;

// A dot followed by one or more ASCII letters and digits (".mp4", ".rm10").
// Anything else could take the output name somewhere else ("/../x.mp4").
bool IsOutputExtension(std::string_view ext);

// The upper ends of a profile's numbers. -1 ("as the source") and 0 ("none",
// as in an audio profile's size) keep their meaning.
constexpr int32_t kMaxPictureSide = 4096;            // pixels: 4096 x 4096 is 64 MB a frame
constexpr int64_t kMaxVideoBitrate = 100'000'000;    // bits per second
constexpr double kMaxFrameRate = 120;                // frames per second
constexpr int64_t kMaxSampleRate = 192'000;          // Hz
constexpr int64_t kMaxAudioBitrate = 1'536'000;      // bits per second
constexpr int32_t kMaxChannels = 8;
constexpr int32_t kMaxNormItem = 2;                  // 0 Auto, 1 PAL, 2 NTSC

// Brings every number of f into its range: a negative value becomes -1, a
// positive one is clamped to its field's lowest useful value and upper end.
void BoundProfileValues(TFormat& f);

}  // namespace orvanta
