#pragma once
// Fixtures of real phone and camera sources: clips whose video carries a
// display matrix (stored turned or mirrored, as portrait phone videos are),
// 10-bit HDR clips in PQ or HLG, and the readings that compare our outputs
// and pictures with the ffmpeg program's.

#include <string>

#include "engine/bitmap.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {

// A stream copy of source (an MP4, MakeMp4's for one) into target whose video stream carries
// the display matrix of a picture shown turned clockwise by degrees, then
// mirrored left to right (hflip) and top to bottom (vflip), as the ffmpeg
// program's -display_rotation and -display_hflip/-display_vflip write it.
// True when target was written.
bool CopyWithDisplayMatrix(const std::string& source, const std::string& target, int clockwise, bool hflip,
                           bool vflip);

// A 10-bit HEVC MP4 at 426x240 with BT.2020 primaries and matrix and the
// given transfer ("smpte2084" for PQ, "arib-std-b67" for HLG).
std::string MakeHdrClip(const TempDir& dir, const std::string& name, const std::string& transfer);

// The ffmpeg program's chain that tone-maps HDR to SDR BT.709.
inline const char* const kFfmpegToneMap =
    "zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=hable:desat=0,"
    "zscale=t=bt709:m=bt709:r=tv,format=yuv420p";

// The first video stream of a file as ffprobe reads it.
struct PictureFacts {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool displayMatrix = false;  // the stream carries one
    int rotation = 0;            // ffprobe's (counter-clockwise) rotation of it
    std::string pixelFormat, transfer, primaries, space;
};
PictureFacts ProbePicture(const std::string& file);

// The first picture of file as the ffmpeg program decodes it (with its
// autorotation), run through filters when given, in pixelFormat ("gray",
// "rgb24", "bgr24"): rows of bytes without padding; empty on failure.
std::string DecodedPicture(const std::string& file, const std::string& pixelFormat,
                           const std::string& filters = {});

// A Bitmap's pixels as packed BGR rows, dropping padding and alpha.
std::string PackedBgr(const Bitmap& picture);

double MeanByte(const std::string& bytes);
// The mean difference of two pictures' bytes; -1 when their sizes differ.
double MeanAbsDifference(const std::string& a, const std::string& b);

}  // namespace orvanta::test
