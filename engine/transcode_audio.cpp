// The audio path of a transcode task: the stream's filter chain and
// encoder, and decoded samples into the graph.

#include "engine/ff_error.h"
#include "engine/transcoder.h"

extern "C" {
#include <libavfilter/buffersink.h>
}

namespace orvanta::engine_detail {

namespace {

// A layout with its channel order known; "2 channels" of unknown order
// become stereo, as the encoders and filters need a named layout.
AVChannelLayout NamedLayout(const AVChannelLayout& layout)
{
    // The caller owns the result and must uninit it. A channel count of zero or less becomes one
    // channel, mono.
    AVChannelLayout named{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels <= 0)
        av_channel_layout_default(&named, std::max(layout.nb_channels, 1));
    else
        av_channel_layout_copy(&named, &layout);
    return named;
}

}  // namespace

// The order matters: the filter chain is built and configured first, the encoder then takes its
// format from the chain's end, and only the opened encoder knows the frame size the sink must
// deliver.
bool Transcoder::setupAudio(OutputStream& os, AVCodecContext* decoder)
{
    const AVCodec* codec = os.encoder->codec;
    AVChannelLayout sourceLayout = NamedLayout(decoder->ch_layout);
    const std::string formats = SampleFormatFilter(codec, output_, decoder->sample_rate, sourceLayout);

    std::vector<std::string> filters;
    const ParsedOptions& inOptions = *os.input->options;
    std::vector<std::string> inputTrim;
    // With a start time on either side, samples that lie before zero after audioFrame has added
    // the input's offset are cut.
    if (inOptions.startUs != Unset || output_.startUs != Unset)
        inputTrim.push_back("starti=0");
    if (inOptions.durationUs != Unset)
        inputTrim.push_back("durationi=" + Microseconds(inOptions.durationUs));
    if (!inputTrim.empty())
        filters.push_back("atrim=" + JoinTexts(inputTrim, ":"));
    // 256 is unity gain, so 512 becomes "volume=512/256" and doubles the level; unity adds no
    // filter.
    if (output_.volume != 256)
        filters.push_back("volume=" + std::to_string(output_.volume) + "/256");
    if (output_.sampleRate > 0)
        filters.push_back("aresample=" + std::to_string(output_.sampleRate));
    if (!formats.empty())
        filters.push_back(formats);
    // The output's limit comes last, after the input's own trim, so the shorter of the two ends
    // the stream.
    if (output_.durationUs != Unset)
        filters.push_back("atrim=durationi=" + Microseconds(output_.durationUs));
    os.chain = JoinTexts(filters, ",");

    // This frame carries no samples; it only describes the decoder's format, rate and layout to
    // the graph.
    AVFrame* sample = av_frame_alloc();
    if (!sample) {
        av_channel_layout_uninit(&sourceLayout);
        return fail(AvErrorText(AVERROR(ENOMEM)));
    }
    sample->format = decoder->sample_fmt;
    sample->sample_rate = decoder->sample_rate;
    av_channel_layout_copy(&sample->ch_layout, &sourceLayout);
    av_channel_layout_uninit(&sourceLayout);
    const bool configured =
        sample->sample_rate > 0 && sample->format != AV_SAMPLE_FMT_NONE &&
        os.graph.configure(sample, AVMEDIA_TYPE_AUDIO, {1, sample->sample_rate}, {0, 1}, os.chain, error_);
    av_frame_free(&sample);
    // configure leaves its reason in error_; an empty error_ means the checks before it failed and
    // it never ran.
    if (!configured)
        return error_.empty() ? fail("The audio stream has no sample rate or format") : false;

    AVCodecContext* enc = os.encoder;
    AVFilterContext* sink = os.graph.sink();
    const int result = SetupAudioEncoder(enc, sink, output_);
    if (result < 0)
        return fail(AvErrorText(result));
    if (!openEncoder(os, nullptr))
        return false;
    // An encoder with a fixed frame size rejects other sizes, so the sink regroups samples into
    // frames of that many, whatever the decoder's frame length.
    if (enc->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        av_buffersink_set_frame_size(sink, unsigned(enc->frame_size));
    return true;
}

bool Transcoder::audioFrame(Input& in, int index, AVFrame* frame)
{
    const AVStream* st = in.format()->streams[index];
    // The length is in stream ticks: 1024 samples at 48000 Hz in a 1/90000 time base are 1920. The
    // max avoids a zero denominator before the rate is checked below.
    const int64_t length = av_rescale_q(frame->nb_samples, {1, std::max(frame->sample_rate, 1)}, st->time_base);
    int64_t ts = FrameStart(frame, in.nextPts[size_t(index)], length);
    // A frame that cannot be placed in time is skipped and the task goes on.
    if (ts == AV_NOPTS_VALUE || frame->sample_rate <= 0)
        return true;
    const AVRational timeBase{1, frame->sample_rate};
    // One tick per sample, the time base setupAudio configured the graph with.
    frame->pts = av_rescale_q(ts + in.offset(st), st->time_base, timeBase);
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        AVChannelLayout named = NamedLayout(frame->ch_layout);
        av_channel_layout_uninit(&frame->ch_layout);
        // The plain assignment hands ownership to the frame, so named is not uninitialised here.
        frame->ch_layout = named;
    }
    for (OutputStream* os : in.consumers[size_t(index)])
        if (!os->copy && !filter(*os, frame, timeBase))
            return false;
    return true;
}

}  // namespace orvanta::engine_detail
