// Keeping the machine awake: the inhibitor lock is asked of a fake logind on
// a private bus, held while the inhibitor holds it, and let go on Release,
// on destruction and when the holding process dies (the descriptor closes).
// Without logind the desktop portal's Inhibit stands in.

#include <QtTest>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dbus/desktop_sleep_inhibitor.h"
#include "tests/windows/private_bus.h"
#include "tests/windows/service_thread.h"

using namespace orvanta;

namespace {

// A pipe's read end tells whether anyone still holds its write end.
bool WriteEndOpen(int readEnd)
{
    pollfd watch{readEnd, POLLIN, 0};
    return poll(&watch, 1, 0) == 0;
}

}  // namespace

// logind's Inhibit: hands out the write end of a pipe and keeps the read
// end, which sees the hang-up once every copy of the write end is closed.
class FakeLogin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~FakeLogin() override
    {
        for (int fd : readEnds)
            close(fd);
    }
    QStringList calls;
    QList<int> readEnds;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        calls << what + "|" + who + "|" + why + "|" + mode;
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        readEnds << fds[0];
        QDBusUnixFileDescriptor handed(fds[1]);  // a copy of its own
        close(fds[1]);
        return handed;
    }
};

// FakeLogin as org.freedesktop.login1 on the bus, for one test.
class LoginOnBus {
public:
    LoginOnBus(const QString& address, const QString& connection)
        : connection_(connection), bus_(QDBusConnection::connectToBus(address, connection))
    {
        thread_.Take(&fake);
        registered_ = bus_.registerObject(QStringLiteral("/org/freedesktop/login1"), &fake,
                                          QDBusConnection::ExportAllSlots)
            && bus_.registerService(QStringLiteral("org.freedesktop.login1"));
    }
    ~LoginOnBus()
    {
        bus_.unregisterService(QStringLiteral("org.freedesktop.login1"));
        QDBusConnection::disconnectFromBus(connection_);
    }
    bool Registered() const { return registered_; }

    FakeLogin fake;

private:
    QString connection_;
    QDBusConnection bus_;
    test::ServiceThread thread_;
    bool registered_ = false;
};

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    QStringList calls;

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options)
    {
        calls << window + "|" + QString::number(flags) + "|" + options.value(QStringLiteral("reason")).toString();
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }
};

class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    int closed = 0;

public slots:
    void Close() { ++closed; }
};

class SleepInhibitorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void logindHoldsUntilReleased();
    void aKilledHolderLetsGo();
    void thePortalStandsInWithoutLogind();

private:
    test::PrivateBus bus_;
};

void SleepInhibitorTest::initTestCase()
{
    QVERIFY2(bus_.UseAsSystemAndSession(), "dbus-daemon did not start");
}

void SleepInhibitorTest::logindHoldsUntilReleased()
{
    LoginOnBus bus(bus_.Address(), QStringLiteral("login"));
    QVERIFY(bus.Registered());
    FakeLogin& login = bus.fake;

    {
        DesktopSleepInhibitor inhibitor;
        QVERIFY(inhibitor.Hold("Converting videos"));
        QCOMPARE(inhibitor.HeldBy(), QStringLiteral("logind"));
        QCOMPARE(login.calls, QStringList{QStringLiteral("sleep:idle|Orvanta|Converting videos|block")});
        QVERIFY(WriteEndOpen(login.readEnds.at(0)));
        QVERIFY(inhibitor.Hold("again"));  // the first request stays, no second
        QCOMPARE(login.calls.size(), 1);
        inhibitor.Release();
        // The bus lets go of its copies of the descriptor on its own threads.
        QTRY_VERIFY_WITH_TIMEOUT(!WriteEndOpen(login.readEnds.at(0)), 10000);
        QCOMPARE(inhibitor.HeldBy(), QString());

        QVERIFY(inhibitor.Hold("Downloading a video"));
        QVERIFY(WriteEndOpen(login.readEnds.at(1)));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!WriteEndOpen(login.readEnds.at(1)), "the inhibitor's end lets go", 10000);
}

void SleepInhibitorTest::aKilledHolderLetsGo()
{
    LoginOnBus bus(bus_.Address(), QStringLiteral("login2"));
    QVERIFY(bus.Registered());
    FakeLogin& login = bus.fake;

    // The holder is a program of its own (orvanta-cli would be one): a
    // shell with dbus-send holding the descriptor it got is too little, so
    // the lock is taken here and handed to a child that outlives our copy.
    DesktopSleepInhibitor inhibitor;
    QVERIFY(inhibitor.Hold("Converting videos"));
    const int readEnd = login.readEnds.at(0);
    const pid_t child = fork();
    if (child == 0) {
        pause();  // holds the inherited descriptor until killed
        _exit(0);
    }
    QVERIFY(child > 0);
    inhibitor.Release();
    QVERIFY2(WriteEndOpen(readEnd), "the child's inherited copy still holds the lock");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!WriteEndOpen(readEnd), "a killed holder's lock goes with it", 10000);
}

void SleepInhibitorTest::thePortalStandsInWithoutLogind()
{
    QDBusConnection service = QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("portal"));
    FakePortal portal;
    FakeRequest request;
    test::ServiceThread thread;
    thread.Take(&portal);
    thread.Take(&request);
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"), &request,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    DesktopSleepInhibitor inhibitor;
    QVERIFY(inhibitor.Hold("Converting videos"));
    QCOMPARE(inhibitor.HeldBy(), QStringLiteral("portal"));
    QCOMPARE(portal.calls, QStringList{QStringLiteral("|12|Converting videos")});
    inhibitor.Release();
    QCOMPARE(request.closed, 1);
    QCOMPARE(inhibitor.HeldBy(), QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

QTEST_MAIN(SleepInhibitorTest)
#include "test_sleep_inhibitor.moc"
