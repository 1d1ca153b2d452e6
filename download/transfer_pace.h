#pragma once
// TransferPace: the rate bound of one download. The file is taken in
// chunks of 102,400 bytes and each chunk is followed by a pause, so that a
// download never receives more than 102,400 bytes per 100 ms (about 1 MB a
// second) whatever the connection. The pause is reckoned from the end of
// the previous one, not added after each read: a connection slower than the
// bound is never held back, a quick one runs at the bound, and a late wake
// does not slow the rest of the transfer. Pure arithmetic on the times it is
// given, so that it is tested without a clock.

#include <chrono>
#include <cstdint>

namespace orvanta {

class TransferPace {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int64_t kChunkBytes = 102400;
    static constexpr Clock::duration kChunkPause = std::chrono::milliseconds(100);

    // start: when the transfer began.
    explicit TransferPace(Clock::time_point start, int64_t chunkBytes = kChunkBytes,
                          Clock::duration pause = kChunkPause);

    // bytes more arrived at now. Returns the moment before which nothing
    // more may be taken (now or earlier: go on at once). Every completed
    // chunk moves that moment one pause after the previous one (or to now,
    // when the connection was slower than that).
    Clock::time_point Arrived(int64_t bytes, Clock::time_point now);
    // Whole chunks received so far.
    int64_t Chunks() const { return chunks_; }

private:
    int64_t chunkBytes_;
    Clock::duration pause_;
    Clock::time_point release_;
    int64_t pending_ = 0;
    int64_t chunks_ = 0;
};

}  // namespace orvanta
