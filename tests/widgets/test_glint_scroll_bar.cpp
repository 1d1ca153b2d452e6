// The image scroll bar: layout, thumb size and offset, position rules and
// the changed() signal, arrow and track presses with auto-repeat, thumb
// dragging, and the per-element hover fades.

#include <QtTest>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/glint_scroll_bar.h"

using namespace orvanta;
using Element = TGlintScrollBar::Element;

// Drives a scroll bar with synthetic mouse events and compares its numbers, its changed() signals
// and its painted pixels with worked values. Apart from two tests on a plain bar, each test starts
// from a fresh Bar, whose flat-coloured strips let one grabbed pixel tell which frame an element
// was painted with. Repeats and fades are advanced by calling RepeatTick() and FadeTick()
// directly, so expectations are counted in ticks rather than in elapsed time. The track geometry
// links the tests: position gives the thumb offset, the offset decides which element lies under a
// row, and that element decides what a press does.
Q_DECLARE_METATYPE(TGlintScrollBar::Element)

namespace {

constexpr int kWidth = 16;
constexpr int kArrow = 10;   // BH1
constexpr int kTrack = 300;  // BSPACH
// The column used for both pixel reads and mouse events. Only the row then decides which element
// is meant.
constexpr int kMiddle = kWidth / 2;

// The array index is the frame number: 0 normal, 1 hover, 2 pressed, 3 disabled. All sixteen
// colours of the four sets differ, so a pixel of a neighbouring element gives -1 instead of a
// false match.
const test::FrameColors kUpColors = {QColor(10, 10, 200), QColor(10, 10, 220), QColor(10, 10, 240),
                                     QColor(10, 10, 180)};
const test::FrameColors kDownColors = {QColor(200, 10, 10), QColor(220, 10, 10), QColor(240, 10, 10),
                                       QColor(180, 10, 10)};
const test::FrameColors kTrackColors = {QColor(10, 200, 10), QColor(10, 220, 10), QColor(10, 240, 10),
                                        QColor(10, 180, 10)};
const test::FrameColors kThumbColors = {QColor(200, 200, 10), QColor(220, 220, 10), QColor(240, 240, 10),
                                        QColor(180, 180, 10)};

// A bar of 16 x 320 over ShowHeight 100 and MaxHeight 1000: a 30-pixel
// thumb with 270 pixels of room for a range of 0..900.
struct Bar {
    // The parent owns the bar and deletes it, so the raw pointer needs no delete and stays valid
    // as long as this struct.
    QWidget parent;
    TGlintScrollBar* bar = new TGlintScrollBar(&parent);

    Bar()
    {
        bar->setPicture_Button1(test::MakeStrip(kWidth, kArrow, kUpColors));
        bar->setPicture_Button2(test::MakeStrip(kWidth, kArrow, kDownColors));
        bar->setPicture_Space(test::MakeStrip(kWidth, kTrack, kTrackColors));
        // The source frame is 25 rows high while the thumb is 30. Since the frame is a single
        // colour, each row of the resized thumb still reads as the same frame.
        bar->setPicture_Bar(test::MakeStrip(kWidth, 25, kThumbColors));
        bar->setBH1(kArrow);
        bar->setBSPACH(kTrack);
        // ShowHeight is left at its default of 100, which gives the range 1000 - 100 = 900.
        bar->setMaxHeight(1000);
    }

    // Frames as painted, read from one pixel of each element.
    QImage Shot() const { return bar->grab().toImage(); }
    int Painted(Element element) const
    {
        const QImage shot = Shot();
        switch (element) {
        case Element::UpArrow:
            return test::FrameIndexOf(shot.pixelColor(kMiddle, 2), kUpColors);
        case Element::DownArrow:
            return test::FrameIndexOf(shot.pixelColor(kMiddle, kArrow + kTrack + 5), kDownColors);
        case Element::Thumb:
            // One row below the thumb's top edge. It follows ThumbOffset(), so the reading stays
            // right after the position has moved.
            return test::FrameIndexOf(shot.pixelColor(kMiddle, kArrow + bar->ThumbOffset() + 1), kThumbColors);
        case Element::Track: {
            // A track row away from the thumb.
            const int y = bar->ThumbOffset() > 20 ? kArrow + 2 : kArrow + kTrack - 2;
            return test::FrameIndexOf(shot.pixelColor(kMiddle, y), kTrackColors);
        }
        case Element::None:
            break;
        }
        return -1;
    }
    void FadeToEnd()
    {
        // A full fade of 255 levels at 10 a tick needs 26 ticks. The limit of 100 keeps a fade
        // that does not finish from hanging the run.
        for (int i = 0; i < 100 && bar->IsFading(); ++i)
            bar->FadeTick();
    }
};

}  // namespace

