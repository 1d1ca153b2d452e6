// What the windows look like with the shipped pictures: the main window,
// the message box in each mode, the wait and subtitle wait windows are
// drawn from their pictures with the controls where the pictures expect
// them. With ORVANTA_SHOT_DIR set, each window is also saved there as a
// PNG (run under xvfb-run with QT_QPA_PLATFORM=xcb to see the outline too).

#include <QtTest>

#include <QLabel>
#include <QMovie>
#include <QScreen>

#include "mainwindow/information_menu.h"
#include "info/skin_progress_bar.h"
#include "info/subtitle_wait_window.h"
#include "info/tips_window.h"
#include "info/wait_window.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"

using namespace orvanta;

namespace {

// Saves the window, and the whole screen when on a real display.
void Keep(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVANTA_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window.screen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral("_screen.png"));
}

// A pixel of frame 0 of a button strip, left of the middle where no
// caption or glyph lies.
constexpr QPoint kBesideCaption(6, 12);

// On the right end of a message box button: beyond the notice's OK, which
// covers the left part of Cancel's place.
constexpr QPoint kRightEnd(74, 12);

QRgb StripPixel(const QString& picture, QPoint at = kBesideCaption)
{
    return ProgramPicture(QStringLiteral("skins/") + picture).pixel(at);
}

QRgb Shown(QWidget& window, QPoint at)
{
    return test::PixelOf(window, at).rgb();
}

}  // namespace

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void messageBox_data();
    void messageBox();
    void waitWindow();
    void subtitleWait();

private:
    test::ProgramFolderFixture home_;
};

void WindowLookTest::initTestCase()
{
    for (const char* name : {"skins", "Load.gif"})
        QVERIFY2(home_.CopyFromBuild(QLatin1String(name)), name);
}

void WindowLookTest::mainWindow()
{
    test::MainWindowFixture fixture;
    fixture.today = [] { return std::string("2010-02-02"); };
    const std::unique_ptr<TKelvary> made = fixture.Make();
    TKelvary& window = *made;
    QVERIFY(window.FormCreate());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage background = ProgramPicture(QStringLiteral("skins/main_bg.png"));
    QCOMPARE(background.size(), QSize(1000, 650));
    // Background where no control is; each frame button shows its strip.
    QCOMPARE(Shown(window, QPoint(400, 30)), background.pixel(400, 30));
    QCOMPARE(Shown(window, window.Close_button->pos() + kBesideCaption), StripPixel(QStringLiteral("btn_close.png")));
    QCOMPARE(Shown(window, window.Menu_button->pos() + kBesideCaption), StripPixel(QStringLiteral("btn_menu.png")));
    // The output folder box sits inside the field frame of the picture.
    QCOMPARE(Shown(window, QPoint(470, 620)), qRgb(255, 255, 255));
    Keep(window, QStringLiteral("main_window"));

    // The information menu: white, its icons drawn.
    window.Menu_buttonClick();
    QTRY_VERIFY(window.Info_menu->isVisible());
    QCOMPARE(Shown(*window.Info_menu, QPoint(window.Info_menu->width() - 8, 12)), qRgb(255, 255, 255));
    for (const QAction* action : window.Info_menu->actions())
        QVERIFY(action->isSeparator() || !action->icon().isNull());
    Keep(window, QStringLiteral("main_window_menu"));
    window.Info_menu->close();
}

void WindowLookTest::messageBox_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("notice") << kTipsNotice << "Initialization failed, please reinstall! Code=003";
    QTest::newRow("question") << kTipsQuestion << "1 task has been finished.\rDo you want to open output folder?";
    QTest::newRow("question with delete") << kTipsQuestionWithDelete << "Remove the task from the list?";
}

void WindowLookTest::messageBox()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    TForm_Tips box;
    QList<QRgb> okAndCancel;
    QRgb background = 0;
    QTimer::singleShot(0, &box, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint cancel = QPoint(306, 172) + kRightEnd;
        okAndCancel << Shown(box, box.OK_button->pos() + kBesideCaption) << Shown(box, cancel);
        background = box.Background().pixel(cancel);
        Keep(box, QStringLiteral("message_box_%1").arg(mode));
        box.done(kTipsDeclined);
    });
    box.Show(text.toStdString(), mode);
    QCOMPARE(okAndCancel.size(), 2);
    QCOMPARE(okAndCancel[0], StripPixel(QStringLiteral("btn_ok.png")));
    if (mode == kTipsNotice)
        QCOMPARE(okAndCancel[1], background);  // no Cancel button
    else
        QCOMPARE(okAndCancel[1], StripPixel(QStringLiteral("btn_cancel.png"), kRightEnd));
}

void WindowLookTest::waitWindow()
{
    TForm_wait wait;
    wait.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wait));
    wait.Movie()->setPaused(true);
    const QImage frame = wait.Movie()->currentImage();
    QVERIFY(!frame.isNull());
    const QPoint inFrame(24, 4);  // on the spinner's ring
    QCOMPARE(Shown(wait, QPoint(66, 14) + inFrame), frame.pixel(inFrame));
    Keep(wait, QStringLiteral("wait_window"));
}

void WindowLookTest::subtitleWait()
{
    TForm_sub_wait window;
    QTimer::singleShot(0, &window, [&] {
        window.SetProgress(45);
        Keep(window, QStringLiteral("subtitle_wait"));
        window.Finish();
    });
    window.RunModal();
    QCOMPARE(window.ProgressBar1->geometry(), QRect(16, 58, 326, 12));
}

QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
