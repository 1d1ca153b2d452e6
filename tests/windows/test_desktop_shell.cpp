// Showing a file in the file manager against a fake
// org.freedesktop.FileManager1 on a private session bus: the file's address
// made from its bytes (a name that is not UTF-8, blanks, "#"), the folder
// opened instead when no file manager runs or when it fails, and nothing
// opened when it answers. Folders "open" into a recording handler, so no
// real file manager starts.

#include <QtTest>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/desktop_shell.h"
#include "tests/windows/private_bus.h"
#include "tests/windows/service_thread.h"

using namespace orvanta;

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
// Latin-1 "café #1.mp4": the é is the single byte 0xE9.
const std::string kOddName = "caf\xe9 #1.mp4";
const QByteArray kOddNameInUrl = "caf%E9%20%231.mp4";
}  // namespace

class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FakeFileManager(bool fails) : fails_(fails) {}

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        calls_ << uris.join(QLatin1Char(',')) + QLatin1Char('|') + startupId;
        if (fails_)
            sendErrorReply(QDBusError::Failed, QStringLiteral("no window to show it in"));
    }
    // What ShowItems was given, asked over the bus: a call that comes after
    // the shell's, so it answers once that one has been answered.
    QStringList Recorded() const { return calls_; }

private:
    const bool fails_;
    QStringList calls_;
};

// A fake file manager registered on the bus for as long as it lives.
class FileManagerOnBus {
public:
    FileManagerOnBus(const QString& address, bool fails)
        : connection_(QDBusConnection::connectToBus(address, QStringLiteral("file-manager"))), fake_(fails)
    {
        thread_.Take(&fake_);
        registered_ = connection_.registerObject(kPath, &fake_, QDBusConnection::ExportAllSlots) &&
                      connection_.registerService(kService);
    }
    ~FileManagerOnBus()
    {
        connection_.unregisterService(kService);
        connection_.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }
    FileManagerOnBus(const FileManagerOnBus&) = delete;
    FileManagerOnBus& operator=(const FileManagerOnBus&) = delete;

    bool Registered() const { return registered_; }
    QStringList Recorded() const
    {
        QDBusInterface manager(kService, kPath, kService, QDBusConnection::sessionBus());
        const QDBusReply<QStringList> reply = manager.call(QStringLiteral("Recorded"));
        return reply.isValid() ? reply.value() : QStringList{QStringLiteral("no answer")};
    }

private:
    QDBusConnection connection_;
    FakeFileManager fake_;
    test::ServiceThread thread_;
    bool registered_ = false;
};

// Stands in for the desktop's opener of file: addresses.
class FolderOpener : public QObject {
    Q_OBJECT

public:
    QList<QByteArray> opened;

public slots:
    void open(const QUrl& url) { opened << url.toEncoded(); }
};

class DesktopShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void withoutAFileManagerTheFolderOpens();
    void theFileManagerShowsTheFileSelected();
    void aFileManagerThatFailsLeavesTheFolderOpened();
    void foldersOpenByTheirNames();
    void nothingToShowOpensNothing();

private:
    QByteArray FolderUrl() const { return "file://" + dir_.path().toUtf8(); }

    test::PrivateBus bus_;
    QTemporaryDir dir_;
    std::string file_;
    FolderOpener opener_;
};

void DesktopShellTest::initTestCase()
{
    QVERIFY2(bus_.UseAsSystemAndSession(), "dbus-daemon did not start");
    // The folder's own name needs no escaping, so the addresses below read plainly.
    QVERIFY(!dir_.path().toUtf8().toPercentEncoding("/").contains('%'));
    file_ = dir_.path().toStdString() + "/" + kOddName;
    std::ofstream(file_) << "video";
    QVERIFY(std::ifstream(file_).good());
}

// QTemporaryDir cannot name a file that is not UTF-8.
void DesktopShellTest::cleanupTestCase()
{
    std::filesystem::remove(file_);
}

void DesktopShellTest::init()
{
    opener_.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener_, "open");
}

void DesktopShellTest::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void DesktopShellTest::withoutAFileManagerTheFolderOpens()
{
    DesktopShell shell;
    QVERIFY(shell.RevealFile(file_));
    QTRY_COMPARE_WITH_TIMEOUT(opener_.opened.size(), 1, 20000);
    QCOMPARE(opener_.opened.front(), FolderUrl());
}

void DesktopShellTest::theFileManagerShowsTheFileSelected()
{
    FileManagerOnBus manager(bus_.Address(), false);
    QVERIFY(manager.Registered());
    DesktopShell shell;
    QVERIFY(shell.RevealFile(file_));
    QCOMPARE(manager.Recorded(), QStringList{QString::fromLatin1(FolderUrl() + "/" + kOddNameInUrl + "|")});
    // The answer has come: it opened nothing besides.
    QCoreApplication::processEvents();
    QCOMPARE(opener_.opened.size(), 0);
}

void DesktopShellTest::aFileManagerThatFailsLeavesTheFolderOpened()
{
    FileManagerOnBus manager(bus_.Address(), true);
    QVERIFY(manager.Registered());
    DesktopShell shell;
    QVERIFY(shell.RevealFile(file_));
    QTRY_COMPARE_WITH_TIMEOUT(opener_.opened.size(), 1, 20000);
    QCOMPARE(opener_.opened.front(), FolderUrl());
    QCOMPARE(manager.Recorded().size(), 1);
}

void DesktopShellTest::foldersOpenByTheirNames()
{
    // UTF-8 "Vidéos #2/", and a folder given relative to the working one.
    const std::string folder = dir_.path().toStdString() + "/Vid\xc3\xa9os #2/";
    DesktopShell shell;
    QVERIFY(shell.OpenFolder(folder));
    QVERIFY(QDir::setCurrent(dir_.path()));
    QVERIFY(shell.OpenFolder("out"));
    QCOMPARE(opener_.opened, (QList<QByteArray>{FolderUrl() + "/Vid%C3%A9os%20%232/", FolderUrl() + "/out"}));
}

void DesktopShellTest::nothingToShowOpensNothing()
{
    FileManagerOnBus manager(bus_.Address(), false);
    DesktopShell shell;
    QVERIFY(!shell.RevealFile(""));
    QVERIFY(!shell.OpenFolder(""));
    QCOMPARE(manager.Recorded(), QStringList{});
    QCoreApplication::processEvents();
    QCOMPARE(opener_.opened.size(), 0);
}

QTEST_MAIN(DesktopShellTest)
#include "test_desktop_shell.moc"
