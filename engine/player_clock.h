#pragma once
// PlayerClock: the player's position in microseconds. It runs with the
// steady clock from the last time it was set, and stands still while
// paused; the sound output sets it from the samples it hands the device.

#include <chrono>
#include <cstdint>
#include <mutex>

namespace orvanta {

class PlayerClock {
public:
    int64_t now() const
    {
        std::lock_guard lock(mutex_);
        return paused_ ? base_ : base_ + sinceSet();
    }
    void set(int64_t positionUs)
    {
        std::lock_guard lock(mutex_);
        base_ = positionUs;
        setAt_ = Steady::now();
    }
    void setPaused(bool on)
    {
        std::lock_guard lock(mutex_);
        if (on == paused_)
            return;
        if (on)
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
};

}  // namespace orvanta
