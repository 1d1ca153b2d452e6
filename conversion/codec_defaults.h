#pragma once
// What FFmpeg would pick for an output file name: its container and the
// default encoder of that container for video or audio.

#include <string>

namespace orvanta {

enum class MediaKind : int { Container = 0, Video = 1, Audio = 2 };

struct CodecGuess {
    bool found = false;
    std::string shortName;
    std::string longName;
    std::string error;  // why nothing was found, when found is false
};

// fileName may be a bare extension such as ".mp4". For Container the
// format's names, otherwise the default encoder's names (".mpg" is taken as
// MPEG-2 video with AC-3 audio).
CodecGuess DefaultCodecFor(const std::string& fileName, MediaKind kind);

// True for the encoders of codecs that players take only as 8-bit 4:2:0
// (H.264, MPEG-1/2, MPEG-4 Part 2, H.263, WMV, VP8, Theora): a 10-bit or
// 4:4:4 source must not pass its pixel format on to them.
bool WantsPlain420(const std::string& encoderName);

// "libfaac" when the engine has an encoder of that name, else "aac".
std::string AacEncoderName();

}  // namespace orvanta
