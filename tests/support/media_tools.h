#pragma once
// Test helpers: temporary folders, running the ffmpeg/ffprobe programs
// (without a shell) to make fixtures and to check outputs independently.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::test {

// A fresh folder under the system temp folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together, in arrival order
    std::string out;     // stdout alone
    std::string err;     // stderr alone
};

// Runs program with args (argv[0] is program); no shell is involved. env
// holds "NAME=value" entries added to the environment of the program.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// Runs "ffmpeg -hide_banner -loglevel error -y ARGS"; true on exit code 0.
bool Ffmpeg(const std::vector<std::string>& args);

// Ready-made fixtures, each a few seconds at a small size.
// H.264/AAC MP4, 320x240 at 25 fps, with a 440 Hz tone.
std::string MakeMp4(const TempDir& dir, const std::string& name = "clip.mp4", double seconds = 2.0,
                    int width = 320, int height = 240);
// MKV with one video, two audio tracks (eng "Commentary", fre) and an SRT subtitle track.
std::string MakeMkvWithTracks(const TempDir& dir, const std::string& name = "tracks.mkv",
                              double seconds = 2.0);
std::string MakeMp3(const TempDir& dir, const std::string& name = "tone.mp3", double seconds = 2.0);
std::string MakeWav(const TempDir& dir, const std::string& name = "tone.wav", double seconds = 2.0);
// A one-frame still picture (PNG).
std::string MakeStill(const TempDir& dir, const std::string& name = "still.png");
// The first half of an MP4's bytes.
std::string MakeTruncated(const TempDir& dir, const std::string& name = "truncated.mp4");
std::string MakeRandomBytes(const TempDir& dir, const std::string& name = "noise.mp4", size_t size = 65536);

struct ProbedStream {
    int index = -1;
    std::string codecType;  // "video", "audio", "subtitle"
    std::string codecName;
    std::string codecTag;   // e.g. "DIVX"
    int width = 0;
    int height = 0;
    std::string frameRate;  // r_frame_rate, e.g. "25/1"
    double frameRateValue = 0;
    std::string displayAspect;  // "16:9"
    int sampleRate = 0;
    int channels = 0;
    double duration = -1;  // seconds, -1 unknown
    int64_t frames = -1;   // nb_read_frames when counted
    std::string profile;        // e.g. "High", "LC"; empty when none
    std::string pixelFormat;    // e.g. "yuv420p"
    std::string sampleFormat;   // e.g. "fltp"
    std::string channelLayout;  // e.g. "stereo"
    int64_t bitRate = 0;        // 0 when unknown
    std::string language;       // "language" tag
    std::string title;          // "title" tag
    bool isDefault = false;     // default disposition
};

struct ProbedFile {
    bool ok = false;
    std::string formatName;
    double duration = -1;  // seconds
    int64_t bitRate = 0;
    std::vector<ProbedStream> streams;
    const ProbedStream* first(const std::string& type) const;
    int count(const std::string& type) const;
};

// Reads a file with the ffprobe program. countFrames decodes every packet
// to fill frames (slower).
ProbedFile Ffprobe(const std::string& file, bool countFrames = false);

bool FileExists(const std::string& path);
int64_t FileSize(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

}  // namespace orvanta::test