// QTest calls the private slots one by one. A slot ending in _data fills a table, and its partner
// then runs once for each row, so no state passes from row to row.
class GlintScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void layoutFollowsStripsAndHeights();
    void visibleOnlyWhileExtentsDiffer();
    void thumbHeight_data();
    void thumbHeight();
    void positionClamped_data();
    void positionClamped();
    void positionIgnoredWhileRangeEmpty();
    void extentsOutOfOrderIgnored();
    void shrinkingExtentClampsPosition();
    void thumbOffset_data();
    void thumbOffset();

    void press_data();
    void press();
    void autoRepeat_data();
    void autoRepeat();
    void heldTrackPressStopsUnderThumb();
    void dragMapsPixelsToPosition_data();
    void dragMapsPixelsToPosition();

    void hoverFadesElementUnderMouse();
    void hoverWithoutAniSwitchesAtOnce();
    void releaseShowsHoverFrame();
    void disabledShowsFrame3();
};

void GlintScrollBarTest::defaults()
{
    QWidget parent;
    TGlintScrollBar bar(&parent);
    QCOMPARE(bar.size(), QSize(105, 105));
    QCOMPARE(bar.ShowHeight(), 100);
    QCOMPARE(bar.MaxHeight(), 150);
    QCOMPARE(bar.Position(), 0);
    // The default extents 100 and 150 differ, so the bar is not hidden. isHidden() is asked rather
    // than isVisible(), which would be false for any child of a parent that has not been shown.
    QVERIFY(!bar.isHidden());
}

void GlintScrollBarTest::layoutFollowsStripsAndHeights()
{
    Bar b;
    QCOMPARE(b.bar->size(), QSize(kWidth, kTrack + 2 * kArrow));
    b.bar->setBH1(17);
    // BH1 counts twice, once for each arrow: 300 + 2 x 17 = 334.
    QCOMPARE(b.bar->height(), kTrack + 34);
    b.bar->setBSPACH(200);
    QCOMPARE(b.bar->height(), 234);
    // The thumb follows the new track height: 200 x 100 / 1000 = 20.
    QCOMPARE(b.bar->BARH(), 20);
    b.bar->setPicture_Button1(test::MakeStrip(12, 17, kUpColors));
    // The width comes from one frame of the up arrow's strip, here 48 / 4 = 12, although the other
    // strips still have frames 16 wide.
    QCOMPARE(b.bar->width(), 12);
}

void GlintScrollBarTest::visibleOnlyWhileExtentsDiffer()
{
    Bar b;
    QVERIFY(!b.bar->isHidden());
    b.bar->setMaxHeight(100);
    QVERIFY(b.bar->isHidden());
    // A difference of one is enough to bring the bar back. Raising ShowHeight to the same 101 then
    // hides it again, so both setters must update visibility.
    b.bar->setMaxHeight(101);
    QVERIFY(!b.bar->isHidden());
    b.bar->setShowHeight(101);
    QVERIFY(b.bar->isHidden());
}

void GlintScrollBarTest::thumbHeight_data()
{
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("barh");
    QTest::newRow("300 x 100 / 1000") << 100 << 1000 << 30;
    // The plain ratio would be 300 x 100 / 100000 = 0.3 pixels, so the minimum of 20 applies.
    QTest::newRow("never below 20") << 100 << 100000 << 20;
    QTest::newRow("two thirds") << 100 << 150 << 200;
    QTest::newRow("rounded, 42.86") << 100 << 700 << 43;
    QTest::newRow("rounded, 42.25") << 169 << 1200 << 42;
    // Equal extents hide the bar, but grab() renders a hidden widget too, so the thumb can still
    // be counted over the full 300 rows.
    QTest::newRow("all shown") << 500 << 500 << 300;
}

void GlintScrollBarTest::thumbHeight()
{
    QFETCH(int, show);
    QFETCH(int, max);
    QFETCH(int, barh);
    Bar b;
    b.bar->setMaxHeight(max);
    b.bar->setShowHeight(show);
    QCOMPARE(b.bar->BARH(), barh);
    // The thumb is painted at that height.
    const QImage shot = b.Shot();
    int rows = 0;
    // The position is 0 and no mouse has touched the bar, so thumb rows carry frame 0. Each match
    // adds 1, and track rows give -1 and add nothing.
    for (int y = kArrow; y < kArrow + kTrack; ++y)
        rows += test::FrameIndexOf(shot.pixelColor(kMiddle, y), kThumbColors) == 0;
    QCOMPARE(rows, barh);
}

