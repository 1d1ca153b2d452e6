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

// Where a quarter-turned w x h picture goes when the frame keeps its size:
// scaled to fitW x fitH at (left, top) inside the even-sided frameW x
// frameH, black bars around it.
struct TurnedFit {
    int64_t frameW = 0;
    int64_t frameH = 0;
    int64_t left = 0;
    int64_t top = 0;
    int64_t fitW = 0;
    int64_t fitH = 0;
};
TurnedFit QuarterTurnFit(int64_t w, int64_t h);

// The flips, then the rotation, of a w x h picture. A quarter turn either
// turns the frame with it (turnFrame: the output is h x w, as for a
// same-as-source size) or is fitted into the same frame as QuarterTurnFit
// says, so the output keeps its size. Empty when nothing turns.
std::string OrientationFilter(const TDVDItem& task, int64_t w, int64_t h, bool turnFrame);

}  // namespace orvanta
