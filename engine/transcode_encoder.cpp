// Encoder set-up of a transcode task: the formats, rates and layouts the
// encoder supports, the output's encoder options, and opening the encoder.

#include <cmath>
#include <cstring>

#include "engine/ff_error.h"
#include "engine/shared_codec_tables.h"
#include "engine/transcoder.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta::engine_detail {

// The output's own rate wins over the source's, and the result is a rate the encoder accepts.
// SetupVideoEncoder turns such a rate upside down into the time base.
AVRational EncoderFrameRate(const AVCodec* codec, const ParsedOptions& output, AVRational sourceRate)
{
    AVRational rate = output.frameRate.num > 0 ? output.frameRate : sourceRate;
    // A damaged source may claim any rate: one beyond what -r accepts
    // would only repeat pictures, so it counts as unknown.
    if (rate.num <= 0 || rate.den <= 0 || av_cmp_q(rate, {MaxFrameRate, 1}) > 0)
        rate = {25, 1};
    if (codec->supported_framerates)
        rate = codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
    // av_reduce also cancels common factors, so 90000/3003 becomes 30000/1001, and it approximates
    // only when a term would still exceed 65535.
    if (codec->id == AV_CODEC_ID_MPEG4)  // the standard's limit on the time base
        av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);
    return rate;
}

// An encoder that lists no formats gives an empty string, which means no constraint. Otherwise all
// its formats are offered, separated by "|", and the filter graph settles on one of them.
std::string PixelFormatFilter(const AVCodec* codec, const ParsedOptions& output)
{
    if (!output.pixelFormat.empty())
        return "format=pix_fmts=" + output.pixelFormat;
    if (!codec->pix_fmts)
        return {};
    std::vector<std::string> names;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        names.push_back(av_get_pix_fmt_name(*f));
    return "format=pix_fmts=" + JoinTexts(names, "|");
}

// The sink's graph must be configured first, because size and pixel format are read from it, and
// the encoder must not be open yet. Negative numeric options mean unset and leave the encoder's
// default, while 0 is passed on as a value.
void SetupVideoEncoder(AVCodecContext* enc, const AVFilterContext* sink, const AVCodecContext* decoder,
                       AVRational rate, const ParsedOptions& output)
{
    enc->width = av_buffersink_get_w(sink);
    enc->height = av_buffersink_get_h(sink);
    enc->pix_fmt = AVPixelFormat(av_buffersink_get_format(sink));
    // The option is the shape of the whole picture, the encoder wants that of one pixel: 16:9 at
    // 720x576 gives 16/9 * 576/720 = 64/45.
    enc->sample_aspect_ratio = output.aspect.num > 0 ? av_mul_q(output.aspect, AVRational{enc->height, enc->width})
                                                     : av_buffersink_get_sample_aspect_ratio(sink);
    // One tick is one frame, which sendFrame relies on when it takes pts + 1 as a picture's end.
    enc->time_base = av_inv_q(rate);
    enc->framerate = rate;
    enc->color_range = decoder->color_range;
    enc->colorspace = decoder->colorspace;
    enc->color_primaries = decoder->color_primaries;
    enc->color_trc = decoder->color_trc;
    enc->chroma_sample_location = decoder->chroma_sample_location;
    if (output.videoBitRate >= 0)
        enc->bit_rate = output.videoBitRate;
    if (output.videoMaxRate >= 0)
        enc->rc_max_rate = output.videoMaxRate;
    if (output.videoMinRate >= 0)
        enc->rc_min_rate = output.videoMinRate;
    if (output.videoBufferSize >= 0)
        enc->rc_buffer_size = int(output.videoBufferSize);
    if (output.qscale >= 0) {
        // A fixed quantiser; the MPEG family reads 1..31, others clamp themselves.
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        // FF_QP2LAMBDA is 118, so a qscale of 2 gives 236, and 50 is first cut to 31. encodeFrame
        // copies this value into each picture.
        enc->global_quality = int(std::lround(std::clamp(output.qscale, 1.0, 31.0) * FF_QP2LAMBDA));
    }
    if (output.gopSize >= 0)
        enc->gop_size = output.gopSize;
    if (output.videoStrict != ParsedOptions::StrictUnset)
        enc->strict_std_compliance = output.videoStrict;
    if (output.videoTag)
        enc->codec_tag = output.videoTag;
}

