/*
 * Worker threads append calls to a queue under the mutex, and the thread inside RunUntil takes
 * them off in order and runs each with the mutex released, so a call may itself post another.
 */
#include "platform/event_loop.h"

namespace orvanta {

std::function<void(std::function<void()>)> EventLoop::Poster()
{
    // Captures this, so the loop must outlive every copy of the returned function.
    return [this](std::function<void()> call) { Post(std::move(call)); };
}

void EventLoop::Post(std::function<void()> call)
{
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    wake_.notify_one();
}

void EventLoop::RunUntil(const std::function<bool()>& done, const std::function<void()>& tick,
                         std::chrono::milliseconds tickInterval)
{
    auto nextTick = std::chrono::steady_clock::now() + tickInterval;
    while (!done()) {
        std::function<void()> call;
        {
            std::unique_lock lock(mutex_);
            // The time limit lets done() be asked again even when nothing is posted.
            wake_.wait_until(lock, nextTick, [&] { return !calls_.empty(); });
            if (!calls_.empty()) {
                call = std::move(calls_.front());
                calls_.pop_front();
            }
        }
        if (call)
            call();
        if (std::chrono::steady_clock::now() >= nextTick) {
            nextTick = std::chrono::steady_clock::now() + tickInterval;
            if (tick)
                tick();
        }
    }
}

}  // namespace orvanta
