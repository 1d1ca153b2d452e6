/*
 * Draws subtitles into plain frames and judges the result by the pixels that changed. Filled makes
 * the untouched frame, Entry makes a timed text, DrawSubtitles paints the entries due at a given
 * time into a copy, and InkOf compares the copy with the original. The tests thus depend on
 * position, size and colour, not on exact glyph shapes. Times are in microseconds, and rows count
 * from the top of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_reader.h"

namespace orvanta {
namespace {

// Writes one value into all bytes, which gives an even grey. InkOf reads three bytes per pixel, so
// the default depth of Bitmap is what it needs.
Bitmap Filled(int w, int h, uint8_t value)
{
    Bitmap b(w, h);
    std::fill(b.pixels.begin(), b.pixels.end(), value);
    return b;
}

// Leaves the script height at its default, so the 720-line tests get text a twentieth of the frame
// high, 36 pixels.
TMySub Entry(const std::string& text, int64_t start, int64_t end)
{
    TMySub e;
    e.Font = DefaultSubtitleFont();
    e.Start = start;
    e.End = end;
    e.Text = text;
    return e;
}

// The rows and columns whose pixels differ from the untouched frame.
struct Ink {
    // -1 marks an edge that has not been found, so a frame without changes keeps four times -1 and
    // fails any().
    int top = -1, bottom = -1, left = -1, right = -1;
    int changed = 0;
    bool any() const { return changed > 0; }
};

// Compares two 24-bit bitmaps of equal size. The rows run from fromRow up to but not including
// toRow, and a negative toRow means the bottom of the frame, so neighbouring ranges such as
// 633-669 and 669-705 share no row.
Ink InkOf(const Bitmap& drawn, const Bitmap& blank, int fromRow = 0, int toRow = -1)
{
    Ink ink;
    toRow = toRow < 0 ? drawn.height : toRow;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const uint8_t* a = drawn.row(y) + x * 3;
            const uint8_t* b = blank.row(y) + x * 3;
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                continue;
            ++ink.changed;
            // Rows are visited from the top down, so the first change fixes the top and the latest
            // one the bottom. Columns start again in each row and therefore need a minimum and a
            // maximum.
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

TEST(SubtitleFontHeight, ScaledByScriptHeightAndCapped)
{
    // The size is scaled by frame height / script height, capped at a twentieth of the frame and
    // kept at 1 or more. For {576, 30, 480}, 30 x 480 / 576 = 25 is capped at 480 / 20 = 24. For
    // {1080, 54, 1080} the size just meets the cap. A size of 0 becomes 1.
    const struct {
        int32_t scriptHeight, size, frameHeight, expected;
    } cases[] = {
        {0, 99, 720, 36},   // unknown script height: a twentieth of the frame
        {288, 20, 720, 36}, // 50 capped at 36
        {720, 20, 720, 20}, {1080, 54, 1080, 54}, {576, 30, 480, 24}, {288, 0, 720, 1},
    };
    for (const auto& c : cases) {
        TMySub e;
        e.ScriptHeight = c.scriptHeight;
        e.Font.Size = c.size;
        EXPECT_EQ(SubtitleFontHeight(e, c.frameHeight), c.expected) << c.scriptHeight << " " << c.size;
    }
}

TEST(DrawSubtitles, On720LinesTextStartsAt633WithinFontHeightAndCentred)
{
    TDVDItem task;
    // The text ends in a line break, as the SRT reader delivers it.
    task.SubtitleEntries = {Entry("Hello\r\n", 1000000, 3000000)};
    const Bitmap blank = Filled(1280, 720, 0);
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2000000);
    const Ink ink = InkOf(frame, blank);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.top, 633);
    // Glyphs begin somewhat below the top of their line, hence the margin of 12 rows.
    EXPECT_LE(ink.top, 633 + 12);
    EXPECT_LT(ink.bottom, 633 + 36) << "at most 36 pixels high";
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 640, 3);
}

TEST(DrawSubtitles, NothingOutsideTheEntryTimesOrForUnreadTimes)
{
    TDVDItem task;
    // The entry "bad" has the unread time -1 as its start. Taken as a real time, it would be due
    // at 0, at 999999 and at 2000001, so the empty frames below show that it is skipped.
    task.SubtitleEntries = {Entry("bad", -1, 5000000), Entry("A", 1000000, 2000000)};
    const Bitmap blank = Filled(320, 240, 40);
    // Two of the times lie one microsecond outside the entry that runs from 1000000 to 2000000.
    // Its end belongs to it, as the last check shows.
    for (int64_t t : {0LL, 999999LL, 2000001LL, 9000000LL}) {
        Bitmap frame = blank;
        DrawSubtitles(frame, task, t);
        EXPECT_FALSE(InkOf(frame, blank).any()) << t;
    }
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2000000);
    EXPECT_TRUE(InkOf(frame, blank).any()) << "the end time is still due";
}

TEST(DrawSubtitles, OverlappingEntriesStackAndTwoLineTextTakesTwoLines)
{
    const Bitmap blank = Filled(1280, 720, 0);
    TDVDItem task;
    // Both entries are due at 2000000 and take one line of 36 rows each: 633 to 668 and 669 to
    // 704.
    task.SubtitleEntries = {Entry("Upper", 0, 5000000), Entry("Lower", 1000000, 5000000)};
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2000000);
    EXPECT_TRUE(InkOf(frame, blank, 633, 669).any());
    EXPECT_TRUE(InkOf(frame, blank, 669, 705).any());

    // The override codes go, the line break stays: two lines of text.
    std::vector<TMySub> parsed;
    ASSERT_TRUE(ReadSubtitleEntries("[Script Info]\n[V4+ Styles]\n[Events]\nFormat: Start, End, Style, Text\n"
                                    "Dialogue: 0:00:00.00,0:00:05.00,Default,{\\i1}Hi{\\i0}\\Nthere\n",
                                    SubtitleKind::Ass, parsed));
    TDVDItem two;
    two.SubtitleEntries = parsed;
    // Comes after the parsed entry, which already fills two lines, so its own line starts at 633 +
    // 2 x 36 = 705. Just the top 15 rows of that line lie within the frame.
    two.SubtitleEntries.push_back(Entry("Third", 0, 5000000));
    frame = blank;
    DrawSubtitles(frame, two, 1000000);
    EXPECT_TRUE(InkOf(frame, blank, 633, 669).any());
    EXPECT_TRUE(InkOf(frame, blank, 669, 705).any());
    // The entry after a two-line one starts below both lines.
    EXPECT_TRUE(InkOf(frame, blank, 705, 720).any());
}

TEST(DrawSubtitles, CursorMovesToFirstEntryDrawn)
{
    TDVDItem task;
    // The cursor is the index of the first entry drawn. B and C overlap from 2500000 to 3000000:
    // at 2700000 both are due and the cursor goes to 1, and at 3500000 just C is left and it goes
    // to 2. The calls below share one task and go forward in time, since the cursor is kept in the
    // task.
    task.SubtitleEntries = {Entry("A", 0, 1000000), Entry("B", 2000000, 3000000), Entry("C", 2500000, 4000000)};
    Bitmap frame = Filled(320, 240, 0);
    DrawSubtitles(frame, task, 500000);
    EXPECT_EQ(task.SubtitleCursor, 0);
    DrawSubtitles(frame, task, 1500000);
    EXPECT_EQ(task.SubtitleCursor, 0) << "nothing drawn, cursor stays";
    DrawSubtitles(frame, task, 2700000);
    EXPECT_EQ(task.SubtitleCursor, 1);
    DrawSubtitles(frame, task, 3500000);
    EXPECT_EQ(task.SubtitleCursor, 2);
}

TEST(DrawSubtitles, OutlineKeepsTextReadableOnWhiteAndOnBlack)
{
    for (uint8_t background : {uint8_t{0}, uint8_t{255}}) {
        TDVDItem task;
        TMySub e = Entry("Readable", 0, 1000000);
        // The colour is written as red, green, blue while the pixels hold blue first, so yellow
        // text shows up as a low first byte and two high ones.
        e.Font.Color = 0xFFFF00;  // yellow
        task.SubtitleEntries = {e};
        Bitmap frame = Filled(640, 480, background);
        DrawSubtitles(frame, task, 0);
        // The limits leave out the blended pixels at the glyph edges and count clearly dark or
        // clearly yellow ones.
        int dark = 0, yellow = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* p = frame.row(y) + x * 3;  // B, G, R
                if (p[0] < 40 && p[1] < 40 && p[2] < 40)
                    ++dark;
                if (p[0] < 60 && p[1] > 220 && p[2] > 220)
                    ++yellow;
            }
        EXPECT_GT(yellow, 20) << int(background);
        // On the black frame the untouched background would count as dark too, so the outline can
        // be tested on white alone.
        if (background == 255) {
            EXPECT_GT(dark, 20) << "a dark outline on white";
        }
    }
}

TEST(DrawSubtitles, ChineseTextHasRealGlyphs)
{
    // Two different characters must draw differently: a missing font would
    // give the same empty box for both.
    const Bitmap blank = Filled(640, 480, 0);
    Bitmap first = blank, second = blank;
    TDVDItem a, b;
    a.SubtitleEntries = {Entry("字", 0, 1000000)};
    b.SubtitleEntries = {Entry("幕", 0, 1000000)};
    DrawSubtitles(first, a, 0);
    DrawSubtitles(second, b, 0);
    // Needed beside the comparison below, which would also hold if one of the two characters had
    // drawn nothing.
    EXPECT_TRUE(InkOf(first, blank).any());
    EXPECT_NE(first.pixels, second.pixels);
}

TEST(DrawSubtitles, ThirtyTwoBitFramesToo)
{
    TDVDItem task;
    task.SubtitleEntries = {Entry("Four bytes", 0, 1000000)};
    // InkOf steps three bytes per pixel and does not fit this depth, so the test counts for itself
    // in steps of four.
    Bitmap frame(1280, 720, 32);
    DrawSubtitles(frame, task, 0);
    int lit = 0, alphaTouched = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // Offset 1 is the green byte, which is high in light text. Offset 3 is the fourth
            // byte, which must still be 0 across the frame.
            lit += frame.row(y)[x * 4 + 1] > 200 ? 1 : 0;
            alphaTouched += frame.row(y)[x * 4 + 3] != 0 ? 1 : 0;
        }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(alphaTouched, 0) << "the fourth byte is not a colour";
}

}  // namespace
}  // namespace orvanta
