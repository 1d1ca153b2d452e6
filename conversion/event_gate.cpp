/*
 * Holds back a thread that posts events for as long as the gate is closed. A wrapped poster first
 * hands its call on and then waits, so the call is already posted when the thread blocks. Wrapped
 * posters share the state with the gate and may outlive it. Opening wakes all waiting threads;
 * with a hold file, the wait also ends when that file is gone.
 */
#include "conversion/event_gate.h"

#include <chrono>
#include <filesystem>

namespace orvanta {

EventGate::EventGate(std::string holdFile) : state_(std::make_shared<State>())
{
    state_->holdFile = std::move(holdFile);
}

EventPoster EventGate::Wrap(EventPoster poster) const
{
    return [state = state_, poster = std::move(poster)](std::function<void()> call) {
        poster(std::move(call));
        state->WaitWhileClosed();
    };
}

void EventGate::Open()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
    }
    state_->opened.notify_all();
}

void EventGate::Close()
{
    std::lock_guard lock(state_->mutex);
    state_->open = false;
}

void EventGate::State::WaitWhileClosed()
{
    std::unique_lock lock(mutex);
    // The condition is tested again after every wake-up, since a condition variable may wake
    // without a signal.
    while (!open) {
        if (!holdFile.empty()) {
            std::error_code ec;
            if (!std::filesystem::exists(holdFile, ec))
                return;
            // Nothing signals a removed file: look again shortly.
            opened.wait_for(lock, std::chrono::milliseconds(20));
        } else {
            opened.wait(lock);
        }
    }
}

}  // namespace orvanta
