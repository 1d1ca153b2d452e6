#pragma once
// Timestamps that jump, handled as the ffmpeg program does: in formats whose
// timestamps may restart or wrap (MPEG-TS/PS, Ogg, live FLV, ...), a jump of
// more than 10 s, or any step back, is a discontinuity and the rest of the
// file is moved to continue where it was; elsewhere a timestamp more than
// 30 hours off is dropped and the decoder guesses it. Plain FLV is treated
// as discontinuous too: the same recorded streams arrive through it.

#include <cstdint>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

// How long a packet of stream lasts in microseconds: its own duration,
// else an audio frame's or a picture's at the stream's rate; 0 when
// neither is known.
int64_t PacketLengthUs(const AVStream* stream, const AVPacket* packet);

class TimestampContinuity {
public:
    void reset(const AVFormatContext* format);
    // Moves packet's timestamps by the file's offset so far, first
    // adjusting that offset when the packet jumps.
    void fix(AVPacket* packet);

    int64_t offsetUs() const { return offsetUs_; }

private:
    struct Stream {
        int64_t nextDtsUs = AV_NOPTS_VALUE;  // where the next packet should start
        int64_t lastUs = AV_NOPTS_VALUE;     // the latest packet's dts (else pts)
    };
    const AVFormatContext* format_ = nullptr;
    bool discontinuous_ = false;
    int64_t offsetUs_ = 0;  // added to every packet of the file
    std::vector<Stream> streams_;
};

}  // namespace orvanta
