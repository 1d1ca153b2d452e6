/*
 * Blocks posting threads on a condition variable whose flag and mutex live in a State shared by
 * the gate and its wrapped posters.
 */
#include "tests/support/event_gate.h"

namespace orvanta {

EventGate::EventGate() : state_(std::make_shared<State>()) {}

EventPoster EventGate::Wrap(EventPoster poster) const
{
    // The shared copy of state_ keeps the mutex alive even if the gate is destroyed before the
    // poster.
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
    opened.wait(lock, [this] { return open; });
}

}  // namespace orvanta
