#pragma once
// PlayerPacketQueue: the packets the player's demuxer hands one decoder.
// Each packet carries the seek serial it was read under, so a decoder sees
// where a seek cut the stream. pop blocks until a packet arrives or the
// queue is aborted.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

extern "C" {
#include <libavcodec/packet.h>
}

namespace orvanta {

class PlayerPacketQueue {
public:
    PlayerPacketQueue() = default;
    ~PlayerPacketQueue();
    PlayerPacketQueue(const PlayerPacketQueue&) = delete;
    PlayerPacketQueue& operator=(const PlayerPacketQueue&) = delete;

    // Takes the packet's data (the packet is left blank). A null packet marks
    // the end of the stream for that serial.
    void push(AVPacket* packet, int serial);
    // Waits for a packet; false once aborted. The caller owns *packet (null
    // for an end mark) and frees it with av_packet_free.
    bool pop(AVPacket*& packet, int& serial);
    // Drops every packet (after a seek).
    void clear();
    // Wakes every waiter; pop fails until reopen.
    void abort();
    // Empty and usable again after an abort.
    void reopen();

    int64_t bytes() const;
    size_t count() const;

private:
    struct Entry {
        AVPacket* packet;
        int serial;
    };
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Entry> entries_;
    int64_t bytes_ = 0;
    bool aborted_ = false;
};

}  // namespace orvanta
