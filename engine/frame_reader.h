#pragma once
// FrameReader: demuxes and decodes one stream of an open file, frame after
// frame, with accurate seeking. The file's other streams are skipped by the
// demuxer while a reader is open.

#include <cstdint>
#include <string>

#include "engine/stream_decoder.h"

namespace orvanta {

class FrameReader {
public:
    FrameReader();
    ~FrameReader();
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // Starts reading stream streamIndex of format, which the caller keeps
    // open for the reader's lifetime. Reading goes on from the demuxer's
    // current position.
    bool open(AVFormatContext* format, int streamIndex, std::string& error);
    void close();
    bool isOpen() const { return stream_ != nullptr; }
    int streamIndex() const { return stream_ ? stream_->index : -1; }

    // Decodes the next frame. False at the end of the stream (atEnd() is
    // then true); damaged packets on the way are skipped.
    bool next();
    // The frame of the last successful next(), null before the first.
    const AVFrame* frame() const { return hasFrame_ ? frame_ : nullptr; }
    // Its time in microseconds from the file's start.
    int64_t frameTimeUs() const { return frameTimeUs_; }
    bool atEnd() const { return atEnd_; }

    // Moves so that next() returns the first frame at or after positionUs
    // (from the file's start); when the stream ends before it, its last frame.
    bool seek(int64_t positionUs, std::string& error);

private:
    int decode(AVFrame* out);
    int64_t timeOf(const AVFrame* frame);
    void restart(int64_t expectedUs);

    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    StreamDecoder decoder_;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;    // handed out by next()
    AVFrame* scratch_ = nullptr;  // being decoded
    AVFrame* pending_ = nullptr;  // decoded by seek(), handed out by the next next()
    bool hasFrame_ = false;
    bool hasPending_ = false;
    bool inputEnded_ = false;
    bool atEnd_ = false;
    int64_t frameTimeUs_ = -1;
    int64_t pendingTimeUs_ = -1;
    int64_t nextTimeUs_ = 0;  // expected time of the next frame, for frames without timestamps
};

}  // namespace orvanta
