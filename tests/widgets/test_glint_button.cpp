// The image button and its toggle variant: sizing from the strip, the hover
// fade, press and release frames, the disabled frame, the caption, and the
// toggle's Down state.

#include <QtTest>

#include <QFontMetrics>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/fade_blender.h"
#include "widgets/glint_button.h"
#include "widgets/glint_toggle_button.h"

using namespace orvanta;
using test::kButtonColors;

namespace {

// A pixel away from the caption.
const QPoint kProbe(2, 36);

// Identifies the frame by the colour really painted, while ShownFrame() reports what the button
// believes it shows. The tests compare both where they could differ.
int PaintedFrame(QWidget& button)
{
    return test::FrameIndexOf(test::PixelOf(button, kProbe));
}

// The colour expected in the middle of a fade, made channel by channel with the same rounding as
// the button's own blend.
QColor BlendOfNormalAndHover(int level)
{
    const QColor n = kButtonColors[0];
    const QColor h = kButtonColors[1];
    return {BlendChannel(n.red(), h.red(), level), BlendChannel(n.green(), h.green(), level),
            BlendChannel(n.blue(), h.blue(), level)};
}

}  // namespace

// The tests that count levels call FadeTick() themselves, so the numbers are exact and do not
// depend on time. fadeRunsOnItsTimer is the one that waits for the button's timer. Frames are
// numbered 0 normal, 1 hover, 2 pressed and 3 disabled.
class GlintButtonTest : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsStrip_data();
    void sizeFollowsStrip();
    void fadeInReachesHoverFrame();
    void leavingHalfwayFadesBackFromLevelReached();
    void fadeRunsOnItsTimer();
    void withoutAniHoverSwitchesAtOnce();
    void pressAndRelease_data();
    void pressAndRelease();
    void pressStopsAFade();
    void disabledShowsFrame3();
    void captionPlacedAndColoured_data();
    void captionPlacedAndColoured();

    void toggleFlipsDownBeforeClicked();
    void toggleHoverOnlyWhileUp();
    void toggleDownSetByCode();
};

void GlintButtonTest::sizeFollowsStrip_data()
{
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("stripHeight");
    QTest::addColumn<QSize>("size");
    // A strip holds four frames side by side, so the width is divided by 4 and rounded down: 102
    // gives 25, with two columns left over. A width of 0 stands for no picture, and the button
    // keeps its starting size.
    QTest::newRow("320 wide strip") << 320 << 40 << QSize(80, 40);
    QTest::newRow("width not a multiple of 4") << 102 << 30 << QSize(25, 30);
    QTest::newRow("no picture") << 0 << 0 << QSize(105, 105);
}

void GlintButtonTest::sizeFollowsStrip()
{
    QFETCH(int, stripWidth);
    QFETCH(int, stripHeight);
    QFETCH(QSize, size);
    TGlintButton button;
    TGlintButton_trun toggle;
    // The size before any picture is set, which the last row expects to stay.
    QCOMPARE(button.size(), QSize(105, 105));
    if (stripWidth > 0) {
        QImage strip(stripWidth, stripHeight, QImage::Format_RGB32);
        strip.fill(Qt::gray);
        button.setPicture(strip);
        toggle.setPicture(strip);
        // The fade is on without a call to setAni().
        QVERIFY(button.Ani());
    }
    QCOMPARE(button.size(), size);
    QCOMPARE(button.sizeHint(), size);
    QCOMPARE(toggle.size(), size);
}

void GlintButtonTest::fadeInReachesHoverFrame()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    QSignalSpy entered(&button, &TGlintButton::mouseEntered);
    QCOMPARE(PaintedFrame(button), 0);

    test::SendEnter(button);
    QCOMPARE(entered.count(), 1);
    QVERIFY(button.IsFading());
    // Each tick paints the current level and then raises it by 10, so the painted level is one
    // step behind FadeLevel(): after the first tick 0 is on screen and the level is 10.
    for (int tick = 0; tick < 25; ++tick) {
        button.FadeTick();
        QCOMPARE(button.FadeLevel(), (tick + 1) * 10);
        QCOMPARE(button.ShownFrame(), -1);
        QCOMPARE(test::PixelOf(button, kProbe).rgb(), BlendOfNormalAndHover(tick * 10).rgb());
    }
    // The 26th tick would go from 250 to 260, past the range, so it ends the fade on the hover
    // frame itself.
    button.FadeTick();
    QCOMPARE(button.FadeLevel(), 255);
    QVERIFY(!button.IsFading());
    QCOMPARE(button.ShownFrame(), 1);
    QCOMPARE(PaintedFrame(button), 1);
}

