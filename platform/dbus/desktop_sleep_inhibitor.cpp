/*
 * Asks logind first and the portal second to keep the machine awake, and remembers the answer in
 * one of two members: a file descriptor or a request path. Those members are the whole state:
 * HeldBy derives the holder from them, Hold uses it to avoid a second request, and Release empties
 * both. The D-Bus calls block, each for at most the call time-out.
 */
#include "platform/dbus/desktop_sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace orvanta {

namespace {
// A bus that does not answer must not hold up the start of a run.
constexpr int kCallTimeoutMs = 3000;
// The portal's flags: 4 suspend, 8 idle.
constexpr uint kPortalSuspendAndIdle = 4 | 8;
}  // namespace

bool DesktopSleepInhibitor::Hold(const std::string& why)
{
    // A second Hold keeps the first request and its reason; the new reason is not sent.
    if (!HeldBy().isEmpty())
        return true;
    const QString reason = QString::fromStdString(why);
    // The portal is asked only when logind gave no valid lock, so one Hold never leaves both
    // members set.
    return holdWithLogind(reason) || holdWithPortal(reason);
}

void DesktopSleepInhibitor::Release()
{
    lock_ = QDBusUnixFileDescriptor();  // closes our copy of the lock
    if (!portalRequest_.isEmpty()) {
        QDBusMessage close = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                            portalRequest_,
                                                            QStringLiteral("org.freedesktop.portal.Request"),
                                                            QStringLiteral("Close"));
        // The reply is not looked at: the path is forgotten either way, so a later Hold starts
        // afresh.
        QDBusConnection::sessionBus().call(close, QDBus::Block, kCallTimeoutMs);
        portalRequest_.clear();
    }
}

QString DesktopSleepInhibitor::HeldBy() const
{
    if (lock_.isValid())
        return QStringLiteral("logind");
    return portalRequest_.isEmpty() ? QString() : QStringLiteral("portal");
}

bool DesktopSleepInhibitor::holdWithLogind(const QString& why)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // What to inhibit, who asks, why, and the mode; "block" holds sleep off until the lock closes,
    // where "delay" would only postpone it.
    call << QStringLiteral("sleep:idle") << QStringLiteral("Orvanta") << why << QStringLiteral("block");
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // A reply of another type casts to an invalid descriptor, which counts as a refusal and lets
    // Hold go on to the portal.
    lock_ = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    return lock_.isValid();
}

bool DesktopSleepInhibitor::holdWithPortal(const QString& why)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    call << QString() << kPortalSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), why}};
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // This path is the handle that Release needs for Close, so an empty one counts as failure.
    portalRequest_ = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    return !portalRequest_.isEmpty();
}

}  // namespace orvanta
