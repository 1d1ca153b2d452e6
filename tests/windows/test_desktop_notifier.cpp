// Desktop notifications against a fake notification service on a private
// session bus: what is sent (program, icon, text, the "Open folder" action),
// the action opening the right folder, and nothing at all without a service.

#include <QtTest>

#include <QDBusConnection>
#include <QDBusMessage>

#include <string>
#include <vector>

#include "platform/dbus/desktop_notifier.h"
#include "tests/windows/private_bus.h"
#include "tests/windows/service_thread.h"

using namespace orvanta;

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList calls;
    uint next = 41;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        calls << QStringList{app, QString::number(replaces), icon, summary, body, actions.join(QLatin1Char(',')),
                             hints.value(QStringLiteral("desktop-entry")).toString(), QString::number(timeout)}
                     .join(QLatin1Char('|'));
        return ++next;
    }
};

class DesktopNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(bus_.UseAsSystemAndSession(), "dbus-daemon did not start"); }
    void withoutAServiceNothingIsSent();
    void aNotificationAndItsOpenFolderAction();

private:
    test::PrivateBus bus_;
};

void DesktopNotifierTest::withoutAServiceNothingIsSent()
{
    std::vector<std::string> opened;
    DesktopNotifier notifier;
    QVERIFY(!notifier.Notify("Orvanta", "1 task has been finished.", [&] { opened.push_back("/out"); }));
    QVERIFY(opened.empty());
}

void DesktopNotifierTest::aNotificationAndItsOpenFolderAction()
{
    QDBusConnection service = QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("notifications"));
    FakeNotifications fake;
    test::ServiceThread thread;
    thread.Take(&fake);
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

    std::vector<std::string> opened;
    DesktopNotifier notifier;
    QVERIFY(notifier.Notify("Orvanta", "2 tasks has been finished.", [&] { opened.push_back("/videos/out"); }));
    QVERIFY(notifier.Notify("Orvanta", "Tasks have been merged!", [&] { opened.push_back("/videos/merged"); }));
    QVERIFY(notifier.Notify("Orvanta", "Download completed"));
    QCOMPARE(fake.calls.size(), 3);
    QVERIFY2(fake.calls.at(2).contains(QStringLiteral("|Download completed||orvanta|")), "no action without a folder");
    QCOMPARE(fake.calls.at(0),
             QStringLiteral("Orvanta|0|orvanta|Orvanta|2 tasks has been finished.|open-folder,Open folder|orvanta|-1"));

    // The user picks "Open folder" on the second; a click on another
    // notification's or another program's action opens nothing.
    auto invoke = [&](uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << action;
        QVERIFY(service.send(signal));
    };
    invoke(99, QStringLiteral("open-folder"));
    invoke(43, QStringLiteral("default"));
    invoke(43, QStringLiteral("open-folder"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), size_t(1), 10000);
    QCOMPARE(opened.front(), std::string("/videos/merged"));
    // Once only: a second pick of the same notification, then a pick of the
    // first one. Signals of one sender arrive in order, so when the first
    // one's folder has opened the repeat has been heard too.
    invoke(43, QStringLiteral("open-folder"));
    invoke(42, QStringLiteral("open-folder"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), size_t(2), 10000);
    QCOMPARE(opened.back(), std::string("/videos/out"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
}

QTEST_MAIN(DesktopNotifierTest)
#include "test_desktop_notifier.moc"
