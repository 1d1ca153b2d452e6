/*
 * Reads one stream of an open container as decoded frames with times in microseconds. decode is
 * the common loop that feeds packets to the decoder until a frame comes out, and timeOf gives that
 * frame its time; next and seek both work through them. seek decodes forward to the wanted
 * position and parks the frame it finds in pending_, which next hands out before decoding more.
 * The container belongs to the caller, but its read position and the streams' discard flags are
 * changed here, so two readers on one container would disturb each other.
 */
#include "engine/frame_reader.h"

#include <algorithm>

#include "engine/ff_error.h"
#include "engine/media_file.h"

namespace orvanta {

namespace {

// A decoder that keeps failing without taking input is given up on.
constexpr int MaxDecodeErrorsInARow = 1000;
// When a seek lands after the position (an inexact index), it is retried
// this far before it, doubling each time.
constexpr int64_t SeekRetryMarginUs = 1000000;
// The first try aims at the position itself, the retries 1, 2 and 4 seconds before it. For 10 s
// that means 10, 9, 8 and 6 s, and the last landing is accepted wherever it is.
constexpr int MaxSeekRetries = 3;

}  // namespace

FrameReader::FrameReader()
    : packet_(av_packet_alloc()), frame_(av_frame_alloc()), scratch_(av_frame_alloc()), pending_(av_frame_alloc())
{
}

FrameReader::~FrameReader()
{
    close();
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    av_frame_free(&scratch_);
    av_frame_free(&pending_);
}

bool FrameReader::open(AVFormatContext* format, int streamIndex, std::string& error)
{
    close();
    // The constructor cannot report a failed allocation, so it is caught here.
    if (!packet_ || !frame_ || !scratch_ || !pending_) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    if (!format || streamIndex < 0 || unsigned(streamIndex) >= format->nb_streams) {
        error = "No such stream";
        return false;
    }
    if (!decoder_.open(format->streams[streamIndex], error))
        return false;
    format_ = format;
    stream_ = format->streams[streamIndex];
    // Tells the demuxer to drop the other streams' packets instead of returning them.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    restart(0);
    return true;
}

void FrameReader::close()
{
    // Gives the other streams back to later users of the container, which must therefore still be
    // open when this runs.
    if (format_)
        for (unsigned i = 0; i < format_->nb_streams; ++i)
            format_->streams[i]->discard = AVDISCARD_DEFAULT;
    decoder_.close();
    format_ = nullptr;
    stream_ = nullptr;
    av_frame_unref(frame_);
    hasFrame_ = false;
    frameTimeUs_ = -1;
    restart(0);
}

// Drops everything that belongs to the old read position. expectedUs is the time given to the next
// frame if it carries no timestamp.
void FrameReader::restart(int64_t expectedUs)
{
    decoder_.flush();
    av_frame_unref(scratch_);
    av_frame_unref(pending_);
    hasPending_ = false;
    inputEnded_ = false;
    atEnd_ = false;
    nextTimeUs_ = expectedUs;
}

int FrameReader::decode(AVFrame* out)
{
    // A call ends with its first picture, so this counts the failures since the last one.
    int errorsInARow = 0;
    for (;;) {
        int result = decoder_.receive(out);
        if (result >= 0 || result == AVERROR_EOF)
            return result;
        if (result != AVERROR(EAGAIN)) {
            // A damaged picture: skip it, as players do.
            if (++errorsInARow >= MaxDecodeErrorsInARow)
                return AVERROR_EOF;
            continue;
        }
        // With the input over, a decoder asking for more has nothing left to give; reading on
        // would loop.
        if (inputEnded_)
            return AVERROR_EOF;
        result = av_read_frame(format_, packet_);
        if (result < 0) {
            // End of file or a read error: either way no more input.
            inputEnded_ = true;
            decoder_.send(nullptr);
            continue;
        }
        // Discarding is up to the demuxer, so packets of other streams are still filtered out
        // here.
        if (packet_->stream_index == stream_->index)
            decoder_.send(packet_);  // a rejected (damaged) packet is skipped
        av_packet_unref(packet_);
    }
}

// Also moves nextTimeUs_ on to the end of this frame, so it must be called once for each decoded
// frame, in order. The length comes from the frame's duration, else the average rate (25/1 gives
// 40000), else the sample count (1024 at 48000 Hz gives 21333).
int64_t FrameReader::timeOf(const AVFrame* frame)
{
    const int64_t ts = frame->best_effort_timestamp;
    const int64_t time = ts == AV_NOPTS_VALUE ? nextTimeUs_ : StreamTimeToFileUs(format_, stream_, ts);

    int64_t durationUs = 0;
    if (frame->pkt_duration > 0)
        durationUs = av_rescale_q(frame->pkt_duration, stream_->time_base, AV_TIME_BASE_Q);
    else if (stream_->avg_frame_rate.num > 0 && stream_->avg_frame_rate.den > 0)
        durationUs = av_rescale_q(1, av_inv_q(stream_->avg_frame_rate), AV_TIME_BASE_Q);
    else if (frame->sample_rate > 0)
        durationUs = av_rescale(frame->nb_samples, AV_TIME_BASE, frame->sample_rate);
    nextTimeUs_ = time + durationUs;
    return time;
}

bool FrameReader::next()
{
    if (!isOpen())
        return false;
    if (hasPending_) {
        av_frame_unref(frame_);
        av_frame_move_ref(frame_, pending_);
        frameTimeUs_ = pendingTimeUs_;
        hasPending_ = false;
        hasFrame_ = true;
        return true;
    }
    if (atEnd_)
        return false;
    // Decoding goes to scratch_ so that at the end frame_ and its time still hold the last frame
    // delivered.
    if (decode(scratch_) < 0) {
        atEnd_ = true;
        return false;
    }
    frameTimeUs_ = timeOf(scratch_);
    av_frame_unref(frame_);
    av_frame_move_ref(frame_, scratch_);
    hasFrame_ = true;
    return true;
}

bool FrameReader::seek(int64_t positionUs, std::string& error)
{
    if (!isOpen()) {
        error = "No stream to seek in";
        return false;
    }
    positionUs = std::max<int64_t>(positionUs, 0);
    // Positions count from the start of the file, while container timestamps may begin elsewhere;
    // this offset is added before seeking.
    const int64_t fileStart = format_->start_time == AV_NOPTS_VALUE ? 0 : format_->start_time;
    int64_t margin = 0;
    for (int attempt = 0;; ++attempt) {
        const int64_t seekUs = positionUs - margin;
        const int64_t ts = av_rescale_q(seekUs + fileStart, AV_TIME_BASE_Q, stream_->time_base);
        bool rewound = false;
        int result = av_seek_frame(format_, stream_->index, ts, AVSEEK_FLAG_BACKWARD);
        if (result < 0) {
            // No index to seek with: read from the start and decode forward.
            result = avformat_seek_file(format_, -1, INT64_MIN, fileStart, fileStart, 0);
            rewound = true;
        }
        if (result < 0) {
            error = "Seek failed: " + AvErrorText(result);
            return false;
        }
        restart(rewound ? 0 : seekUs);

        bool first = true;
        bool landedAfter = false;
        bool havePrevious = false;
        while (decode(scratch_) >= 0) {
            const int64_t time = timeOf(scratch_);
            // Only the first frame after a seek shows where it landed. A retry is pointless once
            // the target is the file's start or the file was rewound.
            if (first && time > positionUs && seekUs > 0 && !rewound && attempt < MaxSeekRetries) {
                landedAfter = true;
                break;
            }
            first = false;
            // Keeps just the latest frame, so if the stream ends before the position its last
            // frame is still at hand.
            av_frame_unref(pending_);
            av_frame_move_ref(pending_, scratch_);
            pendingTimeUs_ = time;
            havePrevious = true;
            if (time >= positionUs) {
                hasPending_ = true;
                return true;
            }
        }
        if (landedAfter) {
            margin = margin ? margin * 2 : SeekRetryMarginUs;
            continue;
        }
        // The position lies beyond the last frame, so that frame is offered and the seek succeeds.
        if (havePrevious) {
            hasPending_ = true;
            return true;
        }
        atEnd_ = true;
        error = "Nothing to decode at that position";
        return false;
    }
}

}  // namespace orvanta
