#pragma once
// The kinds of source files people really have, each made as a 1 s clip
// with the ffmpeg program, as small as its property allows.

#include <string>
#include <vector>

namespace orvanta::test {

class TempDir;

struct MatrixSource {
    std::string name;  // used in test names: letters, digits and underscores
    std::string file;  // file name, its extension names the container
    std::vector<std::string> ffmpegArgs;  // what makes it, before the output name
    bool hasVideo = false;
    bool hasAudio = false;
    double frameRate = 0;  // the highest picture rate it has; 0 without video
};

const std::vector<MatrixSource>& MatrixSources();

// Makes source in dir; the path, empty when ffmpeg failed.
std::string MakeMatrixSource(const MatrixSource& source, const TempDir& dir);

}  // namespace orvanta::test