void GlintButtonTest::leavingHalfwayFadesBackFromLevelReached()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    QSignalSpy left(&button, &TGlintButton::mouseLeft);
    test::SendEnter(button);
    for (int tick = 0; tick < 13; ++tick)
        button.FadeTick();
    QCOMPARE(button.FadeLevel(), 130);

    test::SendLeave(button);
    QCOMPARE(left.count(), 1);
    // The first tick after leaving paints 130, the level that was reached but not yet painted, and
    // then goes down to 120.
    button.FadeTick();
    QCOMPARE(test::PixelOf(button, kProbe).rgb(), BlendOfNormalAndHover(130).rgb());
    QCOMPARE(button.FadeLevel(), 120);
    int ticks = 1;
    // The limit of 100 keeps a fade that never ends from hanging the test.
    while (button.IsFading() && ticks < 100) {
        button.FadeTick();
        ++ticks;
    }
    // The tick above is counted too. Thirteen ticks bring 130 down to 0, and the 14th leaves the
    // range and shows the normal frame.
    QCOMPARE(ticks, 14);
    QCOMPARE(button.FadeLevel(), 0);
    QCOMPARE(PaintedFrame(button), 0);
}

void GlintButtonTest::fadeRunsOnItsTimer()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    test::SendEnter(button);
    // Runs the event loop until the comparison holds or the time is up, which lets the timer do
    // the ticks.
    QTRY_COMPARE(button.ShownFrame(), 1);
    QVERIFY(!button.IsFading());
    test::SendLeave(button);
    QTRY_COMPARE(button.ShownFrame(), 0);
    QCOMPARE(PaintedFrame(button), 0);
}

void GlintButtonTest::withoutAniHoverSwitchesAtOnce()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    // With the fade off, entering and leaving switch between frames 1 and 0 at once. Both signals
    // must still be sent.
    button.setAni(false);
    QSignalSpy entered(&button, &TGlintButton::mouseEntered);
    QSignalSpy left(&button, &TGlintButton::mouseLeft);
    test::SendEnter(button);
    QVERIFY(!button.IsFading());
    QCOMPARE(PaintedFrame(button), 1);
    test::SendLeave(button);
    QCOMPARE(PaintedFrame(button), 0);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void GlintButtonTest::pressAndRelease_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("released over it") << QPoint(40, 20) << 1;
    // The button is 80 wide, so x = 200 lies outside. That release gives no click.
    QTest::newRow("released outside") << QPoint(200, 20) << 0;
}

void GlintButtonTest::pressAndRelease()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    QSignalSpy clicked(&button, &TGlintButton::clicked);
    test::Press(button, {40, 20});
    QCOMPARE(PaintedFrame(button), 2);
    // A press jumps to the full hover level from wherever the level was. This is why a release
    // shows the hover frame at once, even when the pointer was let go outside.
    QCOMPARE(button.FadeLevel(), 255);
    QCOMPARE(clicked.count(), 0);
    test::Release(button, releaseAt);
    QCOMPARE(PaintedFrame(button), 1);
    QCOMPARE(clicked.count(), clicks);
    // The right button neither presses nor clicks.
    test::SendMouse(button, QEvent::MouseButtonPress, {40, 20}, Qt::RightButton, Qt::RightButton);
    QCOMPARE(PaintedFrame(button), 1);
}

void GlintButtonTest::pressStopsAFade()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    test::SendEnter(button);
    button.FadeTick();
    button.FadeTick();
    QVERIFY(button.IsFading());
    test::Press(button, {5, 5});
    QVERIFY(!button.IsFading());
    // A tick after the press has to change nothing; otherwise a late timer event could paint a
    // blend over the pressed frame.
    button.FadeTick();
    QCOMPARE(PaintedFrame(button), 2);
    // Leaving after the release fades out from full hover.
    test::Release(button, {5, 5});
    test::SendLeave(button);
    button.FadeTick();
    // The press had set the level to 255, so the first tick outwards leaves 245 and not a value
    // near the 20 reached before it.
    QCOMPARE(button.FadeLevel(), 245);
}

void GlintButtonTest::disabledShowsFrame3()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(80, 40));
    button.setEnabled(false);
    QCOMPARE(PaintedFrame(button), 3);
    QCOMPARE(button.ShownFrame(), 3);
    // While disabled, entering, pressing and leaving must all leave frame 3 in place and start no
    // fade.
    test::SendEnter(button);
    QVERIFY(!button.IsFading());
    QCOMPARE(PaintedFrame(button), 3);
    test::Press(button, {5, 5});
    QCOMPARE(PaintedFrame(button), 3);
    test::SendLeave(button);
    QCOMPARE(PaintedFrame(button), 3);

    // Disabling in the middle of a fade stops it; enabling shows frame 0.
    button.setEnabled(true);
    QCOMPARE(PaintedFrame(button), 0);
    test::SendEnter(button);
    button.FadeTick();
    button.FadeTick();
    button.setEnabled(false);
    QVERIFY(!button.IsFading());
    button.setEnabled(true);
    QCOMPARE(PaintedFrame(button), 0);
}

void GlintButtonTest::captionPlacedAndColoured_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<QColor>("color");
    QTest::newRow("button in MYTextColor") << false << QColor(250, 250, 0);
    // This colour is the toggle's own: the test sets a text colour on the plain button alone.
    QTest::newRow("toggle in 200,200,200") << true << QColor(200, 200, 200);
}

