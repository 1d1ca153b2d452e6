#pragma once
// Reads the engine's option strings: ffmpeg command-line syntax for one input
// or one output, tokenised (double quotes group) and checked into a typed
// record. An option the engine does not know, or a value it cannot read, is
// an error that names it; nothing is guessed.

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
}

namespace orvanta {

// One "-map" argument: input file, stream kind ('v', 'a', 's' or 0 for any)
// and stream index (within the kind when a kind is given; -1 = all).
struct StreamMap {
    int file = 0;
    char kind = 0;
    int index = -1;
    bool optional = false;  // trailing "?": no match is no error
};

// Bounds of what the engine accepts: -threads above MaxThreads is cut to
// it, a -r above MaxFrameRate frames a second is refused.
inline constexpr int MaxThreads = 64;
inline constexpr int MaxFrameRate = 1000;

// What "-target" asks for; the values themselves come from TargetPreset.
enum class TargetNorm { Unknown, Pal, Ntsc, Film };

struct ParsedOptions {
    static constexpr int64_t Unset = INT64_MIN;

    std::string format;  // -f
    bool noVideo = false, noAudio = false, noSubtitle = false;
    int64_t startUs = Unset;     // -ss
    int64_t durationUs = Unset;  // -t

    std::string videoCodec, audioCodec, subtitleCodec;  // -c:v -c:a -c:s ("copy" = stream copy)
    int64_t videoBitRate = -1, audioBitRate = -1;        // bit/s
    int64_t videoMaxRate = -1, videoMinRate = -1, videoBufferSize = -1;
    double qscale = -1;  // -qscale, fixed video quantiser
    int gopSize = -1;

    int channels = -1;    // -ac
    int sampleRate = -1;  // -ar
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    int volume = 256;  // -vol, 256 = unchanged

    AVRational frameRate{0, 0};  // -r
    AVRational aspect{0, 0};     // -aspect (display aspect)
    int width = 0, height = 0;   // -s or the target's frame
    std::string pixelFormat;     // -pix_fmt
    std::string videoFilters;    // -vf
    uint32_t videoTag = 0;       // -tag:v

    static constexpr int StrictUnset = INT32_MIN;
    int audioStrict = StrictUnset, videoStrict = StrictUnset;  // -astrict -vstrict

    int threads = -1;  // -threads; 0 = automatic
    std::vector<StreamMap> maps;

    // -target: the muxer settings it brings, and the norm still to be chosen
    // from the source when the name had no "pal-"/"ntsc-" prefix.
    std::string target;
    TargetNorm targetNorm = TargetNorm::Unknown;
    int packetSize = -1, muxRate = -1, muxPreloadUs = -1;
    bool scanOffset = false;
};

// Splits at blanks; a double-quoted run is one token without its quotes.
std::vector<std::string> TokeniseOptions(const std::string& text);

bool ParseInputOptions(const std::string& text, ParsedOptions& out, std::string& error);
bool ParseOutputOptions(const std::string& text, ParsedOptions& out, std::string& error);

}  // namespace orvanta
