/*
 * Feeds subtitle texts to the reader and checks the entries that come back. Read runs the parser
 * on a text in memory, and Ass wraps style and event lines in a complete script, so most tests
 * show just the lines they are about. The SRT tests cover block splitting, sorting and encoding,
 * and the ASS tests cover columns, colours, override codes and sections. The last test goes
 * through LoadSubtitleFile, which picks the format by extension and stores the entries in a task.
 * Times are in microseconds, and -1 marks one that could not be read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "conversion/subtitle_file.h"
#include "conversion/subtitle_reader.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Returns the entries whatever the result was, because an empty list can go with success: an ASS
// script without dialogue reads well. Tests that care about the difference pass ok.
std::vector<TMySub> Read(const std::string& text, SubtitleKind kind, bool* ok = nullptr)
{
    std::vector<TMySub> entries;
    const bool read = ReadSubtitleEntries(text, kind, entries);
    if (ok)
        *ok = read;
    return entries;
}

// The Format lines give the order of the columns for styles and events used in these tests. Text
// is the last event column, so it can hold commas. A test replaces info to change or spoil the
// script height.
std::string Ass(const std::string& styles, const std::string& events, const std::string& info = "PlayResY: 288\r\n")
{
    return "[Script Info]\r\n" + info + "\r\n[V4+ Styles]\r\n"
           "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, Bold, Italic, Underline, Alignment\r\n" +
           styles + "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, Text\r\n" + events;
}

// Matched to the Format line of Ass: size 18.6, yellow as primary colour, bold -1 (on), italic 0
// (off), underline -1 (on) and alignment 8.
const std::string kStyle = "Style: Default,DejaVu Sans,18.6,&H0000FFFF,&H00000000,-1,0,-1,8\r\n";

TEST(SubtitleTime, ReadsClockTextsAndRefusesOtherShapes)
{
    // 1:02:03.004 is 3600 + 120 + 3.004 s = 3723004000 us. Outer spaces are ignored. Minutes need
    // two digits while seconds may have one, so "0:00:1.5" is read and "0:0:1.5" is refused. "nan"
    // is listed because C number parsing accepts it as a value.
    const struct {
        const char* text;
        int64_t us;
    } cases[] = {
        {"00:00:01.500", 1500000},  {"0:00:01.50", 1500000},  {"1:02:03.004", 3723004000},
        {"10:00:00", 36000000000},  {"0:0:1.5", -1},          {"00:01", -1},
        {"00:00:01:00", -1},        {"aa:00:01.00", -1},      {"00:00:nan", -1},
        {" 0:00:02.25 ", 2250000},  {"", -1},                 {"0:00:1.5", 1500000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubtitleTime(c.text), c.us) << c.text;
}

TEST(SubtitleKind, OnlySrtExtensionReadsAsSrt)
{
    // The case of the letters does not matter, and just the end of the file name counts: the
    // folder "/a.srt/" does not make its file an SRT.
    EXPECT_EQ(SubtitleKindOf("/a/b.srt"), SubtitleKind::Srt);
    EXPECT_EQ(SubtitleKindOf("/a/b.SrT"), SubtitleKind::Srt);
    EXPECT_EQ(SubtitleKindOf("/a/b.ass"), SubtitleKind::Ass);
    EXPECT_EQ(SubtitleKindOf("/a/b.txt"), SubtitleKind::Ass);
    EXPECT_EQ(SubtitleKindOf("/a.srt/b"), SubtitleKind::Ass);
}

TEST(SrtReader, BlockGivesTimesAndTextWithLineBreak)
{
    bool ok = false;
    const auto e = Read("1\r\n00:00:01,500 --> 00:00:03,000\r\nHello\r\n", SubtitleKind::Srt, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Start, 1500000);
    EXPECT_EQ(e[0].End, 3000000);
    EXPECT_EQ(e[0].Text, "Hello\r\n");
    EXPECT_EQ(e[0].StyleName, "");
    EXPECT_EQ(e[0].Alignment, 2);
    // SRT has no script height. The 0 is what makes the drawing code fall back to a twentieth of
    // the frame for the font.
    EXPECT_EQ(e[0].ScriptHeight, 0);
    EXPECT_EQ(e[0].Font.Size, 20);
    EXPECT_EQ(e[0].Font.Color, 0xFFFFFFu);
}

TEST(SrtReader, BlocksSplitAtBlankLineBeforeCounterAndSortByStart)
{
    // A blank line ends a block just when a counter follows it. In block 2 the blank line before
    // "still first" therefore stays in the text, and so does "42", which has no blank line before
    // it. The surplus blank lines before counter 3 are dropped.
    const std::string text =
        "\xEF\xBB\xBF"
        "1\n00:00:05,000 --> 00:00:06,000 X1:10\nlate\n\n"
        "2\n00:00:01,000 --> 00:00:02,000\nfirst line\n\nstill first\n42\n\n\n"
        "3\n00:00:01,000 --> 00:00:04,000\nsame start\n";
    const auto e = Read(text, SubtitleKind::Srt);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].Text, "first line\r\n\r\nstill first\r\n42\r\n");
    // Both entries start at 1 s and keep their order in the file, while the first block of the
    // file, at 5 s, moves to the end.
    EXPECT_EQ(e[1].Text, "same start\r\n");  // stable for equal starts
    EXPECT_EQ(e[2].Text, "late\r\n");
    // The position "X1:10" after the end time must not spoil the time.
    EXPECT_EQ(e[2].End, 6000000);
}

TEST(SrtReader, FilesWithoutEntriesFail)
{
    // In turn: nothing at all, no counter, a counter alone, times with no text after them, and a
    // counter without a time line.
    for (const char* text : {"", "hello\nworld\n", "1\n", "1\n00:00:01,000 --> 00:00:02,000", "1\nno arrow\n"}) {
        // Starts as the opposite of the expected result, so the check below cannot pass on the
        // starting value.
        bool ok = true;
        EXPECT_TRUE(Read(text, SubtitleKind::Srt, &ok).empty()) << text;
        EXPECT_FALSE(ok) << text;
    }
}

TEST(SrtReader, Utf16LittleEndianFileIsConverted)
{
    const std::u16string text = u"1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕 \U0001F600\r\n";
    std::string bytes = "\xFF\xFE";
    // Writes the low byte of each unit first, as the mark FF FE announces. The emoji lies above
    // U+FFFF and takes two units here, which the reader has to join into one character.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    const auto e = Read(bytes, SubtitleKind::Srt);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "字幕 \U0001F600\r\n");
}

TEST(AssReader, StyleColumnsColourAndFlags)
{
    // The star before the style name is dropped, and the comma in "Hi, there" stays in the text
    // instead of starting another column.
    const auto e = Read(Ass(kStyle, "Dialogue: 0,0:00:01.00,0:00:02.50,*Default,,0,Hi, there\r\n"), SubtitleKind::Ass);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].StyleName, "Default");
    EXPECT_EQ(e[0].Start, 1000000);
    EXPECT_EQ(e[0].End, 2500000);
    EXPECT_EQ(e[0].Font.Name, "DejaVu Sans");
    // 18.6 is rounded, not cut.
    EXPECT_EQ(e[0].Font.Size, 19);
    EXPECT_EQ(e[0].Font.Color, 0xFFFF00u) << "&H0000FFFF is yellow";
    EXPECT_TRUE(e[0].Font.Bold);
    EXPECT_FALSE(e[0].Font.Italic);
    EXPECT_TRUE(e[0].Font.Underline);
    EXPECT_EQ(e[0].Alignment, 8);
    EXPECT_EQ(e[0].ScriptHeight, 288);
    EXPECT_EQ(e[0].Text, "Hi, there");
}

TEST(AssReader, ColourBytesReadFromTheEnd)
{
    // The digits are blue, green, red when read from the left, so &H00FF8040 has red 40, green 80
    // and blue FF: 0x4080FF. Counting from the end lets the six-digit form work as well. An
    // unreadable pair counts as FF, which turns "zz" into full blue, and a text that is too short
    // gives white.
    const struct {
        const char* colour;
        uint32_t rgb;
    } cases[] = {
        {"&H00FF8040", 0x4080FFu}, {"&H000000FF", 0xFF0000u}, {"&HFFFFFF", 0xFFFFFFu},
        {"&H00zz0000", 0x0000FFu}, {"FF", 0xFFFFFFu},         {"", 0xFFFFFFu},
    };
    for (const auto& c : cases) {
        const std::string style = std::string("Style: S,Arial,20,") + c.colour + ",&H0,0,0,0,x\r\n";
        const auto e = Read(Ass(style, "Dialogue: 0,0:00:00.00,0:00:01.00,S,,0,t\r\n"), SubtitleKind::Ass);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].Font.Color, c.rgb) << c.colour;
        EXPECT_EQ(e[0].Alignment, 2) << "alignment that is not a number";
    }
}

TEST(AssReader, DialogueTextRules)
{
    // Both \N and \n become a line break. Text between {\p1} and {\p0} is a drawing and is dropped
    // with its codes, while a brace that is not closed is kept as plain text.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\\i1}Hi{\\i0}\\Nthere", "Hi\r\nthere"},
        {"one\\ntwo", "one\r\ntwo"},
        {"{\\p1}m 0 0 l 10 10{\\p0}", ""},
        {"{unclosed text", "{unclosed text"},
        {"a{b}c{d}e", "ace"},
    };
    for (const auto& c : cases) {
        const auto e = Read(Ass(kStyle, std::string("Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,") + c.text + "\r\n"),
                            SubtitleKind::Ass);
        ASSERT_EQ(e.size(), 1u) << c.text;
        EXPECT_EQ(e[0].Text, c.expected) << c.text;
    }
}

TEST(AssReader, OverrideRemovalStopsAfterItsLimits)
{
    // 7000 blocks: 5000 removed as blocks, then up to the first byte above
    // 127 (here the end), so nothing of the blocks is left.
    std::string many;
    for (int i = 0; i < 7000; ++i)
        many += "{x}";
    // "end" disappears as well: once the block limit is reached, the cut runs from the next brace
    // to the end of the text, since no byte above 127 stops it.
    auto e = Read(Ass(kStyle, "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0," + many + "end\r\n"), SubtitleKind::Ass);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "");

    // Past 5000 a block runs to a byte above 127; after 6000 rounds the rest stays.
    std::string mixed;
    for (int i = 0; i < 5000; ++i)
        mixed += "{x}";
    // After the 5000 plain blocks, 1000 rounds are left. Each cuts "{y}" and stops before the two
    // bytes of the accented letter, both above 127. Of the 1500 pairs, 1000 thus lose their block
    // and 500 keep it.
    for (int i = 0; i < 1500; ++i)
        mixed += "{y}\xC3\xA9";
    e = Read(Ass(kStyle, "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0," + mixed + "\r\n"), SubtitleKind::Ass);
    ASSERT_EQ(e.size(), 1u);
    std::string rest;
    for (int i = 0; i < 1000; ++i)
        rest += "\xC3\xA9";
    for (int i = 0; i < 500; ++i)
        rest += "{y}\xC3\xA9";
    EXPECT_EQ(e[0].Text, rest);
}

TEST(AssReader, SectionsDecideSuccess)
{
    bool ok = false;
    EXPECT_TRUE(Read(Ass(kStyle, ""), SubtitleKind::Ass, &ok).empty());
    EXPECT_TRUE(ok) << "reaching the events section is a success";

    // The first text lacks the events section, the second also the styles, the third has no script
    // header and the last is empty.
    for (const std::string& text : {std::string("[Script Info]\r\n[V4+ Styles]\r\n"), std::string("[Script Info]\r\n"),
                                    std::string("no header\r\n[V4+ Styles]\r\n[Events]\r\n"), std::string()}) {
        ok = true;
        Read(text, SubtitleKind::Ass, &ok);
        EXPECT_FALSE(ok) << text;
    }
    // Bare keys without any field.
    ok = false;
    // A bare "Dialogue:" still counts as an entry, and a bare "Format:" after it must do no harm.
    EXPECT_EQ(Read(Ass("Style:\r\n", "Dialogue:\r\nFormat:\r\n"), SubtitleKind::Ass, &ok).size(), 1u);
    EXPECT_TRUE(ok);

    ok = false;
    Read("\xEF\xBB\xBF" + Ass(kStyle, ""), SubtitleKind::Ass, &ok);
    EXPECT_TRUE(ok) << "a byte order mark before the header";
}

TEST(AssReader, UnknownStyleAndBadTimesAndPlayResY)
{
    const auto e = Read(Ass(kStyle,
                            "Dialogue: 0,0:00:03.00,0:00:04.00,Missing,,0,b\r\n\r\n\r\n"
                            "Dialogue: 0,bad,0:00:04.00,Default,,0,a\r\n",
                            "PlayResY: abc\r\n"),
                        SubtitleKind::Ass);
    ASSERT_EQ(e.size(), 2u);
    // The bad time is stored as -1 and sorts before 3 s, so the second line of the file comes
    // first.
    EXPECT_EQ(e[0].Start, -1);
    EXPECT_EQ(e[0].ScriptHeight, 0);
    EXPECT_EQ(e[1].StyleName, "Missing");
    // An unknown style name is kept in the entry, but the font and the alignment fall back to the
    // defaults rather than to the script's style.
    EXPECT_EQ(e[1].Font.Name, DefaultSubtitleFont().Name);
    EXPECT_EQ(e[1].Alignment, 2);
}

TEST(LoadSubtitleFile, ReplacesEntriesRewindsCursorAndFailsOnMissingFile)
{
    test::TempDir dir;
    const std::string srt = dir.file("a.SRT");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // it is loaded.
    std::ofstream(srt) << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n";
    TDVDItem task;
    // Stale state on purpose: five entries and a cursor at 4, which would point past the two
    // entries about to be loaded.
    task.SubtitleEntries.resize(5);
    task.SubtitleCursor = 4;
    ASSERT_TRUE(LoadSubtitleFile(srt, task));
    EXPECT_EQ(task.SubtitleEntries.size(), 2u);
    EXPECT_EQ(task.SubtitleCursor, 0);

    EXPECT_FALSE(LoadSubtitleFile(dir.file("missing.ass"), task));
    // A failed load also clears the list, so the entries of the earlier file are not drawn by
    // mistake.
    EXPECT_TRUE(task.SubtitleEntries.empty());
    // An SRT file read by its extension as ASS has no header.
    const std::string misnamed = dir.file("a.ass");
    std::ofstream(misnamed) << "1\n00:00:01,000 --> 00:00:02,000\nA\n";
    EXPECT_FALSE(LoadSubtitleFile(misnamed, task));
}

}  // namespace
}  // namespace orvanta