void GlintButtonTest::captionPlacedAndColoured()
{
    QFETCH(bool, toggle);
    QFETCH(QColor, color);
    TGlintButton plain;
    TGlintButton_trun toggled;
    // The cast gives both branches the common base type, so one reference can stand for either
    // button without a copy.
    GlintButtonBase& button = toggle ? static_cast<GlintButtonBase&>(toggled) : plain;
    plain.setMYTextColor(color);
    button.setPicture(test::MakeStrip(160, 40));
    const QString caption = QStringLiteral("Start");
    button.setMYText(caption);

    QCOMPARE(button.font().pixelSize(), 18);
    QVERIFY(button.font().bold());
    const QFontMetrics metrics(button.font());
    const int textWidth = metrics.horizontalAdvance(caption);
    // The text is centred and then moved 20 pixels to the left. A text 50 wide would start at 80 -
    // 25 - 20 = 35.
    const int left = 160 / 2 - textWidth / 2 - 20;

    const QImage shot = button.grab().toImage();
    // Grows to the box around all pixels that differ from the normal frame's colour, which is the
    // area the caption covers.
    QRect ink;
    bool exact = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.rgb() == kButtonColors[0].rgb())
                continue;
            ink |= QRect(x, y, 1, 1);
            // Smoothed glyph edges mix with the background, so one pixel of the pure text colour
            // is enough to prove the colour.
            exact = exact || pixel.rgb() == color.rgb();
        }
    QVERIFY(exact);
    // A few pixels of play allow for the space a font leaves beside its first letter.
    QVERIFY2(ink.left() >= left - 1 && ink.left() <= left + 4, qPrintable(QString::number(ink.left())));
    QVERIFY(ink.right() <= left + textWidth + 1);
    // The text line starts at y = 9, but the letters begin somewhat lower, depending on the font's
    // ascent.
    QVERIFY(ink.top() >= 9 && ink.top() <= 9 + metrics.ascent() / 2);
    QVERIFY(ink.bottom() < 9 + metrics.height());
}

void GlintButtonTest::toggleFlipsDownBeforeClicked()
{
    TGlintButton_trun toggle;
    toggle.setPicture(test::MakeStrip(80, 40));
    QList<bool> seen;
    // Records the state as a receiver of clicked sees it, which must already be the new one.
    connect(&toggle, &TGlintButton_trun::clicked, [&] { seen.append(toggle.Down()); });

    test::Press(toggle, {10, 10});
    // The flip happens on the press, before any release. A toggle that is down keeps frame 2 after
    // the release too.
    QVERIFY(toggle.Down());
    QCOMPARE(PaintedFrame(toggle), 2);
    test::Release(toggle, {10, 10});
    QCOMPARE(seen, QList<bool>{true});
    QCOMPARE(PaintedFrame(toggle), 2);

    test::Press(toggle, {10, 10});
    QVERIFY(!toggle.Down());
    // Coming up shows the hover frame, not the normal one, because the pointer is still over the
    // button.
    QCOMPARE(PaintedFrame(toggle), 1);
    test::Release(toggle, {10, 10});
    QCOMPARE(seen, (QList<bool>{true, false}));
    QCOMPARE(PaintedFrame(toggle), 1);
}

void GlintButtonTest::toggleHoverOnlyWhileUp()
{
    TGlintButton_trun toggle;
    toggle.setPicture(test::MakeStrip(80, 40));
    QSignalSpy entered(&toggle, &TGlintButton_trun::mouseEntered);
    test::SendEnter(toggle);
    QVERIFY(toggle.IsFading());
    while (toggle.IsFading())
        toggle.FadeTick();
    QCOMPARE(PaintedFrame(toggle), 1);

    toggle.setDown(true);
    test::SendLeave(toggle);
    test::SendEnter(toggle);
    // While down, entering starts no fade and the pressed frame stays, but mouseEntered is still
    // sent, which makes the count 2.
    QVERIFY(!toggle.IsFading());
    QCOMPARE(PaintedFrame(toggle), 2);
    QCOMPARE(entered.count(), 2);

    toggle.setEnabled(false);
    QCOMPARE(PaintedFrame(toggle), 3);
    toggle.setEnabled(true);
    // Down survives being disabled, so enabling goes back to frame 2 and not to frame 0.
    QCOMPARE(PaintedFrame(toggle), 2);
}

void GlintButtonTest::toggleDownSetByCode()
{
    TGlintButton_trun toggle;
    toggle.setPicture(test::MakeStrip(80, 40));
    test::SendEnter(toggle);
    toggle.FadeTick();
    // Set in the middle of a fade, Down has to stop it, or the next tick would paint over the
    // pressed frame.
    toggle.setDown(true);
    QVERIFY(!toggle.IsFading());
    QCOMPARE(PaintedFrame(toggle), 2);
    toggle.setDown(false);
    // Set up by code, the toggle shows the normal frame although no leave event was sent, unlike
    // the hover frame after a press.
    QCOMPARE(PaintedFrame(toggle), 0);
    // A press after the code set it up flips it down again.
    test::Press(toggle, {10, 10});
    QVERIFY(toggle.Down());
}

// As the class with Q_OBJECT is defined in this source file, the moc output has to be included
// after it.
QTEST_MAIN(GlintButtonTest)
#include "test_glint_button.moc"
