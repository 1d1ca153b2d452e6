// The closing sequence: the merge folder is emptied of its files (folders,
// read-only files and special entries stay), the engine is stopped and the
// tasks are disposed, once, when the main window goes.

#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>

#include "core/merge_folder.h"
#include "engine/ff_encoder.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"

using namespace orvanta;

namespace {

// Fills MergeVideo/ with one entry of each kind; returns the folder.
QString FillMergeFolder(const test::ProgramFolderFixture& home)
{
    home.Write(QStringLiteral("MergeVideo/part0.mp4"), "part");
    home.Write(QStringLiteral("MergeVideo/silent.wav"), "wave");
    home.Write(QStringLiteral("MergeVideo/readonly.mp4"), "kept");
    QFile::setPermissions(home.Path(QStringLiteral("MergeVideo/readonly.mp4")), QFile::ReadOwner | QFile::ReadUser);
    home.Write(QStringLiteral("MergeVideo/sub/inner.mp4"), "in a folder");
    QFile::link(home.Path(QStringLiteral("MergeVideo/sub")), home.Path(QStringLiteral("MergeVideo/link")));
    return home.Path(QStringLiteral("MergeVideo"));
}

QStringList Entries(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    return entries;
}

}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT

private slots:
    void mergeFolderKeepsFoldersAndReadOnlyFiles();
    void specialEntriesAreKept();
    void missingFolderIsNoError();
    void closingWindowEmptiesTheMergeFolder();
};

void ClosingTest::mergeFolderKeepsFoldersAndReadOnlyFiles()
{
    test::ProgramFolderFixture home;
    const QString folder = FillMergeFolder(home);
    QCOMPARE(MergeFolder(home.Folder()), home.Folder() + "MergeVideo/");
    QCOMPARE(EmptyMergeFolder(MergeFolder(home.Folder())), 3);  // two files and the link
    QCOMPARE(Entries(folder), (QStringList{"readonly.mp4", "sub"}));
    QVERIFY(QFile::exists(folder + QStringLiteral("/sub/inner.mp4")));  // folders are not entered
}

void ClosingTest::specialEntriesAreKept()
{
    test::ProgramFolderFixture home;
    QDir().mkpath(home.Path(QStringLiteral("MergeVideo")));
    const QByteArray path = home.Path(QStringLiteral("MergeVideo/socket")).toUtf8();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(EmptyMergeFolder(MergeFolder(home.Folder())), 0);
    QCOMPARE(Entries(home.Path(QStringLiteral("MergeVideo"))), QStringList{"socket"});
    ::close(fd);
}

void ClosingTest::missingFolderIsNoError()
{
    test::ProgramFolderFixture home;
    QCOMPARE(EmptyMergeFolder(MergeFolder(home.Folder())), 0);
}

void ClosingTest::closingWindowEmptiesTheMergeFolder()
{
    test::ProgramFolderFixture home;
    test::MainWindowFixture fixture;
    std::unique_ptr<TKelvary> window = fixture.Make();
    QVERIFY(window->FormCreate());
    window->Tasks().Add(NewTask());
    window->Tasks().Add(NewTask());
    window->Tasks().CurrentTask = 1;
    // Files made while the program runs go at its end.
    const QString folder = FillMergeFolder(home);

    window->FormDestroy();
    QCOMPARE(Entries(folder), (QStringList{"readonly.mp4", "sub"}));
    QCOMPARE(window->Tasks().Count(), 0);
    QCOMPARE(window->Tasks().CurrentTask, -1);
    QVERIFY(!window->Encoder().Working());

    // Once only: what comes later stays until the next end.
    home.Write(QStringLiteral("MergeVideo/later.mp4"), "later");
    window.reset();
    QVERIFY(QFile::exists(folder + QStringLiteral("/later.mp4")));
}

QTEST_MAIN(ClosingTest)
#include "test_closing.moc"
