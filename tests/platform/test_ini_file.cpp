/*
 * Checks how settings are read from and written to INI files, how INI text is split and built in
 * memory, and how numbers turn into text and back. The file tests work in a TempDir of their own:
 * they put exact bytes on disk with WriteFile, go through IniFile or IniDocument::Load, then
 * compare values read back or the raw bytes from ReadFile. Raw bytes matter because comments, line
 * ends and key placement do not show in a read value. The number tests need no file, but one of
 * them swaps the process-wide locale and has to put it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    TempDir dir;
    // none.ini is never created: an IniFile on a missing path must still construct, and its reads
    // fall back to the default.
    IniFile missing(dir.file("none.ini"));
    EXPECT_EQ(missing.ReadString("Setup", "OutputDIR", "dflt"), "dflt");
    EXPECT_EQ(missing.ReadInteger("Setup", "BatchCount", 7), 7);
    EXPECT_TRUE(missing.ReadBool("Setup", "Sound", true));

    WriteFile(dir.file("a.ini"), "[Setup]\r\nSound=0\r\n");
    IniFile ini(dir.file("a.ini"));
    // Sound exists, but under [Setup]; a lookup that ignored the section would give "0" here.
    EXPECT_EQ(ini.ReadString("Other", "Sound", "x"), "x");
    EXPECT_EQ(ini.ReadString("Setup", "Missing", "y"), "y");
}

TEST(IniFile, ReadsWithTheWindowsProfileRules)
{
    TempDir dir;
    WriteFile(dir.file("a.ini"),
              "; a comment = not a key\n"
              "[ setup ]\n"
              "  OutputDir  =  /videos/out  \n"
              "Quoted=\"  spaced  \"\n"
              "Single='x'\n"
              "Mismatched=\"x'\n"
              "dup=first\n"
              "DUP=second\n"
              "no equals sign here\n"
              "Count=12\n"
              "Hex=$1F\n"
              "Bad=12abc\n"
              "Rate=29.97\n"
              "[Next]\n"
              "Count=99\n");
    IniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.ReadString("SETUP", "outputdir", ""), "/videos/out");
    // Matching quotes come off after the outer blanks, so blanks inside them survive; unequal
    // quotes, as in Mismatched, stay part of the value.
    EXPECT_EQ(ini.ReadString("Setup", "Quoted", ""), "  spaced  ");
    EXPECT_EQ(ini.ReadString("Setup", "Single", ""), "x");
    EXPECT_EQ(ini.ReadString("Setup", "Mismatched", ""), "\"x'");
    EXPECT_EQ(ini.ReadString("Setup", "Dup", ""), "first");
    EXPECT_EQ(ini.ReadString("Setup", "; a comment", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Setup", "Count", -1), 12);
    // A leading $ marks hexadecimal: $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Setup", "Hex", -1), 31);
    // Text that is not wholly an integer gives the default, not its leading digits: 12abc is not
    // 12, and 29.97 is not 29.
    EXPECT_EQ(ini.ReadInteger("Setup", "Bad", -1), -1);
    EXPECT_EQ(ini.ReadInteger("Setup", "Rate", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Setup", "Rate", -1), 29.97);
    EXPECT_EQ(ini.ReadInteger("Next", "Count", -1), 99);
    // Eleven lines stand below the setup header; DUP and the line without "=" drop out, which
    // leaves nine.
    EXPECT_EQ(ini.ReadSection("Setup").size(), 9u);  // dup once, the comment and the line without "=" not at all
}

TEST(IniFile, WritingKeepsOtherLinesAndComments)
{
    TempDir dir;
    const std::string path = dir.file("a.ini");
    WriteFile(path, "; header comment\n[Setup]\nA=1\n; inner comment\nB=2\n\n[Other]\nC=3\n");
    IniFile ini(path);
    // Must change the existing B=2. Were "b" appended as a second key, the first would still win
    // and the read of B below would give "2".
    ASSERT_TRUE(ini.WriteString("setup", "b", "two"));
    ASSERT_TRUE(ini.WriteInteger("Setup", "New", 5));
    // [Fresh] does not exist yet, so this write has to create it; the next one adds to it.
    ASSERT_TRUE(ini.WriteBool("Fresh", "On", true));
    ASSERT_TRUE(ini.WriteFloat("Fresh", "Rate", 29.97));

    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("; header comment"), std::string::npos);
    EXPECT_NE(text.find("; inner comment"), std::string::npos);
    EXPECT_EQ(ini.ReadString("Setup", "A", ""), "1");
    EXPECT_EQ(ini.ReadString("Setup", "B", ""), "two");
    EXPECT_EQ(ini.ReadInteger("Setup", "New", 0), 5);
    EXPECT_EQ(ini.ReadString("Other", "C", ""), "3");
    EXPECT_EQ(ini.ReadString("Fresh", "On", ""), "1");
    EXPECT_EQ(ini.ReadString("Fresh", "Rate", ""), "29.97");
    // The new key lands in its own section, before the next section starts.
    EXPECT_LT(text.find("New=5"), text.find("[Other]"));
}

TEST(IniFile, EveryLineEndReadsAndWritesKeepTheFilesOwn)
{
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        TempDir dir;
        const std::string path = dir.file("a.ini");
        WriteFile(path, "[Setup]" + end + "A=1" + end + "B=2" + end + end + "[Other]" + end + "C=3" + end);
        IniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("Setup", "A", 0), 1);
        EXPECT_EQ(ini.ReadInteger("Setup", "B", 0), 2);
        EXPECT_EQ(ini.ReadInteger("Other", "C", 0), 3);
        // The blank line before [Other] makes the placement visible: the key has to follow B=2
        // directly, not the blank line.
        ASSERT_TRUE(ini.WriteString("Setup", "New", "x"));
        const std::string text = ReadFile(path);
        // The new key lands in its section, on a line of the file's own end.
        EXPECT_NE(text.find("B=2" + end + "New=x" + end), std::string::npos) << text;
        EXPECT_LT(text.find("New=x"), text.find("[Other]"));
        // The CR LF round is left out because its text rightly contains this pair.
        if (end != "\r\n") {
            EXPECT_EQ(text.find("\r\n"), std::string::npos);
        }
        EXPECT_EQ(ini.ReadString("Setup", "New", ""), "x");
        EXPECT_EQ(ini.ReadInteger("Other", "C", 0), 3);
    }
    // A file without any line end is one line; a new file gets CR LF.
    TempDir dir;
    // The header has no line end of its own, so the write must also finish that line before adding
    // the key.
    WriteFile(dir.file("one.ini"), "[S]");
    IniFile one(dir.file("one.ini"));
    ASSERT_TRUE(one.WriteInteger("S", "K", 4));
    EXPECT_EQ(ReadFile(dir.file("one.ini")), "[S]\r\nK=4\r\n");
}

TEST(IniFile, ValuesWithLineBreaksAreRefusedAndNothingIsWritten)
{
    TempDir dir;
    const std::string path = dir.file("a.ini");
    WriteFile(path, "[Setup]\nA=1\n");
    IniFile ini(path);
    // Written as it is, this value would read back as a new section with a key of its own.
    EXPECT_FALSE(ini.WriteString("Setup", "A", "x\r\n[Evil]\r\nB=2"));
    EXPECT_FALSE(ini.WriteString("Setup", "A", "x\ny"));
    // The line would be A=B=x, which cannot be told from key A with the value "B=x".
    EXPECT_FALSE(ini.WriteString("Setup", "A=B", "x"));
    // Comparing the whole file also catches a refused write that changed only part of it.
    EXPECT_EQ(ReadFile(path), "[Setup]\nA=1\n");
}

TEST(IniFile, WritesAreAtomicAndLeaveNoTempFiles)
{
    TempDir dir;
    const std::string path = dir.file("a.ini");
    WriteFile(path, "[Setup]\nA=1\n");
    // A mode set on purpose, so that a write which puts a new file in place of the old one shows
    // up if it fails to carry the mode over.
    chmod(path.c_str(), 0640);
    IniFile ini(path);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(ini.WriteInteger("Setup", "A", i));
    EXPECT_EQ(ini.ReadInteger("Setup", "A", -1), 19);
    // The iterator skips only "." and "..", so hidden leftovers count too; the one entry expected
    // is a.ini itself.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A folder that cannot be written fails cleanly and keeps the old file.
    IniFile nowhere(dir.file("missing/folder/a.ini"));
    EXPECT_FALSE(nowhere.WriteString("Setup", "A", "1"));
}

// A locale whose decimal separator is a comma, as in many European locales.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(IniDocument, SectionsReadsEverySectionInOnePassAsReadDoes)
{
    TempDir dir;
    // Two separate [One] blocks and a key ahead of any header: the blocks stay apart, giving three
    // sections, and loose=1 belongs to none.
    WriteFile(dir.file("a.ini"),
              "; head\r\nloose=1\r\n[One]\r\n Key = \"quoted value\" \r\nkey=second\r\nOther=x\r\n"
              "[Two]\r\nnot a key\r\n;k=v\r\nK=v\r\n[One]\r\nKey=again\r\n");
    const IniDocument doc = IniDocument::Load(dir.file("a.ini"));
    const std::vector<IniSection> sections = doc.Sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "One");
    // The first of duplicate keys wins, names compare without case.
    ASSERT_EQ(sections[0].entries.size(), 2u);
    EXPECT_EQ(sections[0].entries[0], (std::pair<std::string, std::string>{"Key", "quoted value"}));
    EXPECT_EQ(sections[0].entries[1].first, "Other");
    // Read must agree with the first [One] block and its first Key, not with "second" or with
    // "again" from the later block.
    EXPECT_EQ(*doc.Read("one", "KEY"), sections[0].entries[0].second);
    ASSERT_EQ(sections[1].entries.size(), 1u);
    EXPECT_EQ(sections[1].entries[0].second, "v");
    EXPECT_EQ(sections[2].entries[0].second, "again");
}

TEST(IniDocument, AppendedSectionsReadBackAndRefuseLineBreaks)
{
    IniDocument doc;
    ASSERT_TRUE(doc.AppendSection({"S 1", {{"A", "1"}, {"B", "two words"}}}));
    ASSERT_TRUE(doc.AppendSection({"S 2", {}}));
    EXPECT_FALSE(doc.AppendSection({"S 3", {{"A", "line\nbreak"}}}));
    EXPECT_FALSE(doc.AppendSection({"bad]", {{"A", "1"}}}));
    EXPECT_FALSE(doc.AppendSection({"S 4", {{"A=B", "1"}}}));
    // A blank line goes between sections but not after the last, and an empty section is just its
    // header. The three refused sections left nothing behind, not even a header.
    EXPECT_EQ(doc.Text(), "[S 1]\r\nA=1\r\nB=two words\r\n\r\n[S 2]\r\n");
    EXPECT_EQ(*doc.Read("S 1", "B"), "two words");
    EXPECT_FALSE(doc.SectionExists("S 3"));
}

TEST(NumberText, DecimalTextIgnoresTheLocale)
{
    // The new locale owns the facet and deletes it with its last user. The global locale is kept
    // to be restored, or later tests in this process would run with the comma.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    struct Case {
        double value;
        const char* text;
    };
    // At most 15 significant digits: 640 / 480 keeps 14 after the point. Trailing zeros go, and
    // 1000000 gets no exponent.
    const Case cases[] = {{640.0 / 480, "1.33333333333333"}, {2.5, "2.5"},   {29.97, "29.97"},
                          {25, "25"},                         {-1, "-1"},     {0, "0"},
                          {0.01, "0.01"},                     {23.976, "23.976"}, {1000000, "1000000"}};
    // EXPECT, not ASSERT: a failure must not leave the test before the locale is restored.
    for (const auto& c : cases)
        EXPECT_EQ(DecimalNumberText(c.value), c.text) << c.value;
    std::locale::global(previous);
}

TEST(NumberText, Int32TextIsStrict)
{
    int32_t v = 0;
    EXPECT_TRUE(ReadInt32Text(" 42 ", v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(ReadInt32Text("-1", v));
    EXPECT_EQ(v, -1);
    // 99999999999 is all digits but above the int32_t maximum of 2147483647, so it must be
    // refused, not wrapped or clamped.
    for (const char* bad : {"", "4x", "1.5", "99999999999", "x"})
        EXPECT_FALSE(ReadInt32Text(bad, v)) << bad;
}

}  // namespace
}  // namespace orvanta
