/*
 * Counts arriving bytes into chunks and moves the release moment on for each full one.
 */
#include "download/transfer_pace.h"

#include <algorithm>

namespace orvanta {

TransferPace::TransferPace(Clock::time_point start, int64_t chunkBytes, Clock::duration pause)
    : chunkBytes_(chunkBytes > 0 ? chunkBytes : kChunkBytes), pause_(pause), release_(start)
{
}

TransferPace::Clock::time_point TransferPace::Arrived(int64_t bytes, Clock::time_point now)
{
    pending_ += std::max<int64_t>(bytes, 0);
    // A read of 250,000 bytes completes two default chunks and leaves 45,200 pending.
    while (pending_ >= chunkBytes_) {
        pending_ -= chunkBytes_;
        ++chunks_;
        release_ = std::max(release_ + pause_, now);
    }
    return release_;
}

}  // namespace orvanta
