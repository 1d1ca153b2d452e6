// The splash: the fade's opacity steps, the hold and the mouse rules as
// plain logic, then the window that runs them.

#include <QtTest>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

#include "info/splash_fade.h"
#include "info/splash_window.h"
#include "tests/widgets/widget_test_helpers.h"

using namespace orvanta;

// Qt needs this to carry the enum in a data table's column and fetch it back, as mouseRules does.
// It stands outside any namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(SplashFade::Phase)

namespace {

// Every opacity drawn by fade ticks until the fade timer stops.
std::vector<int> RunFade(SplashFade& fade)
{
    // Ticks that return kNoDraw change state without drawing, so they are left out and the result
    // can be compared with plain Steps. The guard ends the loop after 1000 ticks, so a fade that
    // never stops fails a comparison instead of hanging the test.
    std::vector<int> drawn;
    for (int guard = 0; fade.FadeTimerOn() && guard < 1000; ++guard) {
        const int opacity = fade.FadeTick();
        if (opacity != SplashFade::kNoDraw)
            drawn.push_back(opacity);
    }
    return drawn;
}

// The expected opacities from one end to the other, both included when the step lands on them. A
// negative step counts down: 255, 5, -10 gives 255, 245 and so on to 5. step must not be 0.
std::vector<int> Steps(int from, int to, int step)
{
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(v);
    return values;
}

// Filled by initTestCase before a test can build a window; DropOpacityWarnings calls it without a
// null check.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot fade a window and says so at every step.
void DropOpacityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only this one message is swallowed. Everything else goes on to the earlier handler, so real
    // warnings still show up in the test log.
    if (!message.contains(QLatin1String("does not support setting window opacity")))
        previousHandler(type, context, message);
}

}  // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the test
// named before the suffix, which then runs once per row.
class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(DropOpacityWarnings); }
    void fadesInHoldsAndFadesOut();
    void drawnOpacityClamps_data();
    void drawnOpacityClamps();
    void mouseRules_data();
    void mouseRules();
    void windowRunsTheFadeToItsEnd_data();
    void windowRunsTheFadeToItsEnd();
    void windowClickDuringFadeInShowsThePicture();
    void windowIsTranslucentAndBorderless();
};

// Walks SplashFade through all its phases by calling the ticks directly, so no real time passes
// and the sequence of opacities is exact.
void SplashTest::fadesInHoldsAndFadesOut()
{
    SplashFade fade;
    fade.Start();
    QCOMPARE(fade.CurrentPhase(), SplashFade::Phase::FadingIn);
    QVERIFY(fade.FadeTimerOn());
    QVERIFY(!fade.HoldTimerOn());

    const std::vector<int> in = RunFade(fade);
    // 18 values from 0 to 255 mean a step of 15, since 17 x 15 = 255. The tick after them draws
    // nothing and starts the hold, which is why RunFade ends here with the phase already Holding.
    QCOMPARE(in.size(), size_t{18});
    QCOMPARE(in, Steps(0, 255, SplashFade::kStepIn));
    QCOMPARE(fade.CurrentPhase(), SplashFade::Phase::Holding);
    QCOMPARE(fade.Opacity(), 255);
    QVERIFY(fade.HoldTimerOn());

    fade.HoldTick();
    QCOMPARE(fade.CurrentPhase(), SplashFade::Phase::FadingOut);
    QVERIFY(!fade.HoldTimerOn());
    const std::vector<int> out = RunFade(fade);
    // 26 values from 255 down to 5 mean a step of 10. The fade-out draws 255 once more before it
    // drops, and ends at 5, as the next value would be below zero.
    QCOMPARE(out.size(), size_t{26});
    QCOMPARE(out, Steps(255, 5, -SplashFade::kStepOut));
    QVERIFY(fade.Closed());
    QCOMPARE(fade.CurrentPhase(), SplashFade::Phase::Closed);
    QCOMPARE(SplashFade::kTickMs, 30);
    QCOMPARE(SplashFade::kHoldMs, 2000);
}

