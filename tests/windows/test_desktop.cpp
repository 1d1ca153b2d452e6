// The desktop side: which addresses go to the web browser, the file
// dialog's type list, the SDL checks of the start-up, and the completion
// sound playing without holding up the caller (SDL's dummy audio driver,
// nothing is heard). No browser, file manager or power action is started.

#include <QtTest>

#include <QSignalSpy>

#include "platform/qt/desktop_shell.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/sdl_runtime.h"
#include "platform/qt/sound_player.h"
#include "tests/windows/program_folder_fixture.h"

using namespace orvanta;

namespace {
constexpr int kSoundTimeoutMs = 20000;
}

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void webAddresses_data();
    void webAddresses();
    void shellRefusesOtherAddresses();
    void filterText_data();
    void filterText();
    void sdlChecksPass();
    void soundPlaysWithoutWaiting();
    void soundRefusesWhatIsNoWave();
};

void DesktopTest::webAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("web");
    QTest::newRow("https") << "https://www.orvanta.example/" << true;
    QTest::newRow("http with path") << "http://example.org/a?b=c" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("mailto") << "mailto:support@orvanta.example" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "www.example.org" << false;
    QTest::newRow("no host") << "http://" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("program") << "/usr/bin/xterm" << false;
}

void DesktopTest::webAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, web);
    QCOMPARE(IsWebAddress(url.toStdString()), web);
}

void DesktopTest::shellRefusesOtherAddresses()
{
    DesktopShell shell;
    QVERIFY(!shell.OpenUrl("file:///etc/passwd"));
    QVERIFY(!shell.OpenUrl("ftp://example.org/"));
    QVERIFY(!shell.OpenFolder(""));
    QVERIFY(!shell.OpenMail(""));
}

void DesktopTest::filterText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("text");
    QTest::newRow("one pattern") << "Wave File *.wav" << "*.wav" << "Wave File *.wav (*.wav)";
    QTest::newRow("several") << "Video files" << "*.mp4;*.mkv" << "Video files (*.mp4 *.mkv)";
}

void DesktopTest::filterText()
{
    QFETCH(QString, name);
    QFETCH(QString, patterns);
    QFETCH(QString, text);
    QCOMPARE(QtFilterText({name.toStdString(), patterns.toStdString()}), text);
}

void DesktopTest::sdlChecksPass()
{
    std::string error;
    QVERIFY2(CheckSdlLibrary(error), error.c_str());
    QVERIFY2(CheckSdlAudio(error), error.c_str());
}

void DesktopTest::soundPlaysWithoutWaiting()
{
    // The shipped chime: 0.65 s, played in real time by the dummy driver.
    const QString wave = test::ProgramFolderFixture::Built(QStringLiteral("Complete.wav"));
    QVERIFY2(QFile::exists(wave), qPrintable(wave));
    SoundPlayer player;
    QSignalSpy finished(&player, &SoundPlayer::finished);
    QVERIFY(player.Play(wave.toStdString()));
    QVERIFY(player.Playing());  // Play came back while the sound still plays
    QVERIFY(finished.wait(kSoundTimeoutMs));
    QVERIFY(!player.Playing());
    // And once more: the device opens again.
    QVERIFY(player.Play(wave.toStdString()));
    player.Stop();
    QVERIFY(!player.Playing());
}

void DesktopTest::soundRefusesWhatIsNoWave()
{
    test::ProgramFolderFixture home;
    home.Write(QStringLiteral("noise.wav"), QByteArray(4096, 'x'));
    SoundPlayer player;
    QVERIFY(!player.Play(home.Path(QStringLiteral("noise.wav")).toStdString()));
    QVERIFY(!player.Play(home.Path(QStringLiteral("missing.wav")).toStdString()));
    QVERIFY(!player.Playing());
}

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