void GlintScrollBarTest::positionClamped_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::newRow("above the range") << 1000 << 250;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("inside") << 120 << 120;
    QTest::newRow("range end") << 250 << 250;
}

void GlintScrollBarTest::positionClamped()
{
    QFETCH(int, value);
    QFETCH(int, position);
    Bar b;
    b.bar->setMaxHeight(350);  // range 0..250
    // Starting at 7 makes each row of the table a real change, including the one clamped to 0.
    // From 0 that row would send no signal.
    b.bar->setPosition(7);
    QSignalSpy changed(b.bar, &TGlintScrollBar::changed);
    b.bar->setPosition(value);
    QCOMPARE(b.bar->Position(), position);
    QCOMPARE(changed.count(), 1);
    // The signal carries the clamped value: setting 1000 reports 250.
    QCOMPARE(changed.at(0).at(0).toInt(), position);
    // Setting the same value again is no change.
    b.bar->setPosition(value);
    // The comparison is made after clamping. A second 1000 becomes 250 again, equals the current
    // position and stays silent.
    QCOMPARE(changed.count(), 1);
}

void GlintScrollBarTest::positionIgnoredWhileRangeEmpty()
{
    Bar b;
    b.bar->setMaxHeight(100);
    QSignalSpy changed(b.bar, &TGlintScrollBar::changed);
    b.bar->setPosition(10);
    QCOMPARE(b.bar->Position(), 0);
    // The offset is worked out by dividing by the range, which is 0 here, so this also covers the
    // case without a usable divisor.
    QCOMPARE(b.bar->ThumbOffset(), 0);
    QCOMPARE(changed.count(), 0);
}

void GlintScrollBarTest::extentsOutOfOrderIgnored()
{
    QWidget parent;
    TGlintScrollBar bar(&parent);
    bar.setShowHeight(200);  // above MaxHeight 150
    // A value out of order is refused as a whole and not clamped: ShowHeight stays at 100 instead
    // of rising to 150.
    QCOMPARE(bar.ShowHeight(), 100);
    bar.setMaxHeight(50);  // below ShowHeight 100
    QCOMPARE(bar.MaxHeight(), 150);
    bar.setShowHeight(-1);
    QCOMPARE(bar.ShowHeight(), 100);
    // MaxHeight has to grow first. ShowHeight 200 is above the old limit of 150 and would be
    // ignored in the other order.
    bar.setMaxHeight(400);
    bar.setShowHeight(200);
    QCOMPARE(bar.MaxHeight(), 400);
    QCOMPARE(bar.ShowHeight(), 200);
}

void GlintScrollBarTest::shrinkingExtentClampsPosition()
{
    Bar b;
    b.bar->setPosition(900);
    QCOMPARE(b.bar->ThumbOffset(), 270);
    QSignalSpy changed(b.bar, &TGlintScrollBar::changed);
    // The old position 900 no longer fits. It becomes 200, the thumb grows to 300 x 100 / 300 =
    // 100, and the 200 pixels of room left put it at offset 200.
    b.bar->setMaxHeight(300);  // range 0..200, thumb 100
    QCOMPARE(b.bar->Position(), 200);
    QCOMPARE(b.bar->BARH(), 100);
    QCOMPARE(b.bar->ThumbOffset(), 200);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 200);
    b.bar->setShowHeight(300);  // all shown: position 0, hidden
    QCOMPARE(b.bar->Position(), 0);
    QVERIFY(b.bar->isHidden());
    // The range has shrunk to 0, so the position falls from 200 to 0 and that change is reported
    // as well.
    QCOMPARE(changed.count(), 2);
    // Growing again keeps the position and says nothing.
    b.bar->setMaxHeight(2000);
    QCOMPARE(changed.count(), 2);
}

void GlintScrollBarTest::thumbOffset_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    // round(270 x position / 900)
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("end") << 900 << 270;
    QTest::newRow("middle") << 450 << 135;
    QTest::newRow("0.3 rounds down") << 1 << 0;
    QTest::newRow("0.6 rounds up") << 2 << 1;
    QTest::newRow("half rounds up") << 5 << 2;  // 1.5
}