void SplashTest::drawnOpacityClamps_data()
{
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("drawn");
    // An opacity below zero is expected to come out as full, not as 0; zero itself stays zero.
    QTest::newRow("below zero") << -5 << 255;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("middle") << 128 << 128;
    QTest::newRow("full") << 255 << 255;
    QTest::newRow("past full") << 270 << 255;
}

void SplashTest::drawnOpacityClamps()
{
    QFETCH(int, opacity);
    QFETCH(int, drawn);
    QCOMPARE(SplashFade::Drawn(opacity), drawn);
}

void SplashTest::mouseRules_data()
{
    // 4 ticks have drawn 0, 15, 30 and 45, so the fade-in is still under way. 19 ticks are the 18
    // draws plus the one that starts the hold.
    QTest::addColumn<int>("ticksIn");   // fade ticks before the mouse
    QTest::addColumn<bool>("held");     // hold timer fired first (fading out)
    QTest::addColumn<QString>("mouse");  // "press", "release" or "click"
    QTest::addColumn<SplashFade::Phase>("phase");
    QTest::addColumn<int>("drawnNow");
    using P = SplashFade::Phase;
    constexpr int none = SplashFade::kNoDraw;
    QTest::newRow("press while fading in") << 4 << false << "press" << P::Holding << 255;
    QTest::newRow("release while fading in") << 4 << false << "release" << P::Holding << 255;
    // The press alone already jumps to the hold. The release that follows must leave it there, or
    // a single click would both show the picture and dismiss it.
    QTest::newRow("click while fading in holds") << 4 << false << "click" << P::Holding << 255;
    QTest::newRow("press while holding") << 19 << false << "press" << P::FadingOut << none;
    // Only a press ends the hold. This lets the button come up again after a press that cut the
    // fade-in short.
    QTest::newRow("release while holding") << 19 << false << "release" << P::Holding << none;
    QTest::newRow("click while holding") << 19 << false << "click" << P::FadingOut << none;
    QTest::newRow("press while fading out") << 19 << true << "press" << P::FadingOut << none;
}

void SplashTest::mouseRules()
{
    QFETCH(int, ticksIn);
    QFETCH(bool, held);
    QFETCH(QString, mouse);
    QFETCH(SplashFade::Phase, phase);
    QFETCH(int, drawnNow);
    SplashFade fade;
    fade.Start();
    for (int i = 0; i < ticksIn; ++i)
        fade.FadeTick();
    // The hold tick turns the phase to FadingOut, and one fade tick more puts the mouse event
    // inside a running fade-out rather than at its very start.
    if (held) {
        fade.HoldTick();
        fade.FadeTick();
    }
    // Taken before the mouse acts, to show below that a press during the fade-out leaves the
    // opacity where it was.
    const int before = fade.Opacity();
    int drawn = SplashFade::kNoDraw;
    if (mouse != QLatin1String("release"))
        drawn = fade.Press();
    if (mouse != QLatin1String("press")) {
        // In a click the press comes first, and its opacity is kept if it drew one; the release
        // counts only when the press drew nothing. For a click after 4 ticks the press gives 255.
        const int released = fade.Release();
        if (drawn == SplashFade::kNoDraw)
            drawn = released;
    }
    QCOMPARE(fade.CurrentPhase(), phase);
    QCOMPARE(drawn, drawnNow);
    if (phase == SplashFade::Phase::Holding)
        QCOMPARE(fade.Opacity(), 255);
    if (held)
        QCOMPARE(fade.Opacity(), before);
    // Whatever the mouse did, one timer runs.
    QVERIFY(fade.FadeTimerOn() != fade.HoldTimerOn());
}

void SplashTest::windowRunsTheFadeToItsEnd_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("picture") << true;
    QTest::newRow("missing picture") << false;
}

