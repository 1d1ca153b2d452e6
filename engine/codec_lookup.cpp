/*
 * Maps names and muxer defaults to FFmpeg encoders and muxers. ChooseEncoder picks between the two
 * encoder lookups by whether a name is given, and a failed lookup comes back as null.
 */
#include "engine/codec_lookup.h"

namespace orvanta {

const AVCodec* FindEncoderByName(const std::string& name)
{
    // Encoder names go first, so a name that is both an encoder and a codec, such as "mpeg4", is
    // settled here.
    if (const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str()))
        return codec;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(name.c_str());
    return descriptor ? avcodec_find_encoder(descriptor->id) : nullptr;
}

const AVCodec* DefaultEncoder(const AVOutputFormat* format, const std::string& fileName, AVMediaType type)
{
    const AVCodecID id = av_guess_codec(format, nullptr, fileName.c_str(), nullptr, type);
    return id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_encoder(id);
}

const AVCodec* ChooseEncoder(const std::string& name, const AVOutputFormat* format, const std::string& fileName,
                             AVMediaType type)
{
    // An unknown name gives null and does not fall back to the default.
    return name.empty() ? DefaultEncoder(format, fileName, type) : FindEncoderByName(name);
}

bool SubtitleKindsMatch(AVCodecID from, AVCodecID to)
{
    const AVCodecDescriptor* in = avcodec_descriptor_get(from);
    const AVCodecDescriptor* out = avcodec_descriptor_get(to);
    constexpr int kKinds = AV_CODEC_PROP_TEXT_SUB | AV_CODEC_PROP_BITMAP_SUB;
    // The mask leaves out other shared properties, which would otherwise make text and picture
    // subtitles match.
    return in && out && (in->props & out->props & kKinds) != 0;
}

const AVOutputFormat* FindMuxer(const std::string& formatName, const std::string& fileName)
{
    // A named muxer must exist under that name; only without one does the file name choose.
    return formatName.empty() ? av_guess_format(nullptr, fileName.c_str(), nullptr)
                              : av_guess_format(formatName.c_str(), nullptr, nullptr);
}

}  // namespace orvanta
