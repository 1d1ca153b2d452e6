// The wait window (Load.gif playing while shown, centred on the main
// window, translucent) and the subtitle wait window (modal, its bar from 0
// to 100, closed by its caller), with the bar's filled width.

#include <QtTest>

#include <QLabel>
#include <QMovie>

#include "info/skin_progress_bar.h"
#include "info/subtitle_wait_window.h"
#include "info/wait_window.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

using namespace orvanta;

class WaitWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void waitWindowPlaysWhileShown();
    void waitWindowCentresOnItsOwner();
    void subtitleWaitRunsUntilFinished();
    void filledWidth_data();
    void filledWidth();

private:
    test::ProgramFolderFixture home_;
};

void WaitWindowsTest::initTestCase()
{
    // Runs before the test slots, so the picture is in place when a TForm_wait is built. If the
    // copy fails, Qt Test does not run the tests.
    QVERIFY(home_.CopyFromBuild(QStringLiteral("Load.gif")));
}

void WaitWindowsTest::waitWindowPlaysWhileShown()
{
    TForm_wait wait;
    QCOMPARE(wait.size(), QSize(180, 108));
    QVERIFY(wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(wait.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(wait.windowOpacity(), 230.0 / 255.0);
    QVERIFY(!wait.CloseBox()->isVisible());
    QVERIFY(wait.Movie()->isValid());
    QVERIFY(wait.Movie()->frameCount() > 1);
    // Centred across the window: (180 - 48) / 2 = 66.
    QCOMPARE(wait.Image1->geometry(), QRect(66, 14, 48, 48));

    QCOMPARE(wait.Movie()->state(), QMovie::NotRunning);
    wait.show();
    QCOMPARE(wait.Movie()->state(), QMovie::Running);
    // QTRY_VERIFY keeps the event loop turning until the frame changes or its time runs out. It
    // asks for a different frame, not a higher one, because a looping movie starts again at 0.
    const int first = wait.Movie()->currentFrameNumber();
    QTRY_VERIFY(wait.Movie()->currentFrameNumber() != first);  // it moves
    wait.hide();
    QCOMPARE(wait.Movie()->state(), QMovie::NotRunning);
}

void WaitWindowsTest::waitWindowCentresOnItsOwner()
{
    QWidget owner;
    owner.setGeometry(100, 80, 1000, 650);
    // The owner is shown first, so that its frame geometry is settled before the wait window is
    // placed by it.
    owner.show();
    TForm_wait wait(&owner);
    wait.show();
    QCOMPARE(wait.frameGeometry().center(), owner.frameGeometry().center());
}

void WaitWindowsTest::subtitleWaitRunsUntilFinished()
{
    TForm_sub_wait window;
    QCOMPARE(window.size(), QSize(358, 85));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.Label1->Caption(), QStringLiteral("Load subtitles will takes about 15 seconds."));
    // A wrong range and a stale value are set on purpose, to prove that RunModal starts again from
    // 0 to 100 at 0.
    window.ProgressBar1->setRange(0, 10);
    window.SetProgress(7);  // left over from an earlier showing

    QList<int> seen;
    // RunModal blocks until Finish, so these steps are queued beforehand and run inside its event
    // loop. They only collect values, which are compared once it has returned.
    QTimer::singleShot(0, &window, [&] {
        seen << window.ProgressBar1->minimum() << window.ProgressBar1->maximum() << window.ProgressBar1->value();
        window.reject();  // Escape does not end an extraction
        window.SetProgress(40);
        seen << window.ProgressBar1->value() << int(window.isVisible());
        window.Finish();
    });
    QCOMPARE(window.RunModal(), int(QDialog::Accepted));
    // In order: minimum, maximum and value at the start, the value after SetProgress(40), and 1
    // for still visible after reject.
    QCOMPARE(seen, (QList<int>{0, 100, 0, 40, 1}));
}

void WaitWindowsTest::filledWidth_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::newRow("nothing yet") << 0 << 0;
    // By proportion 1 percent of 326 is about 3 pixels; the expected width is 12, the least that a
    // started bar shows. At 50 percent the proportion holds: 163.
    QTest::newRow("first percent keeps the caps") << 1 << 12;
    QTest::newRow("half") << 50 << 163;
    QTest::newRow("done") << 100 << 326;
    QTest::newRow("beyond is done") << 250 << 326;
}

void WaitWindowsTest::filledWidth()
{
    QFETCH(int, value);
    QFETCH(int, width);
    SkinProgressBar bar;
    bar.resize(326, 12);
    bar.setRange(0, 100);
    bar.setValue(value);
    QCOMPARE(bar.FilledWidth(), width);
}

QTEST_MAIN(WaitWindowsTest)
#include "test_wait_windows.moc"