void GlintScrollBarTest::thumbOffset()
{
    QFETCH(int, position);
    QFETCH(int, offset);
    Bar b;
    b.bar->setPosition(position);
    QCOMPARE(b.bar->ThumbOffset(), offset);
    QCOMPARE(b.bar->ElementAt({kMiddle, kArrow + offset + 1}), Element::Thumb);
    // This is the first row below the 30-pixel thumb. At offset 270 it is row 310, where the down
    // arrow begins, so no track is left there.
    QCOMPARE(b.bar->ElementAt({kMiddle, kArrow + offset + 30}),
             offset == 270 ? Element::DownArrow : Element::Track);
}

void GlintScrollBarTest::press_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("y");
    // An enum column goes through Qt's meta-type system, which is what the Q_DECLARE_METATYPE
    // above serves.
    QTest::addColumn<Element>("element");
    QTest::addColumn<int>("position");
    // Position 450 puts the thumb on rows 145..174.
    QTest::newRow("up arrow") << 450 << 5 << Element::UpArrow << 448;
    // Row 10 is painted as track, since the arrow picture covers rows 0..9, but the hit test
    // counts y = BH1 as part of the up arrow.
    QTest::newRow("up arrow, y = BH1") << 450 << kArrow << Element::UpArrow << 448;
    QTest::newRow("up arrow, not below 0") << 1 << 5 << Element::UpArrow << 0;
    QTest::newRow("down arrow") << 450 << 315 << Element::DownArrow << 452;
    QTest::newRow("down arrow, first row") << 450 << kArrow + kTrack << Element::DownArrow << 452;
    // An arrow moves by 2, so 899 would become 901 and is held at 900.
    QTest::newRow("down arrow, not above the end") << 899 << 315 << Element::DownArrow << 900;
    QTest::newRow("track above the thumb") << 450 << 50 << Element::Track << 430;
    QTest::newRow("track below the thumb") << 450 << 250 << Element::Track << 470;
    // Position 10: thumb on rows 13..42; position 890: rows 277..306.
    QTest::newRow("track above, not below 0") << 10 << 11 << Element::Track << 0;
    // A track press moves by 20, so 890 would become 910 and is held at 900.
    QTest::newRow("track below, not above the end") << 890 << 308 << Element::Track << 900;
    QTest::newRow("thumb") << 450 << 150 << Element::Thumb << 450;
}

void GlintScrollBarTest::press()
{
    QFETCH(int, start);
    QFETCH(int, y);
    QFETCH(Element, element);
    QFETCH(int, position);
    Bar b;
    b.bar->setPosition(start);
    QCOMPARE(b.bar->ElementAt({kMiddle, y}), element);
    // The spy is attached after the start position is set, so it counts only what the press
    // causes.
    QSignalSpy changed(b.bar, &TGlintScrollBar::changed);
    test::Press(*b.bar, {kMiddle, y});
    QCOMPARE(b.bar->Position(), position);
    QCOMPARE(changed.count(), position == start ? 0 : 1);
    // The pressed frame appears at once, without any FadeTick(). Hovering, by contrast, fades.
    QCOMPARE(b.bar->ShownFrame(element), 2);
    QCOMPARE(b.Painted(element), 2);
    // A press either repeats or drags: arrows and track start the repeat, the thumb starts a drag
    // and leaves the position alone.
    QCOMPARE(b.bar->IsRepeating(), element != Element::Thumb);
    QCOMPARE(b.bar->IsDragging(), element == Element::Thumb);
    for (Element other : {Element::UpArrow, Element::Track, Element::Thumb, Element::DownArrow})
        if (other != element)
            QCOMPARE(b.bar->ShownFrame(other), 0);
}

void GlintScrollBarTest::autoRepeat_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("step");
    QTest::newRow("down arrow") << 315 << 2;
    QTest::newRow("up arrow") << 5 << -2;
    QTest::newRow("track below the thumb") << 250 << 20;
}