// Builds one aformat filter from three independent parts: sample format, rate and layout. For
// each, the output's option comes first, then what the encoder lists; if neither says anything,
// the part is left out and the graph is free to choose.
std::string SampleFormatFilter(const AVCodec* codec, const ParsedOptions& output, int sourceRate,
                               const AVChannelLayout& sourceLayout)
{
    std::string formats, rates, layouts;
    if (output.sampleFormat != AV_SAMPLE_FMT_NONE) {
        formats = av_get_sample_fmt_name(output.sampleFormat);
    } else if (codec->sample_fmts) {
        std::vector<std::string> names;
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            names.push_back(av_get_sample_fmt_name(*f));
        formats = JoinTexts(names, "|");
    }
    if (output.sampleRate > 0) {
        rates = std::to_string(output.sampleRate);
    } else if (codec->supported_samplerates) {
        std::vector<std::string> list;
        bool sourceSupported = false;
        for (const int* r = codec->supported_samplerates; *r; ++r) {
            list.push_back(std::to_string(*r));
            sourceSupported = sourceSupported || *r == sourceRate;
        }
        // A supported source rate is the only one offered, which avoids needless resampling. A
        // 44100 Hz source with an encoder listing 48000 and 44100 gives "44100"; a 22050 Hz source
        // gives "48000|44100".
        rates = sourceSupported ? std::to_string(sourceRate) : JoinTexts(list, "|");
    }
    if (output.channels > 0) {
        AVChannelLayout wanted{};
        // Only a channel count is known here, so FFmpeg's default layout for it is used: 2 becomes
        // stereo.
        av_channel_layout_default(&wanted, output.channels);
        layouts = LayoutName(wanted);
        av_channel_layout_uninit(&wanted);
    } else if (codec->ch_layouts) {
        std::vector<std::string> list;
        bool sourceSupported = false;
        // The list ends with an entry of zero channels. av_channel_layout_compare returns 0 for
        // equal layouts, hence the negation.
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
            list.push_back(LayoutName(*l));
            sourceSupported = sourceSupported || !av_channel_layout_compare(l, &sourceLayout);
        }
        layouts = sourceSupported ? LayoutName(sourceLayout) : JoinTexts(list, "|");
    }

    std::vector<std::string> constraints;
    if (!formats.empty())
        constraints.push_back("sample_fmts=" + formats);
    if (!rates.empty())
        constraints.push_back("sample_rates=" + rates);
    if (!layouts.empty())
        constraints.push_back("channel_layouts=" + layouts);
    // Colons separate the filter's options and "|" the alternatives within one, as in
    // "aformat=sample_fmts=fltp:sample_rates=48000|44100".
    return constraints.empty() ? std::string() : "aformat=" + JoinTexts(constraints, ":");
}

// Like the video set-up, this reads a configured sink and must run before the encoder is opened. A
// negative result is an FFmpeg error code for the caller to report.
int SetupAudioEncoder(AVCodecContext* enc, const AVFilterContext* sink, const ParsedOptions& output)
{
    enc->sample_fmt = AVSampleFormat(av_buffersink_get_format(sink));
    enc->sample_rate = av_buffersink_get_sample_rate(sink);
    int result = av_buffersink_get_ch_layout(sink, &enc->ch_layout);
    if (result < 0)
        return result;
    // One tick is one sample, so sendFrame can add nb_samples to pts to find where a frame ends.
    enc->time_base = {1, enc->sample_rate};
    if (output.audioBitRate >= 0)
        enc->bit_rate = output.audioBitRate;
    if (output.audioStrict != ParsedOptions::StrictUnset)
        enc->strict_std_compliance = output.audioStrict;
    return 0;
}

// Expects the encoder's format, size or rate and time base to be set already. Entries of options
// that the encoder recognises are consumed by avcodec_open2, and the rest stay in the dictionary,
// which the caller still owns.
bool Transcoder::openEncoder(OutputStream& os, AVDictionary** options)
{
    AVCodecContext* enc = os.encoder;
    enc->thread_count = output_.threads >= 0 ? output_.threads : 0;
    // Such containers keep the codec headers in the file header instead of in the packets, and the
    // encoder must know this before it opens.
    if (out_.context()->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const AVCodec* codec = enc->codec;  // a failed open forgets it
    // Opening takes the lock exclusively, while sendFrame shares it, so no encoder using the same
    // lock is encoding during the open. Codecs for which SharedTablesLock gives null go without a
    // lock.
    std::unique_lock<std::shared_mutex> tables;
    if (std::shared_mutex* lock = SharedTablesLock(codec))
        tables = std::unique_lock(*lock);
    int result = avcodec_open2(enc, codec, options);
    if (tables)
        tables.unlock();
    if (result < 0)
        return fail("Cannot open the " + std::string(KindName(os.type)) + " encoder '" + codec->name +
                    "': " + AvErrorText(result));
    result = avcodec_parameters_from_context(os.stream->codecpar, enc);
    if (result < 0)
        return fail(AvErrorText(result));
    // What the encoder tells the muxer besides its parameters (buffer
    // sizes for the MPEG muxers, for one).
    for (int i = 0; i < enc->nb_coded_side_data; ++i) {
        const AVPacketSideData& side = enc->coded_side_data[i];
        uint8_t* data = av_stream_new_side_data(os.stream, side.type, side.size);
        if (!data)
            return fail(AvErrorText(AVERROR(ENOMEM)));
        // The stream needs its own copy, since the encoder keeps ownership of the original.
        memcpy(data, side.data, side.size);
    }
    // This is only a suggestion: the muxer may choose another time base when it writes the header,
    // which is why writePacket rescales each packet.
    os.stream->time_base = enc->time_base;
    return true;
}

}  // namespace orvanta::engine_detail
