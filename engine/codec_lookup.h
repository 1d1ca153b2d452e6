#pragma once
// Finding encoders the way the ffmpeg program does: by encoder name, else
// by codec name; and the default encoder a muxer has for a kind of stream.

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace orvanta {

// "libx264", "mpeg4", or a codec name such as "h264" (its first encoder).
const AVCodec* FindEncoderByName(const std::string& name);

// The encoder of the codec the muxer uses by default for type, or null
// when it holds no such streams.
const AVCodec* DefaultEncoder(const AVOutputFormat* format, const std::string& fileName, AVMediaType type);

// The encoder an output stream gets: the one named, else the muxer's
// default for type.
const AVCodec* ChooseEncoder(const std::string& name, const AVOutputFormat* format, const std::string& fileName,
                             AVMediaType type);

// A subtitle codec converts into another only text to text or picture to
// picture.
bool SubtitleKindsMatch(AVCodecID from, AVCodecID to);

// The muxer named by formatName, else the one guessed from the file name.
const AVOutputFormat* FindMuxer(const std::string& formatName, const std::string& fileName);

}  // namespace orvanta