void GlintScrollBarTest::autoRepeat()
{
    QFETCH(int, y);
    QFETCH(int, step);
    Bar b;
    b.bar->setPosition(100);
    test::Press(*b.bar, {kMiddle, y});
    QCOMPARE(b.bar->Position(), 100 + step);
    QVERIFY(b.bar->IsRepeating());
    // The first ten ticks are the delay before repeating. The eleventh moves the bar, and each
    // later tick moves it again: 102, 104, 106 for the down arrow.
    for (int tick = 1; tick <= 10; ++tick)
        b.bar->RepeatTick();
    QCOMPARE(b.bar->Position(), 100 + step);
    b.bar->RepeatTick();
    QCOMPARE(b.bar->Position(), 100 + 2 * step);
    b.bar->RepeatTick();
    QCOMPARE(b.bar->Position(), 100 + 3 * step);
    test::Release(*b.bar, {kMiddle, y});
    QVERIFY(!b.bar->IsRepeating());
    // A tick that arrives after the release must not move the bar.
    b.bar->RepeatTick();
    QCOMPARE(b.bar->Position(), 100 + 3 * step);

    // A new press counts its ticks afresh.
    test::Press(*b.bar, {kMiddle, y});
    for (int tick = 1; tick <= 10; ++tick)
        b.bar->RepeatTick();
    // Only the press itself has added a step. Had the old tick count been kept, these ten ticks
    // would have moved the bar as well.
    QCOMPARE(b.bar->Position(), 100 + 4 * step);
}

void GlintScrollBarTest::heldTrackPressStopsUnderThumb()
{
    Bar b;
    // Holding the track at y = 100: +20 each repeat until the thumb covers
    // row 100 (its top is 10 + round(0.3 x position)).
    test::Press(*b.bar, {kMiddle, 100});
    // The press and ten repeats reach 220, the last on tick 20. The remaining ticks show that the
    // bar stays there.
    for (int tick = 0; tick < 40; ++tick)
        b.bar->RepeatTick();
    // At 200 the thumb covers rows 70..99 and just misses row 100. At 220 it covers 76..105.
    QCOMPARE(b.bar->Position(), 220);
    QCOMPARE(b.bar->ElementAt({kMiddle, 100}), Element::Thumb);
    // The mouse is now over the thumb, but the press began on the track and does not turn into a
    // drag.
    QVERIFY(!b.bar->IsDragging());
    // Moving the held mouse lower lets the repeat go on.
    test::Move(*b.bar, {kMiddle, 200}, true);
    QCOMPARE(b.bar->Position(), 220);
    // One tick is enough: the pause under the thumb does not start the ten-tick delay again.
    b.bar->RepeatTick();
    QCOMPARE(b.bar->Position(), 240);
}

void GlintScrollBarTest::dragMapsPixelsToPosition_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("position");
    // Position = round(900 x offset / 270)
    QTest::newRow("90 pixels down") << 0 << 90 << 90 << 300;
    QTest::newRow("one pixel") << 0 << 1 << 1 << 3;
    QTest::newRow("past the end") << 0 << 1000 << 270 << 900;
    // Position 450 is offset 135. Moving up 35 gives 100, and 900 x 100 / 270 = 333.3 rounds to
    // 333.
    QTest::newRow("back up from the middle") << 450 << -35 << 100 << 333;
    QTest::newRow("past the top") << 450 << -500 << 0 << 0;
}

void GlintScrollBarTest::dragMapsPixelsToPosition()
{
    QFETCH(int, start);
    QFETCH(int, dy);
    QFETCH(int, offset);
    QFETCH(int, position);
    Bar b;
    b.bar->setPosition(start);
    // The thumb is held 10 rows below its top edge. That distance must be kept, or the thumb would
    // jump to the mouse on the first move.
    const int grabY = kArrow + b.bar->ThumbOffset() + 10;
    test::Press(*b.bar, {kMiddle, grabY});
    QVERIFY(b.bar->IsDragging());
    QVERIFY(!b.bar->IsRepeating());
    QSignalSpy changed(b.bar, &TGlintScrollBar::changed);
    // In two moves: the offset follows the mouse from where it was pressed.
    test::Move(*b.bar, {kMiddle, grabY + dy / 2}, true);
    test::Move(*b.bar, {kMiddle, grabY + dy}, true);
    QCOMPARE(b.bar->ThumbOffset(), offset);
    QCOMPARE(b.bar->Position(), position);
    // The number of signals is left open because it depends on the row: with dy = 1 the first move
    // is 1 / 2 = 0 pixels and changes nothing.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toInt(), position);
    QCOMPARE(b.Painted(Element::Thumb), 2);

    test::Release(*b.bar, {kMiddle, grabY + dy});
    QVERIFY(!b.bar->IsDragging());
    // With the button up, a move is only a hover and must leave the position as the drag left it.
    test::Move(*b.bar, {kMiddle, grabY}, false);
    QCOMPARE(b.bar->Position(), position);
}

