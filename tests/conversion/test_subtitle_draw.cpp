/*
 * Draws subtitle entries onto small in-memory frames and judges the result by its pixels. Most
 * tests build entries by hand or read them from SRT or ASS text, put them in a task, call
 * DrawSubtitles at one time, and compare the frame with a blank one or with a second drawing that
 * must look the same. The helpers reduce a drawing to the rows and columns that changed, so
 * positions can be checked without knowing glyph shapes. Where a task is reused between calls its
 * cursor carries over, so the order of the calls is part of such a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_reader.h"
#include "conversion/subtitle_sprites.h"

namespace orvanta {
namespace {

// Fills the whole pixel buffer with one byte, so every channel is equal and the frame is a plain
// grey. Two frames made with the same arguments are equal byte for byte, which the whole-buffer
// comparisons of pixels rely on.
Bitmap Filled(int w, int h, uint8_t value)
{
    Bitmap b(w, h);
    std::fill(b.pixels.begin(), b.pixels.end(), value);
    return b;
}

// Sets the font, times and text alone; alignment, script height and spans keep the defaults of
// TMySub. The text is taken literally, so tags in it are drawn as characters unless the reader has
// removed them first.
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
    // The bounds are inclusive, and -1 means no changed pixel has been met yet. They mean
    // something only when any() is true, so tests assert that before reading them.
    int top = -1, bottom = -1, left = -1, right = -1;
    int changed = 0;
    bool any() const { return changed > 0; }
};

// Compares rows fromRow up to but not including toRow, and a negative toRow stands for the frame
// height. For example 633 and 669 look at rows 633 to 668. Both bitmaps must have the same size
// and three bytes per pixel.
Ink InkOf(const Bitmap& drawn, const Bitmap& blank, int fromRow = 0, int toRow = -1)
{
    Ink ink;
    toRow = toRow < 0 ? drawn.height : toRow;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            // The step of three bytes ties this helper to 24-bit frames; the test of 32-bit frames
            // scans its pixels itself.
            const uint8_t* a = drawn.row(y) + x * 3;
            const uint8_t* b = blank.row(y) + x * 3;
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                continue;
            ++ink.changed;
            // Rows are visited from the top down, so the first hit fixes the top and the latest
            // hit is the bottom. Columns start again at 0 in each row and therefore need a minimum
            // and a maximum.
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

// The frame (dark grey, odd sizes are fine) with the entries due at time 0 drawn.
Bitmap Drawn(const std::vector<TMySub>& entries, int w, int h, int64_t time = 0)
{
    // A fresh task for each call keeps the cursor of one drawing from affecting the next.
    TDVDItem task;
    task.SubtitleEntries = entries;
    // The value 40 must match the blank frame a caller compares with, or every pixel would count
    // as ink.
    Bitmap frame = Filled(w, h, 40);
    DrawSubtitles(frame, task, time);
    return frame;
}

// The runs of rows with ink, top to bottom, as [first, last] pairs.
std::vector<std::pair<int, int>> InkBands(const Bitmap& drawn, const Bitmap& blank)
{
    // Tests one row at a time through InkOf and grows the last band while rows are adjacent. Ink
    // on rows 10, 11, 12 and 20 gives [10, 12] and [20, 20].
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < drawn.height; ++y) {
        if (!InkOf(drawn, blank, y, y + 1).any())
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// The expected values follow size * frameHeight / scriptHeight, with a twentieth of the frame as
// the upper limit and 1 as the lower. For 576, 30 and 480 the scaled size is 25, but 480 / 20
// limits it to 24. A size of 0 gives 1, and a 9-row frame, whose twentieth is 0, gives 1 as well.
TEST(SubtitleFontHeight, ScaledByScriptHeightAndCapped)
{
    const struct {
        int32_t scriptHeight, size, frameHeight, expected;
    } cases[] = {
        {0, 99, 720, 36},   // unknown script height: a twentieth of the frame
        {288, 20, 720, 36}, // 50 capped at 36
        {720, 20, 720, 20}, {1080, 54, 1080, 54}, {576, 30, 480, 24}, {288, 0, 720, 1},
        {0, 20, 9, 1},      // a tiny frame still gets one-pixel lines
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
    task.SubtitleEntries = {Entry("Hello\r\n", 1000000, 3000000)};
    const Bitmap blank = Filled(1280, 720, 0);
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2000000);
    const Ink ink = InkOf(frame, blank);
    ASSERT_TRUE(ink.any());
    // The line begins at row 633, but the ink of its letters may begin a little lower, hence the
    // 12 rows of slack. The line is 720 / 20 = 36 rows high, so ink must end before row 669.
    EXPECT_GE(ink.top, 633);
    EXPECT_LE(ink.top, 633 + 12);
    EXPECT_LT(ink.bottom, 633 + 36) << "at most 36 pixels high";
    // Half of 1280 is 640; the tolerance of 3 allows for letters whose ink is not symmetrical
    // about the line's middle.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 640, 3);
}

TEST(DrawSubtitles, NothingOutsideTheEntryTimesOrForUnreadTimes)
{
    TDVDItem task;
    // A start of -1 marks a time that was not read. Taken as a number it would make the first
    // entry due at 0 and 999999, so a blank frame there shows that such entries are skipped. The
    // times 999999 and 2000001 lie just outside the second entry.
    task.SubtitleEntries = {Entry("bad", -1, 5000000), Entry("A", 1000000, 2000000)};
    const Bitmap blank = Filled(320, 240, 40);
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
    task.SubtitleEntries = {Entry("Upper", 0, 5000000), Entry("Lower", 1000000, 5000000)};
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2000000);
    // Each line takes 36 rows: the first entry has rows 633 to 668 and the second 669 to 704, in
    // list order.
    EXPECT_TRUE(InkOf(frame, blank, 633, 669).any());
    EXPECT_TRUE(InkOf(frame, blank, 669, 705).any());

    // The override codes go, the line break stays: two lines of text.
    std::vector<TMySub> parsed;
    ASSERT_TRUE(ReadSubtitleEntries("[Script Info]\n[V4+ Styles]\n[Events]\nFormat: Start, End, Style, Text\n"
                                    "Dialogue: 0:00:00.00,0:00:05.00,Default,{\\i1}Hi{\\i0}\\Nthere\n",
                                    SubtitleKind::Ass, parsed));
    TDVDItem two;
    two.SubtitleEntries = parsed;
    two.SubtitleEntries.push_back(Entry("Third", 0, 5000000));
    // Drawing adds to whatever the frame holds, so the earlier text has to be cleared before the
    // next comparison.
    frame = blank;
    DrawSubtitles(frame, two, 1000000);
    EXPECT_TRUE(InkOf(frame, blank, 633, 669).any());
    EXPECT_TRUE(InkOf(frame, blank, 669, 705).any());
    // The entry after a two-line one starts below both lines; the three
    // lines no longer fit below 633, so they rise to end on the last row.
    EXPECT_TRUE(InkOf(frame, blank, 612, 633).any());
    // Three lines need 3 * 36 = 108 rows, and 633 + 108 = 741 is past the frame. The block
    // therefore starts at 720 - 108 = 612, and its last line covers rows 684 to 719.
    EXPECT_TRUE(InkOf(frame, blank, 705, 720).any());
    Bitmap together = blank;
    TDVDItem one;
    one.SubtitleEntries = {Entry("Hi\r\nthere\r\nThird\r\n", 0, 5000000)};
    DrawSubtitles(together, one, 1000000);
    // Equality of the whole frame also needs the parsed entry, whose Default style the script
    // never defines, to look like one made with the default font. It shows too that a final line
    // break adds no empty line, since "Third" has none in the first drawing and one in the second.
    EXPECT_EQ(frame.pixels, together.pixels) << "three entries stack as the lines of one do";
}

TEST(DrawSubtitles, CursorMovesToFirstEntryDrawn)
{
    TDVDItem task;
    // B and C overlap from 2500000 to 3000000. At 2700000 both are due and the cursor takes the
    // earlier index, 1; at 3500000 B is over and it moves on to 2.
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

// A preview that played on to a later entry left the task's cursor there,
// and the run that followed lost every subtitle before it: each user now
// keeps its own cursor, and a time before the cursor's entry looks from the
// first entry again.
TEST(DrawSubtitles, EachUserHasItsCursorAndATimeBeforeItLooksFromTheStart)
{
    TDVDItem task;
    task.SubtitleEntries = {Entry("Early", 0, 1000000), Entry("Late", 2000000, 3000000)};
    const Bitmap blank = Filled(320, 240, 0);

    // The call with a fourth argument reads and moves the caller's cursor, while the call without
    // it uses task.SubtitleCursor.
    int32_t preview = 0;
    Bitmap frame = blank;
    DrawSubtitles(frame, task, 2500000, preview);
    EXPECT_EQ(preview, 1);
    EXPECT_EQ(task.SubtitleCursor, 0) << "the preview's cursor is its own";

    // Entry 1 starts at 2000000, so a search going only forward from it would find nothing at
    // 500000. The cursor has to go back to 0 for the early entry to appear.
    task.SubtitleCursor = 1;  // where a run would stand had it shared the preview's
    frame = blank;
    DrawSubtitles(frame, task, 500000);
    EXPECT_EQ(task.SubtitleCursor, 0);
    EXPECT_NE(frame.pixels, blank.pixels) << "the early entry is drawn";

    // With two entries the valid cursors are 0 and 1. A negative value, the value just past the
    // end and one far beyond it must all lead to a search from the first entry, not to an index
    // outside the list.
    for (int32_t broken : {-3, 2, 99}) {
        int32_t cursor = broken;
        frame = blank;
        DrawSubtitles(frame, task, 500000, cursor);
        EXPECT_EQ(cursor, 0) << broken;
        EXPECT_NE(frame.pixels, blank.pixels) << broken;
    }
}

TEST(DrawSubtitles, OutlineKeepsTextReadableOnWhiteAndOnBlack)
{
    for (uint8_t background : {uint8_t{0}, uint8_t{255}}) {
        TDVDItem task;
        TMySub e = Entry("Readable", 0, 1000000);
        e.Font.Color = 0xFFFF00;  // yellow
        task.SubtitleEntries = {e};
        Bitmap frame = Filled(640, 480, background);
        DrawSubtitles(frame, task, 0);
        int dark = 0, yellow = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* p = frame.row(y) + x * 3;  // B, G, R
                // The limits leave room for blended edge pixels. Colours are given as 0xRRGGBB but
                // stored blue first, so yellow has a low first byte and two high ones.
                if (p[0] < 40 && p[1] < 40 && p[2] < 40)
                    ++dark;
                if (p[0] < 60 && p[1] > 220 && p[2] > 220)
                    ++yellow;
            }
        EXPECT_GT(yellow, 20) << int(background);
        // On black the background itself counts as dark, so the outline can be told apart only on
        // white.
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
    EXPECT_TRUE(InkOf(first, blank).any());
    EXPECT_NE(first.pixels, second.pixels);
}

TEST(DrawSubtitles, ThirtyTwoBitFramesToo)
{
    TDVDItem task;
    task.SubtitleEntries = {Entry("Four bytes", 0, 1000000)};
    // This frame is not filled, and the alpha check below needs its fourth bytes to be 0 before
    // anything is drawn.
    Bitmap frame(1280, 720, 32);
    DrawSubtitles(frame, task, 0);
    int lit = 0, alphaTouched = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // Four bytes per pixel: offset 1 is green, which is bright in the default text colour,
            // and offset 3 must stay as it was.
            lit += frame.row(y)[x * 4 + 1] > 200 ? 1 : 0;
            alphaTouched += frame.row(y)[x * 4 + 3] != 0 ? 1 : 0;
        }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(alphaTouched, 0) << "the fourth byte is not a colour";
}

TEST(DrawSubtitles, SrtTagsStyleTheTextAndAreNeverDrawn)
{
    const struct {
        const char* tagged;
        const char* plain;
        void (*style)(TMySub&);
    } cases[] = {
        {"<i>Slanted words</i>", "Slanted words", [](TMySub& e) { e.Font.Italic = true; }},
        {"<b>Heavy words</b>", "Heavy words", [](TMySub& e) { e.Font.Bold = true; }},
        {"<u>Underlined words</u>", "Underlined words", [](TMySub& e) { e.Font.Underline = true; }},
        {"<font color=\"#FF0000\">Red words</font>", "Red words", [](TMySub& e) { e.Font.Color = 0xFF0000; }},
        {"<x>Unknown</x> {\\pos(1,2)}tags", "Unknown tags", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<TMySub> read;
        // The entry runs from 0 to one second, so it is due at time 0, where Drawn looks by
        // default.
        ASSERT_TRUE(ReadSubtitleEntries(std::string("1\n00:00:00,000 --> 00:00:01,000\n") + c.tagged + "\n",
                                        SubtitleKind::Srt, read));
        // The reader ends the text of an SRT entry with a line break, so the hand-made entry needs
        // one to be equal.
        TMySub styled = Entry(std::string(c.plain) + "\r\n", 0, 1000000);
        if (c.style)
            c.style(styled);
        // The reader puts the style in spans, while the expected entry has it in its font; both
        // ways must give the same pixels. A row of 321 pixels is 963 bytes, which is not a
        // multiple of four, so row lengths that need padding are covered too.
        const Bitmap drawn = Drawn(read, 321, 241);
        EXPECT_EQ(drawn.pixels, Drawn({styled}, 321, 241).pixels) << c.tagged;
        EXPECT_NE(drawn.pixels, Drawn({Entry(std::string(c.tagged) + "\r\n", 0, 1000000)}, 321, 241).pixels)
            << c.tagged << ": drawn as its literal text";
        if (c.style) {
            // Without this check the equality above would also hold if styles had no effect on the
            // drawing at all.
            EXPECT_NE(drawn.pixels, Drawn({Entry(std::string(c.plain) + "\r\n", 0, 1000000)}, 321, 241).pixels)
                << c.tagged << ": the style shows";
        }
    }
}

TEST(DrawSubtitles, TopAlignedEntriesAreDrawnInTheTopBand)
{
    const Bitmap blank = Filled(321, 241, 40);
    std::vector<TMySub> read;
    ASSERT_TRUE(ReadSubtitleEntries("1\n00:00:00,000 --> 00:00:01,000\n{\\an8}At the top\n", SubtitleKind::Srt, read));
    const Bitmap an8 = Drawn(read, 321, 241);
    const Ink ink = InkOf(an8, blank);
    ASSERT_TRUE(ink.any());
    // 241 / 4 is 60, so the text must stay within rows 0 to 59.
    EXPECT_LT(ink.bottom, 241 / 4);
    EXPECT_FALSE(InkOf(an8, blank, 241 / 4).any());

    // Alignments 7 to 9 go to the top band. The values 4 to 6 share the bottom band with 1 to 3,
    // so there is no band in the middle of the frame.
    for (int32_t alignment = 1; alignment <= 9; ++alignment) {
        TMySub e = Entry("Aligned\r\n", 0, 1000000);
        e.Alignment = alignment;
        const Ink a = InkOf(Drawn({e}, 321, 241), blank);
        ASSERT_TRUE(a.any()) << alignment;
        if (alignment >= 7)
            EXPECT_LT(a.bottom, 241 / 4) << alignment;
        else
            EXPECT_GE(a.top, 212) << alignment;
    }

    // Both bands at once; top entries stack downward like bottom ones.
    TMySub top = Entry("First top\r\n", 0, 1000000), second = Entry("Second top\r\n", 0, 1000000);
    top.Alignment = second.Alignment = 8;
    // The bottom entry stands between the two top ones in the list, so each band must keep its own
    // stacking position. The expected runs of ink are two in the top third, above row 80, and one
    // from row 212 down.
    const Bitmap both = Drawn({top, Entry("Bottom\r\n", 0, 1000000), second}, 321, 241);
    const auto bands = InkBands(both, blank);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_LT(bands[1].second, 241 / 3);
    EXPECT_GE(bands[2].first, 212);
}

TEST(DrawSubtitles, LongLinesWrapInsideTheFrame)
{
    // Narrower than the line at a twentieth of the height.
    const Bitmap blank = Filled(161, 241, 40);
    const Bitmap drawn = Drawn({Entry("This line of dialogue is much too long to fit across a small frame\r\n", 0, 1000000)},
                               161, 241);
    const Ink ink = InkOf(drawn, blank);
    ASSERT_TRUE(ink.any());
    // A line cut off at the side would leave ink in column 0 or column 160, so both outer columns
    // must stay untouched.
    EXPECT_GT(ink.left, 0) << "runs off the left edge";
    EXPECT_LT(ink.right, 160) << "runs off the right edge";
    EXPECT_GE(InkBands(drawn, blank).size(), 2u) << "wrapped into lines";
    EXPECT_LT(ink.bottom, 240);
}

TEST(DrawSubtitles, AThreeLineEntryKeepsItsLastLineInsideTheFrame)
{
    const Bitmap blank = Filled(320, 240, 40);
    // Capital H has no descender and each line is the same, so the three bands must be equally
    // high. A last line that ran past the frame would give a shorter band.
    const auto bands = InkBands(Drawn({Entry("HHHH\r\nHHHH\r\nHHHH\r\n", 0, 1000000)}, 320, 240), blank);
    ASSERT_EQ(bands.size(), 3u);
    for (const auto& band : bands)
        EXPECT_EQ(band.second - band.first, bands[0].second - bands[0].first) << "a line cut off by the frame";
    EXPECT_LT(bands.back().second, 239);
}

TEST(DrawSubtitles, ABandShowsItsLastEntriesAndRendersEachOnce)
{
    std::vector<TMySub> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back(Entry("Entry " + std::to_string(i) + "\r\n", 0, 5000000));
    TDVDItem task;
    task.SubtitleEntries = entries;
    Bitmap frame = Filled(322, 242, 40);
    const Bitmap blank = frame;
    // The counter is shared by everything drawn in the process, so only its growth during the loop
    // counts.
    const uint64_t before = SubtitleSpritesRendered();
    // This draws 25 frames with the same task. Rendering anew for each frame would make the
    // counter grow 25 times as much as expected.
    for (int64_t t = 0; t < 1000000; t += 40000) {
        frame = blank;
        DrawSubtitles(frame, task, t);
    }
    EXPECT_EQ(SubtitleSpritesRendered() - before, static_cast<uint64_t>(kMostSubtitlesInBand))
        << "only the entries shown, each once";
    // Compared only after the counter has been read, because this drawing uses a new task and may
    // render again. When more entries are due than a band holds, the last ones in the list are
    // shown.
    const std::vector<TMySub> shown(entries.end() - kMostSubtitlesInBand, entries.end());
    EXPECT_EQ(frame.pixels, Drawn(shown, 322, 242).pixels);
    // Entry 0 is due in every frame, so the cursor stays on it although the band shows only the
    // end of the list.
    EXPECT_EQ(task.SubtitleCursor, 0);
}

TEST(DrawSubtitles, AnEntryChangedInPlaceIsRenderedAnew)
{
    TDVDItem task;
    task.SubtitleEntries = {Entry("Before\r\n", 0, 1000000)};
    Bitmap first = Filled(321, 241, 40), second = first;
    DrawSubtitles(first, task, 0);
    // The entry keeps its place in the same task, so a rendering kept from the first call must be
    // recognised as stale by what the entry contains, not by its index or address.
    task.SubtitleEntries[0].Text = "After\r\n";
    DrawSubtitles(second, task, 0);
    EXPECT_EQ(second.pixels, Drawn({Entry("After\r\n", 0, 1000000)}, 321, 241).pixels);
    EXPECT_NE(first.pixels, second.pixels);

    // A span that changes its style, the text staying.
    SubtitleSpan span;
    // Five characters cover the whole of "After", which is why the bold span can be compared with
    // a bold font further down.
    span.Length = 5;
    span.Italic = true;
    task.SubtitleEntries[0].Spans = {span};
    Bitmap italic = Filled(321, 241, 40), bold = italic;
    DrawSubtitles(italic, task, 0);
    // Only the style flags change, while the text and the extent of the span stay the same, so the
    // flags must count when deciding whether to render again.
    task.SubtitleEntries[0].Spans[0].Italic = false;
    task.SubtitleEntries[0].Spans[0].Bold = true;
    DrawSubtitles(bold, task, 0);
    EXPECT_NE(italic.pixels, bold.pixels);
    TMySub fresh = Entry("After\r\n", 0, 1000000);
    fresh.Font.Bold = true;
    EXPECT_EQ(bold.pixels, Drawn({fresh}, 321, 241).pixels);
}

TEST(DrawSubtitles, HugeLinesAndEntriesDrawOnlyTheirBoundedPart)
{
    std::string words;
    while (words.size() < (1u << 20))
        words += "word ";
    // The loop stops at 1048580 bytes, the first multiple of five at or above 1 << 20. The cut
    // keeps the beginning of the line, and drawing the full text must give exactly the same
    // pixels.
    const std::string cut = words.substr(0, kLongestSubtitleLine);
    std::string manyLines, someLines;
    for (int i = 0; i < 1000000; ++i)
        manyLines += "Line\r\n";
    for (int i = 0; i < kMostSubtitleLines; ++i)
        someLines += "Line\r\n";
    const struct {
        std::string text, bounded;
    } cases[] = {
        {words + "\r\n", cut + "\r\n"},
        {std::string(10u << 20, 'x') + "\r\n", std::string(kLongestSubtitleLine, 'x') + "\r\n"},
        {manyLines, someLines},
    };
    // The second case is 10 MiB without a single space, so the limit has to work with no word
    // break to cut at. Failure messages show only 20 characters because the texts are so large.
    for (const auto& c : cases) {
        const Bitmap blank = Filled(641, 481, 40);
        const Bitmap drawn = Drawn({Entry(c.text, 0, 1000000)}, 641, 481);
        EXPECT_TRUE(InkOf(drawn, blank).any()) << c.bounded.substr(0, 20);
        EXPECT_EQ(drawn.pixels, Drawn({Entry(c.bounded, 0, 1000000)}, 641, 481).pixels) << c.bounded.substr(0, 20);
    }
}

TEST(DrawSubtitles, TinyAndOddFramesTakeWhatFits)
{
    const std::vector<TMySub> entries = {Entry("<i>A</i> line 字幕\r\nand more\r\n", 0, 1000000),
                                         Entry("Second\r\n", 0, 1000000)};
    // In all of these but the last two, a twentieth of the height is 0, and in 17 x 9 as well;
    // only 63 x 47 reaches 2. Both depths and both bands are drawn at each size, and the check is
    // that the call returns with the cursor on entry 0.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 1}, {5, 3}, {17, 9}, {63, 47}}) {
        for (int bits : {24, 32}) {
            TDVDItem task;
            task.SubtitleEntries = entries;
            task.SubtitleEntries[1].Alignment = 8;
            Bitmap frame(w, h, bits);
            DrawSubtitles(frame, task, 0);
            EXPECT_EQ(task.SubtitleCursor, 0) << w << "x" << h;
        }
    }
}

}  // namespace
}  // namespace orvanta
