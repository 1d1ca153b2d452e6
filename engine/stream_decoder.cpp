/*
 * Wraps the life of one libavcodec context: open finds the decoder, copies the stream's parameters
 * and starts it, then send and receive pass packets and frames through. A null context_ is the
 * closed state, in which send and receive return AVERROR(EINVAL) and flush does nothing. The
 * context has no lock here, so calls from several threads need outside ordering.
 */
#include "engine/stream_decoder.h"

#include <algorithm>
#include <thread>

#include "engine/ff_error.h"

namespace orvanta {

namespace {

// Frame threads speed decoding up but each holds its own pictures, and the
// first picture comes out only after every thread has one: a few threads
// are the balance for probing and previews.
constexpr unsigned MaxDecoderThreads = 4;

int DecoderThreadCount(int threads)
{
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 16 cores
    // become 4.
    if (threads >= 0)
        return threads;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, MaxDecoderThreads));
}

}  // namespace

StreamDecoder::~StreamDecoder()
{
    close();
}

bool StreamDecoder::open(const AVStream* stream, std::string& error, int threads)
{
    // Opening again first frees the former context, which would otherwise leak.
    close();
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = std::string("No decoder for codec '") + avcodec_get_name(stream->codecpar->codec_id) + "'";
        return false;
    }
    context_ = avcodec_alloc_context3(codec);
    if (!context_) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    int result = avcodec_parameters_to_context(context_, stream->codecpar);
    if (result >= 0) {
        // These fields must be set before avcodec_open2, which creates the threads; the time base
        // tells the decoder the unit of packet timestamps.
        context_->pkt_timebase = stream->time_base;
        context_->thread_count = DecoderThreadCount(threads);
        context_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        result = avcodec_open2(context_, codec, nullptr);
    }
    if (result < 0) {
        error = std::string("Cannot open decoder '") + codec->name + "': " + AvErrorText(result);
        // A half-built context must not stay, or isOpen would report true.
        close();
        return false;
    }
    return true;
}

void StreamDecoder::close()
{
    // Frees the context and sets the pointer to null, so closing twice is harmless.
    avcodec_free_context(&context_);
}

int StreamDecoder::send(const AVPacket* packet)
{
    return context_ ? avcodec_send_packet(context_, packet) : AVERROR(EINVAL);
}

int StreamDecoder::receive(AVFrame* frame)
{
    return context_ ? avcodec_receive_frame(context_, frame) : AVERROR(EINVAL);
}

void StreamDecoder::flush()
{
    if (context_)
        avcodec_flush_buffers(context_);
}

}  // namespace orvanta
