#pragma once
// Opening a media file for reading: demuxer, stream facts, and the checks
// that tell a media file from anything else FFmpeg might claim to read.

#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

struct FormatContextCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;

// Opens fileName (UTF-8) with the demuxer named forcedFormat, or a guessed
// one when it is empty, and reads its stream facts. Returns null with a
// reason in error when the file cannot be read or holds no audio or video.
FormatContextPtr OpenMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error);

// Microseconds from the file's start to ts (in stream's time base).
int64_t StreamTimeToFileUs(const AVFormatContext* format, const AVStream* stream, int64_t ts);

}  // namespace orvanta
