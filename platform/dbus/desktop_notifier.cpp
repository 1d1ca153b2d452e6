/*
 * Sends a notification with a blocking D-Bus call and keeps the caller's callback under the id the
 * service returns. The service's later signals arrive in two slots that share that map: picking
 * the action takes the callback out and runs it, closing the notification drops it. Signals are
 * subscribed to at the first call that finds a session bus.
 */
#include "platform/dbus/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace orvanta {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kOpenFolder = QStringLiteral("open-folder");
// A session bus that does not answer must not hold up the window.
constexpr int kCallTimeoutMs = 3000;
}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

bool DesktopNotifier::Notify(const std::string& summary, const std::string& body, std::function<void()> openFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Subscribed before the message goes out, so that no signal about the new id can come too
    // early to be heard.
    if (!listening_) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(actionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(notificationClosed(uint, uint)));
        listening_ = true;
    }
    // Actions travel as pairs of key and label: the key comes back in ActionInvoked, the label is
    // what the user reads.
    QStringList actions;
    if (openFolder)
        actions << kOpenFolder << QStringLiteral("Open folder");
    // The desktop entry names the program and its icon.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("orvanta")}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The 0 replaces no earlier notification, and -1 leaves the display time to the service.
    call << QStringLiteral("Orvanta") << uint(0) << QStringLiteral("orvanta") << QString::fromStdString(summary)
         << QString::fromStdString(body) << actions << hints << int(-1);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const uint id = reply.arguments().constFirst().toUInt();
    if (openFolder)
        actions_[id] = std::move(openFolder);
    return true;
}

void DesktopNotifier::actionInvoked(uint id, const QString& action)
{
    const auto found = actions_.find(id);
    if (found == actions_.end() || action != kOpenFolder)
        return;
    // Taken out of the map before it runs, so the callback may itself change actions_, and a
    // second signal for this id finds nothing.
    const std::function<void()> openFolder = std::move(found->second);
    actions_.erase(found);
    openFolder();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    actions_.erase(id);
}

}  // namespace orvanta
