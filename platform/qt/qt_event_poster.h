#pragma once
// An event poster for the engine that runs each call in the Qt event loop of
// context's thread, the user-interface thread for a window.

#include <functional>

class QObject;

namespace orvanta {

// context must outlive every poster call; the engine owner ensures that by
// stopping the engine before it goes.
std::function<void(std::function<void()>)> QtEventPoster(QObject* context);

}  // namespace orvanta
