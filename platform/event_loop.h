#pragma once
// A main-thread loop for programs without a window event loop (the CLI,
// tests): calls posted from worker threads run here one at a time, as the
// window's event loop would run them.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>


namespace orvanta {

class EventLoop {
public:
    // A poster for the engine: queues the call for this loop.
    std::function<void(std::function<void()>)> Poster();
    void Post(std::function<void()> call);

    // Runs queued calls until done() is true; tick() runs about every
    // tickInterval while waiting.
    void RunUntil(const std::function<bool()>& done, const std::function<void()>& tick,
                  std::chrono::milliseconds tickInterval);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> calls_;
};

}  // namespace orvanta
