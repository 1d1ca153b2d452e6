#pragma once
// StreamDecoder: the codec side of one demuxed stream. Packets go in, frames
// come out; the owner does the demuxing, so the prober (one stream, read in
// place) and the player (packets queued per stream) share it.

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace orvanta {

class StreamDecoder {
public:
    StreamDecoder() = default;
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // Opens the decoder for stream with its own frame/slice threads:
    // threads < 0 a few (probing and previews, which want their first
    // picture soon), 0 as many as libavcodec chooses (a transcode, as the
    // ffmpeg program does), else that many.
    bool open(const AVStream* stream, std::string& error, int threads = -1);
    void close();
    bool isOpen() const { return context_ != nullptr; }
    AVCodecContext* context() const { return context_; }

    // avcodec_send_packet; a null packet starts draining at the end of input.
    int send(const AVPacket* packet);
    // avcodec_receive_frame: 0, AVERROR(EAGAIN) for more input, AVERROR_EOF drained.
    int receive(AVFrame* frame);
    // Drops everything in flight, e.g. after a seek.
    void flush();

private:
    AVCodecContext* context_ = nullptr;
};

}  // namespace orvanta