void GlintScrollBarTest::hoverFadesElementUnderMouse()
{
    Bar b;
    test::Move(*b.bar, {kMiddle, 315}, false);
    QVERIFY(b.bar->IsFading());
    b.bar->FadeTick();
    b.bar->FadeTick();
    // -1 means that the element is between two frames. FadeLevel() then tells how far it has come,
    // at 10 a tick.
    QCOMPARE(b.bar->ShownFrame(Element::DownArrow), -1);
    QCOMPARE(b.bar->FadeLevel(Element::DownArrow), 20);
    QCOMPARE(b.bar->ShownFrame(Element::Track), 0);
    b.FadeToEnd();
    QCOMPARE(b.Painted(Element::DownArrow), 1);
    QCOMPARE(b.Painted(Element::UpArrow), 0);
    QCOMPARE(b.Painted(Element::Track), 0);
    QCOMPARE(b.Painted(Element::Thumb), 0);

    // Over to the track: the arrow fades back while the track fades in.
    test::Move(*b.bar, {kMiddle, 250}, false);
    b.bar->FadeTick();
    // The full level is 255, so one tick back gives 245. Each element keeps its own level, which
    // lets the two fades run side by side.
    QCOMPARE(b.bar->FadeLevel(Element::DownArrow), 245);
    QCOMPARE(b.bar->FadeLevel(Element::Track), 10);
    b.FadeToEnd();
    QCOMPARE(b.Painted(Element::DownArrow), 0);
    QCOMPARE(b.Painted(Element::Track), 1);
    QCOMPARE(b.Painted(Element::Thumb), 0);

    // Moving within the track changes nothing; leaving fades it back.
    test::Move(*b.bar, {kMiddle, 260}, false);
    QVERIFY(!b.bar->IsFading());
    test::SendLeave(*b.bar);
    QVERIFY(b.bar->IsFading());
    b.FadeToEnd();
    QCOMPARE(b.Painted(Element::Track), 0);
}

void GlintScrollBarTest::hoverWithoutAniSwitchesAtOnce()
{
    Bar b;
    b.bar->setAni(false);
    test::Move(*b.bar, {kMiddle, kArrow + 5}, false);
    QVERIFY(!b.bar->IsFading());
    // Row 15 lies on the thumb, which covers rows 10..39 at position 0. The hover frame is there
    // without a single tick.
    QCOMPARE(b.Painted(Element::Thumb), 1);
    test::Move(*b.bar, {kMiddle, 2}, false);
    QCOMPARE(b.Painted(Element::Thumb), 0);
    QCOMPARE(b.Painted(Element::UpArrow), 1);
}

void GlintScrollBarTest::releaseShowsHoverFrame()
{
    Bar b;
    b.bar->setPosition(450);
    test::Press(*b.bar, {kMiddle, 2});
    QCOMPARE(b.Painted(Element::UpArrow), 2);
    test::Release(*b.bar, {kMiddle, 2});
    // Fading is still on here, yet the release goes straight from the pressed frame to the hover
    // frame.
    QCOMPARE(b.Painted(Element::UpArrow), 1);
    QCOMPARE(b.Painted(Element::Track), 0);
    // Released elsewhere: the element under the mouse shows its hover frame.
    test::Press(*b.bar, {kMiddle, 315});
    test::Release(*b.bar, {kMiddle, 250});
    QCOMPARE(b.Painted(Element::DownArrow), 0);
    QCOMPARE(b.Painted(Element::Track), 1);
    QCOMPARE(b.Painted(Element::UpArrow), 0);
}

void GlintScrollBarTest::disabledShowsFrame3()
{
    Bar b;
    b.bar->setPosition(450);
    test::Move(*b.bar, {kMiddle, 315}, false);
    b.bar->setEnabled(false);
    // The hover has just started a fade. Disabling has to end it, or the arrow would be shown
    // between frames instead of as frame 3.
    QVERIFY(!b.bar->IsFading());
    for (Element element : {Element::UpArrow, Element::Track, Element::Thumb, Element::DownArrow}) {
        QCOMPARE(b.bar->ShownFrame(element), 3);
        QCOMPARE(b.Painted(element), 3);
    }
    test::Press(*b.bar, {kMiddle, 315});
    QCOMPARE(b.bar->Position(), 450);
    b.bar->setEnabled(true);
    // The last move was over the down arrow, but enabling does not bring the hover back. The
    // normal frame is shown until the mouse moves again.
    QCOMPARE(b.Painted(Element::DownArrow), 0);
}

QTEST_MAIN(GlintScrollBarTest)
#include "test_glint_scroll_bar.moc"
