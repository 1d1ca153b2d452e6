#pragma once
// A gate a test holds a running task at: the task's thread calls pass(),
// which reports the arrival and blocks until the test opens the gate. The
// test waits for the arrival, so it never depends on how fast the machine is.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orvanta::test {

class Gate {
public:
    // Called on the task's thread.
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++arrivals_;
        cv_.notify_all();
        cv_.wait(lock, [this] { return open_; });
    }
    // Waits until a task has arrived (true), or the time-out, which only
    // guards against a broken run.
    bool waitForArrival(std::chrono::seconds guard = std::chrono::seconds(120))
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, guard, [this] { return arrivals_ > 0; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    int arrivals() const
    {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    int arrivals_ = 0;
    bool open_ = false;
};

}  // namespace orvanta::test
