// SRT tags and override blocks: styled stretches and an alignment, never
// text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/subtitle_markup.h"
#include "conversion/subtitle_reader.h"

namespace orvanta {
namespace {

// A span written as from, length and its style letters (b, i, u) and colour.
struct Expected {
    // Both count positions in the plain text, after the tags are gone, and line breaks count too.
    int32_t from, length;
    const char* style;
    // A value of -1 means the span sets no colour of its own.
    int64_t colour;
};

// The assertion on the size leaves only this helper, not the calling test, but it keeps the loop
// from indexing past the shorter list. Each flag is compared both ways, so a style that was not
// expected fails like one that is missing.
void ExpectSpans(const std::vector<SubtitleSpan>& spans, const std::vector<Expected>& expected, const std::string& what)
{
    ASSERT_EQ(spans.size(), expected.size()) << what;
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string style = expected[i].style;
        EXPECT_EQ(spans[i].From, expected[i].from) << what << " #" << i;
        EXPECT_EQ(spans[i].Length, expected[i].length) << what << " #" << i;
        EXPECT_EQ(spans[i].Bold, style.find('b') != std::string::npos) << what << " #" << i;
        EXPECT_EQ(spans[i].Italic, style.find('i') != std::string::npos) << what << " #" << i;
        EXPECT_EQ(spans[i].Underline, style.find('u') != std::string::npos) << what << " #" << i;
        EXPECT_EQ(spans[i].Color, expected[i].colour) << what << " #" << i;
    }
}

// Only styled stretches get a span, so plain text has none. In the nested font case the outer
// yellow returns after the inner tag closes, giving three spans of one character each. The first
// \an wins over a later one, and alignment 0 means none was given. A line break inside a tag makes
// it ordinary text, while a style that spans two lines stays one span: 8 + 2 + 8 = 18.
TEST(SrtMarkup, TagsBecomeSpansAndOverridesAnAlignment)
{
    const struct {
        const char* text;
        const char* plain;
        std::vector<Expected> spans;
        int32_t alignment;
    } cases[] = {
        {"<i>Hello</i>", "Hello", {{0, 5, "i", -1}}, 0},
        {"<b>A</b> <u>B</u>", "A B", {{0, 1, "b", -1}, {2, 1, "u", -1}}, 0},
        {"<B><I>both</I></B> after", "both after", {{0, 4, "bi", -1}}, 0},
        {"<font color=\"#FF8000\">orange</font>", "orange", {{0, 6, "", 0xFF8000}}, 0},
        {"<font face='Arial' color='#f80'>x</font>y", "xy", {{0, 1, "", 0xFF8800}}, 0},
        {"<font color=red><i>r</i></font>", "r", {{0, 1, "i", 0xFF0000}}, 0},
        {"<font color=yellow>a<font color=#00ff00>b</font>c</font>", "abc",
         {{0, 1, "", 0xFFFF00}, {1, 1, "", 0x00FF00}, {2, 1, "", 0xFFFF00}}, 0},
        {"<font color=nonsense>x</font>", "x", {}, 0},
        {"<i>open to the end", "open to the end", {{0, 15, "i", -1}}, 0},
        {"</i>stray close", "stray close", {}, 0},
        {"<x>unknown</x> <br/>tags <span class=\"a\">go</span>", "unknown tags go", {}, 0},
        {"{\\an8}Top", "Top", {}, 8},
        {"{\\pos(10,20)\\an7}Left top {\\an2}", "Left top ", {}, 7},
        {"{\\a6}Legacy top", "Legacy top", {}, 8},
        {"{\\a10}Legacy middle", "Legacy middle", {}, 5},
        {"{\\b1}no alignment", "no alignment", {}, 0},
        {"a < b and c > d, <3 you", "a < b and c > d, <3 you", {}, 0},
        {"{not an override} {\\unclosed", "{not an override} {\\unclosed", {}, 0},
        {"<i>line one\r\nline two</i>", "line one\r\nline two", {{0, 18, "i", -1}}, 0},
        {"<i\r\n>broken</i>", "<i\r\n>broken", {}, 0},
    };
    for (const auto& c : cases) {
        const MarkedText m = ReadSrtMarkup(c.text);
        EXPECT_EQ(m.text, c.plain) << c.text;
        EXPECT_EQ(m.alignment, c.alignment) << c.text;
        ExpectSpans(m.spans, c.spans, c.text);
    }
}

// Three digits are doubled one by one, so #abc is AABBCC. The &H form has blue first and red last:
// in 00FF8040 blue is FF, green 80 and red 40, which gives 4080FF. Text that is neither a known
// name nor of a fitting length yields -1.
TEST(SrtMarkup, ColoursInTheirWrittenForms)
{
    const struct {
        const char* value;
        int64_t rgb;
    } cases[] = {
        {"#FF8040", 0xFF8040}, {"ff8040", 0xFF8040}, {"#abc", 0xAABBCC}, {"Red", 0xFF0000},
        {"&H0000FF&", 0xFF0000}, {"&H00FF8040", 0x4080FF}, {"#12345", -1}, {"", -1}, {"blurple", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SrtColour(c.value), c.rgb) << c.value;
}

TEST(SrtMarkup, ReaderStylesEntriesAndAssOverridesMoveThemToTheTop)
{
    std::vector<TMySub> e;
    ASSERT_TRUE(ReadSubtitleEntries("1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\an8}<i>Top</i> line\r\n"
                                    "<font color=\"#00FFFF\">second</font>\r\n",
                                    SubtitleKind::Srt, e));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "Top line\r\nsecond\r\n");
    EXPECT_EQ(e[0].Alignment, 8);
    // Positions run through the whole entry, not line by line: "Top line" has 8 characters and its
    // break 2, so "second" starts at 10.
    ExpectSpans(e[0].Spans, {{0, 3, "i", -1}, {10, 6, "", 0x00FFFF}}, "srt");

    // In ASS the dialogue's own \an wins over its style's alignment; tags
    // there are text, as the format has none.
    ASSERT_TRUE(ReadSubtitleEntries("[Script Info]\r\n[V4+ Styles]\r\n"
                                    "Format: Name, Fontname, Fontsize, PrimaryColour, Alignment\r\n"
                                    "Style: Sign,Arial,20,&H00FFFFFF,8\r\n[Events]\r\n"
                                    "Format: Start, End, Style, Text\r\n"
                                    "Dialogue: 0:00:01.00,0:00:02.00,Sign,sign at the top\r\n"
                                    "Dialogue: 0:00:01.00,0:00:02.00,Sign,{\\an2}moved down <i>\r\n",
                                    SubtitleKind::Ass, e));
    // The vector still held the SRT entry when it was passed in again, so a count of 2 shows that
    // reading replaces the earlier content.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Alignment, 8);
    EXPECT_EQ(e[1].Alignment, 2);
    EXPECT_EQ(e[1].Text, "moved down <i>");
    EXPECT_TRUE(e[1].Spans.empty());
}

TEST(SrtMarkup, LongLinesOfMarkupAreReadWhole)
{
    // A megabyte of openings that never close, and of tags between text:
    // each is looked at once, so this takes no longer than any megabyte.
    const std::string braces(1 << 20, '{');
    // The unclosed text repeats three characters 262144 times, and the tagged text repeats nine
    // characters 131072 times. If each opening searched to the end of the text for its close, the
    // time would grow with the square of the length.
    std::string unclosed, tags, expected;
    for (int i = 0; i < (1 << 18); ++i)
        unclosed += "{\\x";
    for (int i = 0; i < (1 << 17); ++i) {
        // The final < stands directly before the next <i>, so it has to stay as text without
        // swallowing the tag behind it.
        tags += "<i>a</i><";
        expected += "a<";
    }
    EXPECT_EQ(ReadSrtMarkup(braces).text, braces);
    EXPECT_EQ(ReadSrtMarkup(unclosed).text, unclosed);
    const MarkedText m = ReadSrtMarkup(tags);
    EXPECT_EQ(m.text, expected);
    // The plain < between two letters keeps their spans apart, so there is one for each
    // repetition.
    ASSERT_EQ(m.spans.size(), static_cast<size_t>(1 << 17));
    // Each repetition leaves two characters, so the last letter is at 2 * (131072 - 1) = 262142.
    EXPECT_EQ(m.spans.back().From, (1 << 18) - 2);
}

}  // namespace
}  // namespace orvanta
