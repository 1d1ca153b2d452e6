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

// "libfaac" when the engine has an encoder of that name, else "aac".
std::string AacEncoderName();

}  // namespace orvanta
