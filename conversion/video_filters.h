#pragma once
// The libavfilter texts the builder writes into "-vf".

#include <cstdint>
#include <string>

namespace orvanta {

struct TDVDItem;

// Pads a w x h picture with black borders of the given widths. The padded
// frame is rounded up to even sides: FFmpeg's pad rounds a 4:2:0 frame
// down to them, which would leave an odd-sized picture no room.
std::string PadFilter(int64_t w, int64_t h, int64_t top, int64_t bottom, int64_t left, int64_t right);

// The task's crop box (left, right, top, bottom in source pixels) as a crop
// filter; empty when the box covers the whole source frame.
std::string CropFilter(const TDVDItem& task);

// The flips, then the rotation, of a w x h picture; a quarter turn is scaled
// to fit inside the same even-sized frame and centred between black bars, so
// the output keeps its size. Empty when nothing turns.
std::string OrientationFilter(const TDVDItem& task, int64_t w, int64_t h);

}  // namespace orvanta
