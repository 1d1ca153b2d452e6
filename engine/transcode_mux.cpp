// The muxing side of a transcode task: opening the output with the muxer's
// options and the source's chapters, reading the inputs side by side,
// copied and encoded packets into the file with their timestamps moved and
// rescaled, and the position the progress reports give.

#include "engine/chapters.h"
#include "engine/ff_error.h"
#include "engine/target_presets.h"
#include "engine/transcoder.h"

namespace orvanta::engine_detail {

int64_t FrameStart(const AVFrame* frame, int64_t& nextPts, int64_t frameLength)
{
    int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (ts == AV_NOPTS_VALUE)
        ts = nextPts;
    if (ts != AV_NOPTS_VALUE)
        nextPts = ts + frameLength;
    return ts;
}

bool Transcoder::openOutput()
{
    AVDictionary* options = TargetMuxerOptions(output_);
    const bool ok = addChapters() && out_.open(&options, error_);
    av_dict_free(&options);
    return ok || fail(error_);
}

// The chapters of the first input that has any, as the ffmpeg program
// takes them: on the output's time line, cut to the section kept.
bool Transcoder::addChapters()
{
    for (const auto& in : inputs_) {
        if (in->format()->nb_chapters == 0)
            continue;
        int64_t endUs = INT64_MAX;
        for (const int64_t limit : {output_.durationUs, in->options->durationUs})
            if (limit != Unset)
                endUs = std::min(endUs, limit);
        return AppendChapters(out_.context(), in->format(), in->offsetUs, 0, endUs, error_);
    }
    return true;
}

// An output without the video its source and options call for is no
// success: a trim that holds no picture, a video that decodes to nothing.
bool Transcoder::checkVideoWritten()
{
    for (const auto& os : streams_)
        if (os->type == AVMEDIA_TYPE_VIDEO && os->packets == 0)
            return fail("No video frame could be written to the output: the source's video gave none for it");
    return true;
}

int64_t Transcoder::totalDuration() const
{
    int64_t longest = 0;
    for (const auto& in : inputs_)
        longest = std::max(longest, InputDurationUs(in->format(), *in->options));
    if (output_.startUs != Unset)
        longest = std::max<int64_t>(longest - output_.startUs, 0);
    if (output_.durationUs != Unset)
        return longest > 0 ? std::min(longest, output_.durationUs) : output_.durationUs;
    return longest;
}

// Reads from the input that is least far on, so that several inputs of one
// task (a video and its separate audio) arrive at the muxer side by side.
Input* Transcoder::nextInput() const
{
    Input* next = nullptr;
    for (const auto& in : inputs_) {
        if (in->eof)
            continue;
        bool wanted = false;
        for (const auto& consumers : in->consumers)
            for (const OutputStream* os : consumers)
                wanted = wanted || !os->finished;
        if (wanted && (!next || in->readUs < next->readUs))
            next = in.get();
    }
    return next;
}

bool Transcoder::copyPacket(OutputStream& os, const AVPacket* packet)
{
    if (os.finished)
        return true;
    if (os.type == AVMEDIA_TYPE_VIDEO && !os.keyFrameSeen) {
        if (!(packet->flags & AV_PKT_FLAG_KEY))
            return true;
        os.keyFrameSeen = true;
    }
    const int64_t offset = os.input->offset(os.source);
    const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (ts != AV_NOPTS_VALUE) {
        const int64_t us = av_rescale_q(ts + offset, os.source->time_base, AV_TIME_BASE_Q);
        const int64_t inputLimit = os.input->options->durationUs;
        if ((output_.durationUs != Unset && us >= output_.durationUs) || (inputLimit != Unset && us >= inputLimit)) {
            os.finished = true;
            return true;
        }
        reportPosition(av_rescale_q(ts + offset + packet->duration, os.source->time_base, AV_TIME_BASE_Q), nullptr);
    }
    int result = av_packet_ref(encoded_, packet);
    if (result < 0)
        return fail(AvErrorText(result));
    if (encoded_->pts != AV_NOPTS_VALUE)
        encoded_->pts += offset;
    if (encoded_->dts != AV_NOPTS_VALUE)
        encoded_->dts += offset;
    encoded_->pos = -1;
    if (!os.annexB)
        return writeCopied(os, encoded_);
    // The filter gives one packet for each it takes and keeps none back, so
    // nothing is left in it at the end.
    result = av_bsf_send_packet(os.annexB, encoded_);
    while (result >= 0) {
        result = av_bsf_receive_packet(os.annexB, encoded_);
        if (result >= 0 && !writeCopied(os, encoded_))
            return false;
    }
    return result == AVERROR(EAGAIN) || fail(AvErrorText(result));
}

bool Transcoder::writeCopied(OutputStream& os, AVPacket* packet)
{
    av_packet_rescale_ts(packet, os.source->time_base, os.stream->time_base);
    packet->stream_index = os.stream->index;
    ++os.packets;
    return out_.write(packet, error_) || fail(error_);
}

bool Transcoder::writePacket(OutputStream& os, AVPacket* packet)
{
    av_packet_rescale_ts(packet, os.encoder->time_base, os.stream->time_base);
    packet->stream_index = os.stream->index;
    ++os.packets;
    return out_.write(packet, error_) || fail(error_);
}

void Transcoder::reportPosition(int64_t us, const AVFrame* picture)
{
    positionUs_ = std::max(positionUs_, us);
    const int64_t shown = totalUs_ > 0 ? std::min(positionUs_, totalUs_) : positionUs_;
    events_.progress(shown, totalUs_, picture, false);
}

}  // namespace orvanta::engine_detail
