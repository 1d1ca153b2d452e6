#pragma once
// How a video stream is meant to be shown when its display matrix (the
// rotation a phone or camera records beside its pictures) says it is
// stored turned or mirrored: the filters that make its pictures upright,
// chosen as the ffmpeg program chooses them, and the upright size.

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

struct DisplayOrientation {
    // Comma-joined libavfilter filters that make a stored picture upright;
    // empty when it is stored upright.
    std::string filters;
    // A quarter turn: the upright picture is as wide as the stored one is high.
    bool swapsSides = false;
};

// The orientation a display matrix (9 values, as in AV_PKT_DATA_DISPLAYMATRIX)
// asks for; null means none. 90 degrees clockwise is transpose=clock, 180
// both flips, 270 transpose=cclock, a mirrored quarter turn the transposes
// that flip as well, a lone vertical mirror vflip; any other angle the
// rotate filter.
DisplayOrientation OrientationOfMatrix(const int32_t* matrix);

// The orientation of stream's display matrix side data.
DisplayOrientation StreamOrientation(const AVStream* stream);

// The stream's display matrix, null when it has none (or a damaged one).
const int32_t* StreamDisplayMatrix(const AVStream* stream);

// The clockwise angle in whole degrees, 0 up to 359, that a display matrix
// turns a stored picture by to show it; 0 for null.
int DisplayRotationDegrees(const int32_t* matrix);

}  // namespace orvanta
