// The video path of a transcode task: the stream's filter chain and
// encoder, decoded pictures into the graph, and the video hooks.

#include "engine/ff_error.h"
#include "engine/hdr_tone_map.h"
#include "engine/target_presets.h"
#include "engine/transcoder.h"

namespace orvanta::engine_detail {

bool Transcoder::setupVideo(OutputStream& os, AVCodecContext* decoder)
{
    Input& in = *os.input;
    const AVRational sourceRate = av_guess_frame_rate(in.format(), os.source, nullptr);
    if (!ResolveTargetNorm(output_, sourceRate, error_))
        return false;
    const AVCodec* codec = os.encoder->codec;
    const AVRational rate = EncoderFrameRate(codec, output_, sourceRate);

    std::vector<std::string> filters;
    if (in.options->durationUs != Unset)
        filters.push_back("trim=durationi=" + Microseconds(in.options->durationUs));
    if (!output_.videoFilters.empty())
        filters.push_back(output_.videoFilters);
    filters.push_back("fps=fps=" + RationalText(rate));
    if (output_.width > 0 && output_.height > 0)
        filters.push_back("scale=" + std::to_string(output_.width) + ":" + std::to_string(output_.height));
    const std::string formats = PixelFormatFilter(codec, output_);
    if (!formats.empty())
        filters.push_back(formats);
    if (output_.durationUs != Unset)
        filters.push_back("trim=durationi=" + Microseconds(output_.durationUs));
    os.chain = JoinTexts(filters, ",");

    // The pictures go in as they are meant to be seen: upright, as the
    // display matrix says, and tone-mapped unless the output keeps HDR.
    std::unique_ptr<DisplayPicture>& display = in.displays[size_t(os.source->index)];
    if (!display) {
        display = std::make_unique<DisplayPicture>();
        display->setup(os.source, !OutputCarriesHdr(codec, out_.context()->oformat, output_.pixelFormat));
    }

    // The graph is made from the decoder's parameters so that the encoder
    // and the header exist before the first packet; a picture that arrives
    // different rebuilds it.
    AVFrame* sample = av_frame_alloc();
    if (!sample)
        return fail(AvErrorText(AVERROR(ENOMEM)));
    sample->width = decoder->width;
    sample->height = decoder->height;
    sample->format = decoder->pix_fmt == AV_PIX_FMT_NONE ? AV_PIX_FMT_YUV420P : decoder->pix_fmt;
    sample->sample_aspect_ratio = os.source->sample_aspect_ratio.num ? os.source->sample_aspect_ratio
                                                                      : decoder->sample_aspect_ratio;
    bool configured = sample->width > 0 && sample->height > 0;
    if (configured && display->active())
        configured = display->prepare(sample, error_);
    if (configured && display->active()) {
        sample->width = display->outputWidth();
        sample->height = display->outputHeight();
        sample->format = display->outputFormat();
        sample->sample_aspect_ratio = display->outputSampleAspect();
    }
    configured = configured && os.graph.configure(sample, AVMEDIA_TYPE_VIDEO, os.source->time_base, sourceRate,
                                                  os.chain, error_);
    av_frame_free(&sample);
    if (!configured)
        return error_.empty() ? fail("The video stream has no picture size") : false;

    AVCodecContext* enc = os.encoder;
    SetupVideoEncoder(enc, os.graph.sink(), decoder, rate, output_);
    if (display->toneMaps())
        SetToneMappedColours(enc);
    AVDictionary* options = nullptr;
    if (output_.scanOffset)
        av_dict_set(&options, "scan_offset", "1", 0);
    // x265 writes its banner and statistics to stderr itself, past FFmpeg's
    // logging; the engine reports through its events.
    if (std::string(codec->name) == "libx265")
        av_dict_set(&options, "x265-params", "log-level=error", 0);
    const bool opened = openEncoder(os, &options);
    av_dict_free(&options);
    if (!opened)
        return false;
    os.stream->avg_frame_rate = rate;
    os.stream->sample_aspect_ratio = enc->sample_aspect_ratio;
    return true;
}

bool Transcoder::videoFrame(Input& in, int index, AVFrame* frame)
{
    const AVStream* st = in.format()->streams[index];
    int64_t ts = FrameStart(frame, in.nextPts[size_t(index)], std::max<int64_t>(frame->pkt_duration, 1));
    if (ts == AV_NOPTS_VALUE)
        return true;
    ts += in.offset(st);
    if (ts < 0)
        return true;  // before the start: decoded only to reach it
    frame->pts = ts;
    AVFrame* picture = frame;
    if (DisplayPicture* display = in.displays[size_t(index)].get()) {
        std::string error;
        picture = display->apply(frame, error);
        if (!picture)
            return fail(error);
    }
    // The input hook is told the picture's time in the source, which is
    // what subtitles of the source are timed by.
    if (job_.videoInputHook &&
        !runInputHook(picture, av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) + in.skippedUs))
        return false;
    for (OutputStream* os : in.consumers[size_t(index)])
        if (!os->copy && !filter(*os, picture, st->time_base))
            return false;
    return true;
}

bool Transcoder::runInputHook(AVFrame* frame, int64_t timeUs)
{
    std::string error = hookBitmapOf(inputHookConverter_, frame, hookBitmap_);
    if (error.empty())
        error = runHookOn(false, inputHookConverter_, hookBitmap_, frame, timeUs);
    return error.empty() || fail(error);
}

// The output's -threads (the task's core count), else one per core as its
// encoder has: the hook's own work stays one picture at a time, but the two
// conversions around it are split over the cores.
void Transcoder::prepareHookConverter(FrameConverter& converter) const
{
    converter.setThreads(output_.threads >= 0 ? output_.threads : 0);
    // At most 2 off in a byte, unseen, for a third of the cost.
    converter.setAccurateToBitmap(false);
}

std::string Transcoder::hookBitmapOf(FrameConverter& converter, const AVFrame* frame, Bitmap& bitmap) const
{
    prepareHookConverter(converter);
    return converter.toBitmap(frame, bitmap, job_.hookBits) ? "" : "Cannot convert a picture for the video hook";
}

std::string Transcoder::runHookOn(bool output, FrameConverter& converter, Bitmap& bitmap, AVFrame* frame,
                                  int64_t timeUs)
{
    events_.hook(output, bitmap, timeUs);
    prepareHookConverter(converter);
    return converter.fromBitmap(bitmap, frame) ? "" : "Cannot convert the video hook's picture back";
}

}  // namespace orvanta::engine_detail
