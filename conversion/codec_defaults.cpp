/*
 * Asks the linked FFmpeg libraries which container and encoders suit an output name, and which
 * encoders need plain 4:2:0 pictures. The command builder uses the answers to fill in codecs a
 * profile leaves open and to decide when a stream can be copied. A failed lookup carries an error
 * text and empty names.
 */
#include "conversion/codec_defaults.h"

#include <algorithm>
#include <cctype>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "core/plain_text.h"

namespace orvanta {

namespace {

// The extension with its dot, as the error texts name it; the whole name
// when it has none.
std::string ExtensionOf(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/clip" comes back whole,
    // "/a.b/clip.mp4" gives ".mp4".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName;
    return fileName.substr(dot);
}

CodecGuess Found(const char* shortName, const char* longName)
{
    // FFmpeg may leave a long name null, and a std::string must not be built from a null pointer.
    return {true, shortName ? shortName : "", longName ? longName : "", {}};
}

CodecGuess Failed(std::string error)
{
    return {false, {}, {}, std::move(error)};
}

}  // namespace

CodecGuess DefaultCodecFor(const std::string& fileName, MediaKind kind)
{
    const std::string extension = ExtensionOf(fileName);
    const AVOutputFormat* format = av_guess_format(nullptr, fileName.c_str(), nullptr);
    if (!format)
        return Failed("Unable to find a suitable output format for " + extension);
    if (kind == MediaKind::Container)
        return Found(format->name, format->long_name);

    const bool video = kind == MediaKind::Video;
    // The MPEG-PS muxer would say MPEG-1 and MP2; the outputs we write as
    // .mpg are MPEG-2 with AC-3.
    if (LowerCase(extension) == ".mpg")
        return video ? Found("mpeg2video", "mpeg-2 video") : Found("ac3", "ac3");

    const std::string typeName = video ? "video" : "audio";
    const AVCodecID id = av_guess_codec(format, nullptr, fileName.c_str(), nullptr,
                                        video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO);
    if (id == AV_CODEC_ID_NONE)
        return Failed("No " + typeName + " stream for " + extension);
    // This gives an encoder's name, not the codec's: "aaa.h264" can yield "libx264", which the
    // builder compares with the wanted encoder.
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder)
        return Failed("Unable to find " + typeName + " codec(encoder) for " + extension);
    return Found(encoder->name, encoder->long_name);
}

bool WantsPlain420(const std::string& encoderName)
{
    // Looked up by encoder name, so "copy" or an unknown name gives false.
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!encoder)
        return false;
    // Testing the codec id covers different encoders of one codec alike.
    switch (encoder->id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_H263P:
    case AV_CODEC_ID_FLV1:
    case AV_CODEC_ID_WMV1:
    case AV_CODEC_ID_WMV2:
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_THEORA: return true;
    default: return false;
    }
}

std::string AacEncoderName()
{
    // "aac" is returned without a check that such an encoder exists.
    return avcodec_find_encoder_by_name("libfaac") ? "libfaac" : "aac";
}

}  // namespace orvanta
