#pragma once
// Opening a media file for reading: demuxer, stream facts, and the checks
// that tell a media file from anything else FFmpeg might claim to read.

#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

// Closes the input and frees what OpenMediaFile attached to it.
void CloseMediaFile(AVFormatContext* context);

struct FormatContextCloser {
    void operator()(AVFormatContext* context) const { CloseMediaFile(context); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;

// Opens fileName (UTF-8), always as a local file whatever it looks like,
// with the demuxer named forcedFormat, or a guessed one when it is empty,
// and reads its stream facts. Only regular files are opened (a FIFO or a
// device could block forever), and reading gives up when it stalls.
// Returns null with a reason in error when the file cannot be read or
// holds no audio or video.
FormatContextPtr OpenMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error);

// Whether OpenMediaFile would open fileName, told from its header where
// that is enough: a task list checks every source before it runs, and the
// full reading of its streams is done again by the run itself.
bool CheckMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error);

// Microseconds from the file's start to ts (in stream's time base).
int64_t StreamTimeToFileUs(const AVFormatContext* format, const AVStream* stream, int64_t ts);

}  // namespace orvanta
