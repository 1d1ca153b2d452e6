#pragma once
// PlayerAudio: the player's sound. A thread decodes the packets of one
// stream and resamples them to the device's format (16-bit, at most two
// channels); SDL's audio thread takes the samples, mixes them at the
// volume and sets the player's clock from the time of what it plays.
// Each block carries the seek serial it was decoded under, so nothing
// from before a seek is heard after it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/player_clock.h"
#include "engine/player_packet_queue.h"
#include "engine/player_settings.h"
#include "engine/stream_decoder.h"

struct SwrContext;

namespace orvanta {

struct TPlayerAudioHookInfo;

class PlayerAudio {
public:
    // blockHook gets each block sent to the device, on SDL's audio thread,
    // while settings.audioHook is on.
    PlayerAudio(PlayerClock& clock, const PlayerSettings& settings,
                std::function<void(TPlayerAudioHookInfo&&)> blockHook);
    ~PlayerAudio();
    PlayerAudio(const PlayerAudio&) = delete;
    PlayerAudio& operator=(const PlayerAudio&) = delete;

    // Opens the decoder for stream and the device (paused) and starts the
    // decoding thread for serial. False with error when either fails.
    bool open(AVFormatContext* format, AVStream* stream, int serial, std::string& error);
    void close();
    // Both may be asked from any thread.
    bool isOpen() const { return device_ != 0; }
    int streamIndex() const { return streamIndex_; }
    PlayerPacketQueue& queue() { return queue_; }

    void setPaused(bool paused);
    // After a seek: drops what was decoded; blocks of serial are played
    // next. With trimBeforeUs, samples before that time are dropped too.
    void restart(int serial, int64_t trimBeforeUs);
    // True once serial's stream has been decoded to its end and played out.
    bool finished(int serial) const;
    // True once a block of serial is ready to play (or the stream ended).
    bool ready(int serial) const;
    // Called whenever a block is added or the stream ends.
    std::function<void()> onProgress;

private:
    struct Block {
        int serial;
        int64_t ptsUs;
        std::vector<uint8_t> data;
        size_t offset = 0;
    };

    static void Callback(void* self, uint8_t* stream, int length);
    void fill(uint8_t* stream, int length);
    void decodeLoop();
    bool decodePacket(const AVPacket* packet, int serial);
    void pushFrame(const AVFrame* frame, int serial);
    int64_t queuedUsLocked() const;

    PlayerClock& clock_;
    const PlayerSettings& settings_;
    std::function<void(TPlayerAudioHookInfo&&)> blockHook_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    StreamDecoder decoder_;
    SwrContext* resampler_ = nullptr;
    PlayerPacketQueue queue_;
    std::atomic<uint32_t> device_{0};
    std::atomic<int> streamIndex_{-1};
    bool sdlStarted_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bufferSamples_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable space_;
    std::deque<Block> blocks_;
    int serial_ = 0;
    int64_t trimBeforeUs_ = INT64_MIN;
    int endedSerial_ = -1;  // the serial whose stream has been decoded to its end
    bool stopping_ = false;
    int64_t nextPtsUs_ = 0;  // for frames without a timestamp
};

}  // namespace orvanta