// Drives the real window by calling its timer handlers by hand. No event loop runs between the
// calls, so timer events cannot add ticks and the counts stay exact.
void SplashTest::windowRunsTheFadeToItsEnd()
{
    QFETCH(bool, withPicture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("App_date.dat"));
    if (withPicture) {
        QImage picture(120, 80, QImage::Format_ARGB32);
        picture.fill(QColor(30, 90, 200, 128));
        // The format is named because the suffix .dat does not tell Qt which one to write.
        QVERIFY(picture.save(path, "PNG"));
    }
    TLOGO_FLASH splash(path, nullptr);
    QCOMPARE(splash.HasPicture(), withPicture);
    if (withPicture)
        QCOMPARE(splash.size(), QSize(120, 80));
    splash.show();
    QCOMPARE(splash.Fade().CurrentPhase(), SplashFade::Phase::FadingIn);
    // The wait cursor is set for the whole application, so the end of this test checks that it was
    // taken back as well.
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    int ticks = 0;
    for (; splash.Fade().FadeTimerOn() && ticks < 100; ++ticks) {
        splash.FadeTimerTimer();
        // ShownOpacity counts from 0 to 255 and Qt's window opacity from 0 to 1: a shown 51 is
        // 0.2.
        QCOMPARE(splash.windowOpacity(), splash.ShownOpacity() / 255.0);
    }
    QCOMPARE(ticks, 19);  // 18 draws and the step that starts the hold
    QCOMPARE(splash.Fade().CurrentPhase(), SplashFade::Phase::Holding);
    QCOMPARE(splash.windowOpacity(), 1.0);
    splash.HoldTimerTimer();
    for (ticks = 0; splash.isVisible() && ticks < 100; ++ticks)
        splash.FadeTimerTimer();
    // One tick per draw from 255 down to 5. The tick that draws 5 also closes the window, unlike
    // the fade-in, which needs a 19th tick to move on.
    QCOMPARE(ticks, 26);
    QVERIFY(!splash.isVisible());
    QCOMPARE(splash.result(), int(QDialog::Accepted));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void SplashTest::windowClickDuringFadeInShowsThePicture()
{
    TLOGO_FLASH splash(QStringLiteral("/nonexistent/App_date.dat"), nullptr);
    splash.show();
    // Two ticks draw 0 and 15, so the window stands at 15 / 255, about 0.06, when the mouse comes.
    splash.FadeTimerTimer();
    splash.FadeTimerTimer();
    QVERIFY(splash.windowOpacity() < 0.5);
    test::Press(splash, {0, 0});
    QCOMPARE(splash.windowOpacity(), 1.0);
    test::Release(splash, {0, 0});
    QCOMPARE(splash.Fade().CurrentPhase(), SplashFade::Phase::Holding);
    // A second click during the hold starts the fade-out at once.
    test::Press(splash, {0, 0});
    test::Release(splash, {0, 0});
    QCOMPARE(splash.Fade().CurrentPhase(), SplashFade::Phase::FadingOut);
    // The first tick of the fade-out shows 255 again and only the second goes down by 10, so both
    // are checked.
    splash.FadeTimerTimer();
    QCOMPARE(splash.ShownOpacity(), 255);
    splash.FadeTimerTimer();
    QCOMPARE(splash.ShownOpacity(), 245);
    // The fade-out is only two ticks in, so the dialog is ended by hand instead of being ticked to
    // its close.
    splash.reject();
}

void SplashTest::windowIsTranslucentAndBorderless()
{
    TLOGO_FLASH splash(QStringLiteral("/nonexistent/App_date.dat"), nullptr);
    QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.objectName(), QStringLiteral("LOGO_FLASH"));
    QVERIFY(splash.PicturePath().endsWith(QStringLiteral("App_date.dat")));
    // Without a path the window picks its own; the slash in the check makes sure that a folder
    // stands before the file name.
    TLOGO_FLASH fromFolder;
    QVERIFY(fromFolder.PicturePath().endsWith(QStringLiteral("/App_date.dat")));
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// after it.
QTEST_MAIN(SplashTest)
#include "test_splash.moc"
