/*
 * Keeps packet timestamps running on evenly when a file's clock jumps. After reset has taken the
 * file's format and stream count, fix is called on packets in reading order and predicts, per
 * audio or video stream, where the next one should start. In discontinuous formats a jump changes
 * one offset shared by all streams of the file, while in others the far-off timestamp is dropped.
 * PacketLengthUs supplies the step from one packet to the next.
 */
#include "engine/timestamp_continuity.h"

#include <cstring>

namespace orvanta {

namespace {

// The ffmpeg program's -dts_delta_threshold and -dts_error_threshold.
constexpr int64_t DeltaThresholdUs = 10 * int64_t(AV_TIME_BASE);
constexpr int64_t ErrorThresholdUs = 3600 * 30 * int64_t(AV_TIME_BASE);

}  // namespace

// Keeps the pointer without owning it, so format must outlive the calls to fix. Packets of streams
// that appear after this call are beyond streams_ and pass through fix unchanged.
void TimestampContinuity::reset(const AVFormatContext* format)
{
    format_ = format;
    discontinuous_ = (format->iformat->flags & AVFMT_TS_DISCONT) || std::strcmp(format->iformat->name, "flv") == 0;
    offsetUs_ = 0;
    streams_.assign(format->nb_streams, Stream{});
}

int64_t PacketLengthUs(const AVStream* stream, const AVPacket* packet)
{
    if (packet->duration > 0)
        return av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q);
    const AVCodecParameters* par = stream->codecpar;
    // For example, 1024 samples at 48000 Hz give 21333 us.
    if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->frame_size > 0 && par->sample_rate > 0)
        return av_rescale(par->frame_size, AV_TIME_BASE, par->sample_rate);
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && rate.num > 0 && rate.den > 0)
        return av_rescale_q(1, av_inv_q(rate), AV_TIME_BASE_Q);
    return 0;
}

void TimestampContinuity::fix(AVPacket* packet)
{
    if (!format_ || packet->stream_index < 0 || size_t(packet->stream_index) >= streams_.size())
        return;
    const AVStream* stream = format_->streams[packet->stream_index];
    const AVRational tb = stream->time_base;
    const int64_t shift = av_rescale_q(offsetUs_, AV_TIME_BASE_Q, tb);
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;

    // Other streams take the shared shift but never cause or measure a jump.
    const AVMediaType type = stream->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
        return;
    Stream& s = streams_[size_t(packet->stream_index)];
    if (packet->dts != AV_NOPTS_VALUE && s.nextDtsUs != AV_NOPTS_VALUE) {
        const int64_t dtsUs = av_rescale_q(packet->dts, tb, AV_TIME_BASE_Q);
        const int64_t delta = dtsUs - s.nextDtsUs;
        if (discontinuous_) {
            if (delta < -DeltaThresholdUs || delta > DeltaThresholdUs ||
                (s.lastUs != AV_NOPTS_VALUE && dtsUs + AV_TIME_BASE / 10 < s.lastUs)) {
                // With 20 s expected and 5 s read, delta is -15 s, so the offset grows by 15 s.
                // The shift above used the old offset, so this packet is moved separately.
                offsetUs_ -= delta;
                const int64_t back = av_rescale_q(delta, AV_TIME_BASE_Q, tb);
                packet->dts -= back;
                if (packet->pts != AV_NOPTS_VALUE)
                    packet->pts -= back;
            }
        } else {
            if (delta < -ErrorThresholdUs || delta > ErrorThresholdUs)
                packet->dts = AV_NOPTS_VALUE;
            if (packet->pts != AV_NOPTS_VALUE) {
                const int64_t ptsDelta = av_rescale_q(packet->pts, tb, AV_TIME_BASE_Q) - s.nextDtsUs;
                if (ptsDelta < -ErrorThresholdUs || ptsDelta > ErrorThresholdUs)
                    packet->pts = AV_NOPTS_VALUE;
            }
        }
    }
    const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (ts == AV_NOPTS_VALUE) {
        // Without a timestamp the prediction still advances, so the next stamped packet is not
        // mistaken for a jump.
        if (s.nextDtsUs != AV_NOPTS_VALUE)
            s.nextDtsUs += PacketLengthUs(stream, packet);
        return;
    }
    const int64_t tsUs = av_rescale_q(ts, tb, AV_TIME_BASE_Q);
    s.lastUs = tsUs;
    s.nextDtsUs = tsUs + PacketLengthUs(stream, packet);
}

}  // namespace orvanta
