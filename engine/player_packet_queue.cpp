/*
 * Producer and consumer meet on one mutex and one condition variable: push moves a packet's data
 * in, pop hands ownership out, and clear, which the destructor also runs, frees what is left. The
 * byte total changes with the entries under the same lock, so the two agree.
 */
#include "engine/player_packet_queue.h"

namespace orvanta {

PlayerPacketQueue::~PlayerPacketQueue()
{
    clear();
}

void PlayerPacketQueue::push(AVPacket* packet, int serial)
{
    AVPacket* own = nullptr;
    if (packet) {
        own = av_packet_alloc();
        if (!own)
            return;
        av_packet_move_ref(own, packet);
    }
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({own, serial});
        bytes_ += own ? own->size : 0;
    }
    ready_.notify_one();
}

bool PlayerPacketQueue::pop(AVPacket*& packet, int& serial)
{
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return aborted_ || !entries_.empty(); });
    // An abort wins over waiting entries: they stay queued until clear or reopen frees them.
    if (aborted_)
        return false;
    Entry entry = entries_.front();
    entries_.pop_front();
    bytes_ -= entry.packet ? entry.packet->size : 0;
    packet = entry.packet;
    serial = entry.serial;
    return true;
}

void PlayerPacketQueue::clear()
{
    std::lock_guard lock(mutex_);
    for (Entry& entry : entries_)
        av_packet_free(&entry.packet);
    entries_.clear();
    bytes_ = 0;
}

void PlayerPacketQueue::abort()
{
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    ready_.notify_all();
}

void PlayerPacketQueue::reopen()
{
    // clear locks mutex_ itself, so it must run before the lock below; a std::mutex cannot be
    // taken twice by one thread.
    clear();
    std::lock_guard lock(mutex_);
    aborted_ = false;
}

int64_t PlayerPacketQueue::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

size_t PlayerPacketQueue::count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace orvanta
