// From decoded frames to encoded packets for one output stream: the filter
// graph (rebuilt when the source changes mid-stream), its draining at the
// end, and the encoder.

#include "engine/ff_error.h"
#include "engine/shared_codec_tables.h"
#include "engine/transcoder.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta::engine_detail {

bool Transcoder::filter(OutputStream& os, AVFrame* frame, AVRational timeBase)
{
    if (os.finished)
        return true;
    if (!os.graph.accepts(frame)) {
        // The source changed its pictures or samples mid-stream: a new graph
        // made for them, ending in what the encoder was opened with.
        const AVCodecContext* enc = os.encoder;
        std::string chain = os.chain.empty() ? "" : os.chain + ",";
        if (os.type == AVMEDIA_TYPE_VIDEO)
            chain += "scale=" + std::to_string(enc->width) + ":" + std::to_string(enc->height) +
                     ",format=pix_fmts=" + av_get_pix_fmt_name(enc->pix_fmt);
        else
            chain += "aformat=sample_fmts=" + std::string(av_get_sample_fmt_name(enc->sample_fmt)) +
                     ":sample_rates=" + std::to_string(enc->sample_rate) +
                     ":channel_layouts=" + LayoutName(enc->ch_layout);
        const AVRational rate = av_guess_frame_rate(os.input->format(), os.source, nullptr);
        if (!os.graph.configure(frame, os.type, timeBase, rate, chain, error_))
            return fail(error_);
        if (os.type == AVMEDIA_TYPE_AUDIO && enc->frame_size > 0 &&
            !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            av_buffersink_set_frame_size(os.graph.sink(), unsigned(enc->frame_size));
    }
    int result = os.graph.push(frame);
    if (result == AVERROR_EOF)
        return drainGraph(os);  // the graph's trim has ended the stream
    if (result < 0)
        return fail("Error while filtering: " + AvErrorText(result));
    return drainGraph(os);
}

bool Transcoder::drainGraph(OutputStream& os)
{
    for (;;) {
        int result = os.graph.pull(filtered_);
        if (result == AVERROR(EAGAIN))
            return true;
        if (result == AVERROR_EOF)
            return finishStream(os);
        if (result < 0)
            return fail("Error while filtering: " + AvErrorText(result));
        const bool ok = encodeFrame(os, filtered_);
        av_frame_unref(filtered_);
        if (!ok)
            return false;
    }
}

bool Transcoder::endGraph(OutputStream& os)
{
    if (os.finished)
        return true;
    int result = os.graph.close();
    if (result < 0 && result != AVERROR_EOF)
        return fail("Error while filtering: " + AvErrorText(result));
    return drainGraph(os);
}

bool Transcoder::encodeFrame(OutputStream& os, AVFrame* frame)
{
    if (!frame)
        return collectHooked() && sendFrame(os, nullptr);  // the picture still in the hook goes first
    AVCodecContext* enc = os.encoder;
    frame->pts = av_rescale_q(frame->pts, av_buffersink_get_time_base(os.graph.sink()), enc->time_base);
    if (os.type == AVMEDIA_TYPE_VIDEO) {
        frame->pict_type = AV_PICTURE_TYPE_NONE;  // let the encoder choose its key frames
        frame->quality = enc->global_quality;     // a fixed quantiser is read per picture
        if (job_.videoOutputHook)
            return hookFrame(os, frame);
    }
    return sendFrame(os, frame);
}

bool Transcoder::hookFrame(OutputStream& os, AVFrame* frame)
{
    const int64_t timeUs = av_rescale_q(frame->pts, os.encoder->time_base, AV_TIME_BASE_Q);
    if (!outputHook_) {
        hooked_ = av_frame_alloc();
        outputHook_ = std::make_unique<HookStage>([this](AVFrame* picture, Bitmap& bitmap, int64_t us) {
            return runHookOn(true, outputFromBitmap_, bitmap, picture, us);
        });
    }
    // This picture goes to BGR while the stage still works on the one before.
    Bitmap& bitmap = outputBitmaps_[nextOutputBitmap_];
    nextOutputBitmap_ ^= 1;
    std::string error = hookBitmapOf(outputToBitmap_, frame, bitmap);
    if (!error.empty())
        return fail(error);
    if (!hooked_ || !outputHook_->ready()) {
        // No thread for the stage: the hook runs here.
        error = runHookOn(true, outputFromBitmap_, bitmap, frame, timeUs);
        return error.empty() ? sendFrame(os, frame) : fail(error);
    }
    // The picture before this one is encoded while this one is hooked.
    if (!collectHooked())
        return false;
    outputHook_->submit(frame, &bitmap, timeUs);
    hookedStream_ = &os;
    return true;
}

bool Transcoder::collectHooked()
{
    if (!outputHook_ || !outputHook_->pending())
        return true;
    const std::string error = outputHook_->collect(hooked_);
    const bool ok = error.empty() ? sendFrame(*hookedStream_, hooked_) : fail(error);
    av_frame_unref(hooked_);
    return ok;
}

bool Transcoder::sendFrame(OutputStream& os, AVFrame* frame)
{
    AVCodecContext* enc = os.encoder;
    if (frame) {
        // Video time bases are one frame, audio ones one sample.
        const bool video = os.type == AVMEDIA_TYPE_VIDEO;
        const int64_t end = frame->pts + (video ? 1 : frame->nb_samples);
        reportPosition(av_rescale_q(end, enc->time_base, AV_TIME_BASE_Q), video ? frame : nullptr);
    }
    std::shared_lock<std::shared_mutex> tables;
    if (std::shared_mutex* lock = SharedTablesLock(enc->codec))
        tables = std::shared_lock(*lock);
    int result = avcodec_send_frame(enc, frame);
    if (result < 0 && result != AVERROR_EOF)
        return fail("Error encoding " + std::string(KindName(os.type)) + ": " + AvErrorText(result));
    for (;;) {
        result = avcodec_receive_packet(enc, encoded_);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return fail("Error encoding " + std::string(KindName(os.type)) + ": " + AvErrorText(result));
        if (!writePacket(os, encoded_) || stopped())
            return false;
    }
}

bool Transcoder::finishStream(OutputStream& os)
{
    if (os.finished)
        return true;
    os.finished = true;
    return os.copy || os.type == AVMEDIA_TYPE_SUBTITLE || encodeFrame(os, nullptr);
}

}  // namespace orvanta::engine_detail
