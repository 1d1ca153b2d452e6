#pragma once
// Holds the engine's workers at a known point: while the gate is closed, a
// worker that has just posted an event waits until the gate opens. Tests use
// it to keep a run going for as long as they need, whatever the machine's
// speed.

#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/ff_encoder.h"

namespace orvanta {

class EventGate {
public:
    // Starts closed.
    EventGate();

    // A poster that forwards to poster, then waits while the gate is closed.
    EventPoster Wrap(EventPoster poster) const;
    void Open();
    void Close();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        void WaitWhileClosed();
    };
    std::shared_ptr<State> state_;
};

}  // namespace orvanta
