#pragma once
// A D-Bus daemon of the test's own, standing in for the system and session
// buses: fake desktop services register on it and the code under test talks
// to them, never to the machine's real ones. Point the bus variables at it
// before anything in the process has used a bus.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace orvanta::test {

class PrivateBus {
public:
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(10000) && daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& Address() const { return address_; }
    // The system and the session bus of this process (and its children) become this one.
    bool UseAsSystemAndSession() const
    {
        return !address_.isEmpty() && qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8())
            && qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace orvanta::test
