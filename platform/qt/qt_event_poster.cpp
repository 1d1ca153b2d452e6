/*
 * Builds a function that queues each call to the context's thread, even when used from that thread
 * itself.
 */
#include "platform/qt/qt_event_poster.h"

#include <QMetaObject>
#include <QObject>

namespace orvanta {

std::function<void(std::function<void()>)> QtEventPoster(QObject* context)
{
    return [context](std::function<void()> call) {
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
    };
}

}  // namespace orvanta
