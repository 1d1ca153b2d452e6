/*
 * Sends a power request to logind and waits for the answer, so the calling thread blocks until a
 * reply or an error arrives.
 */
#include "platform/qt/login_power.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace orvanta {

namespace {
bool CallLogin(const char* method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QLatin1String(method));
    call << true;  // interactive
    const QDBusMessage reply = QDBusConnection::systemBus().call(call);
    // A refusal comes back as an error message, which gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}
}  // namespace

bool LoginPower::PowerOff()
{
    return CallLogin("PowerOff");
}

bool LoginPower::Reboot()
{
    return CallLogin("Reboot");
}

}  // namespace orvanta
