#pragma once
// PlayerClock: the player's position in microseconds. It runs with the
// steady clock from the last time it was set, and stands still while
// paused or stalled; the sound output sets it from the samples it hands
// the device, and stalls it when it has nothing to play (the file is read
// too slowly), so that time does not run ahead of the sound.

#include <chrono>
#include <cstdint>
#include <mutex>

namespace orvanta {

class PlayerClock {
public:
    int64_t now() const
    {
        std::lock_guard lock(mutex_);
        return paused_ || stalled_ ? base_ : base_ + sinceSet();
    }
    void set(int64_t positionUs)
    {
        std::lock_guard lock(mutex_);
        base_ = positionUs;
        setAt_ = Steady::now();
        stalled_ = false;
    }
    // Stands still where it is until the next set.
    void stall()
    {
        std::lock_guard lock(mutex_);
        if (stalled_)
            return;
        if (!paused_)
            base_ += sinceSet();
        setAt_ = Steady::now();
        stalled_ = true;
    }
    void setPaused(bool on)
    {
        std::lock_guard lock(mutex_);
        if (on == paused_)
            return;
        if (on && !stalled_)
            base_ += sinceSet();
        setAt_ = Steady::now();
        paused_ = on;
    }
    bool paused() const
    {
        std::lock_guard lock(mutex_);
        return paused_;
    }

private:
    using Steady = std::chrono::steady_clock;
    int64_t sinceSet() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - setAt_).count();
    }

    mutable std::mutex mutex_;
    int64_t base_ = 0;
    Steady::time_point setAt_ = Steady::now();
    bool paused_ = true;
    bool stalled_ = false;
};

}  // namespace orvanta
