#pragma once
// The kinds of source files people really have, each made as a short clip
// with the ffmpeg program, as small as its property allows.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::test {

class TempDir;

// Every clip's length: half a second keeps a dozen pictures or more of each
// kind, and the every-profile conversions (4K H.265 among them) cost half
// what a second does.
constexpr double kMatrixClipSeconds = 0.5;

struct MatrixSource {
    std::string name;  // used in test names: letters, digits and underscores
    std::string file;  // file name, its extension names the container
    std::vector<std::string> ffmpegArgs;  // what makes it, before the output name
    bool hasVideo = false;
    bool hasAudio = false;
    double frameRate = 0;  // the highest picture rate it has; 0 without video
    // What ffprobe must find in the made file: its property.
    int width = 0, height = 0;  // of the picture
    std::string pixelFormat;
    int64_t frames = 0;  // pictures in the file
    int audioTracks = 0;
    int channels = 0, sampleRate = 0;  // of the first audio track
    std::string fieldOrder;            // "tt" for top field first; empty for progressive
};

const std::vector<MatrixSource>& MatrixSources();

// Makes source in dir; the path, empty when ffmpeg failed.
std::string MakeMatrixSource(const MatrixSource& source, const TempDir& dir);

}  // namespace orvanta::test
