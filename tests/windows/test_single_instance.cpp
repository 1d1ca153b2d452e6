// One running copy: the built orvanta is started twice with its own
// program folder and runtime folder. The second start ends at once with
// status 0 and no output, and the first hears its "activate" request.
// Also the lock and socket of SingleInstance within one process.

#include <QtTest>

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/qt/single_instance.h"
#include "tests/windows/program_folder_fixture.h"

using namespace orvanta;

namespace {

constexpr int kStartTimeoutMs = 60000;

QProcessEnvironment ProgramEnvironment(const QString& home, const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.insert(QStringLiteral("ORVANTA_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ORVANTA_REPORT_ACTIVATION"), QStringLiteral("1"));
    return env;
}

// A runtime folder as the desktop makes it: owned by the user, mode 0700.
bool MakeRuntimeFolder(const QTemporaryDir& dir)
{
    return QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Makes dir this process's runtime folder.
bool UseRuntimeFolder(const QTemporaryDir& dir)
{
    return MakeRuntimeFolder(dir) && qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void secondStartActivatesTheFirst();
    void lockIsHeldUntilReleased();
    void socketIsOwnerOnly();
};

void SingleInstanceTest::secondStartActivatesTheFirst()
{
    test::ProgramFolderFixture home;
    // The effects window opens the old-film clip at start-up.
    QVERIFY(home.CopyFromBuild(QStringLiteral("data")));
    QTemporaryDir runtime;
    QVERIFY(MakeRuntimeFolder(runtime));
    const QString program = test::ProgramFolderFixture::Built(QStringLiteral("orvanta"));
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    const QProcessEnvironment env = ProgramEnvironment(QString::fromStdString(home.Folder()), runtime.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    QVERIFY(first.waitForStarted(kStartTimeoutMs));
    const QString lock = runtime.filePath(QStringLiteral("Brimlock Kelvary.lock"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), kStartTimeoutMs);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    QVERIFY(second.waitForFinished(kStartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());

    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT((heard += first.readAllStandardOutput()).contains("activate\n"), kStartTimeoutMs);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(kStartTimeoutMs);
}

void SingleInstanceTest::lockIsHeldUntilReleased()
{
    QTemporaryDir runtime;
    QVERIFY(UseRuntimeFolder(runtime));
    {
        SingleInstance running(QStringLiteral("Test Instance"));
        QVERIFY(running.Acquire());
        QCOMPARE(running.LockPath(), runtime.filePath(QStringLiteral("Test Instance.lock")));
        QVERIFY(QFile::exists(running.SocketPath()));

        // A request over the socket reaches the running copy.
        QSignalSpy activated(&running, &SingleInstance::activateRequested);
        QLocalSocket socket;
        socket.connectToServer(running.SocketPath());
        QVERIFY(socket.waitForConnected(kStartTimeoutMs));
        socket.write("activate\n");
        QVERIFY(socket.waitForBytesWritten(kStartTimeoutMs));
        QTRY_COMPARE(activated.count(), 1);
        // Other words do nothing: of three lines, the two requests count.
        socket.write("quit\nactivate\n");
        QVERIFY(socket.waitForBytesWritten(kStartTimeoutMs));
        // Both lines arrive in one read, so a third signal would be here now.
        QTRY_VERIFY(activated.count() >= 2);
        QCOMPARE(activated.count(), 2);
    }
    // Released with its owner: the next copy may run.
    SingleInstance next(QStringLiteral("Test Instance"));
    QVERIFY(next.Acquire());
}

void SingleInstanceTest::socketIsOwnerOnly()
{
    QTemporaryDir runtime;
    QVERIFY(UseRuntimeFolder(runtime));
    SingleInstance running(QStringLiteral("Private Instance"));
    QVERIFY(running.Acquire());
    const QFileDevice::Permissions permissions = QFileInfo(running.SocketPath()).permissions();
    QVERIFY(permissions.testFlag(QFileDevice::ReadOwner));
    QVERIFY(!permissions.testFlag(QFileDevice::ReadGroup));
    QVERIFY(!permissions.testFlag(QFileDevice::WriteOther));
}

QTEST_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
