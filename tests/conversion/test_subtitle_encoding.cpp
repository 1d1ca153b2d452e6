// Subtitle files as they come: byte order marks, plain UTF-8, and the old
// national code pages told by detection. The fixtures are written by iconv
// from the UTF-8 text below and read back through LoadSubtitleFile.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "conversion/subtitle_encoding.h"
#include "conversion/subtitle_file.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// The UTF-8 text in the given encoding; empty when iconv cannot write it.
std::string Encoded(const std::string& utf8, const char* encoding)
{
    // iconv_open takes the target encoding first, and reports an unknown name with the value -1,
    // not with null.
    const iconv_t cd = iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // No encoding used here needs more than four bytes for a character, so the output always fits.
    std::string out(utf8.size() * 4 + 16, '\0');
    // iconv wants a pointer to non-const characters but does not change the input.
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* at = out.data();
    // The result is -1 on failure and otherwise a count of irreversible conversions, so any other
    // value passes. None of the encodings used here keeps a shift state, so no closing call is
    // needed to flush one.
    const bool ok = iconv(cd, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    // iconv lowers outLeft by what it writes, so the subtraction leaves the length of the
    // converted text.
    out.resize(out.size() - outLeft);
    return ok ? out : std::string();
}

// Three entries, as a subtitle editor writes them.
std::string Srt(const std::vector<std::string>& lines)
{
    // Entry number n runs from second n to second n + 1. The seconds are a fixed 0 and one digit,
    // so at most eight lines give well-formed times.
    std::string srt;
    for (size_t i = 0; i < lines.size(); ++i)
        srt += std::to_string(i + 1) + "\r\n00:00:0" + std::to_string(i + 1) + ",000 --> 00:00:0" +
               std::to_string(i + 2) + ",000\r\n" + lines[i] + "\r\n\r\n";
    return srt;
}

struct Loaded {
    bool ok = false;
    std::string error;
    std::vector<std::string> texts;
};

// Writes the bytes to a file and loads it into a new task, so the texts come from this file alone.
// They are copied whether or not loading succeeded, which lets a test check that a failed load
// left no entries.
Loaded Load(const test::TempDir& dir, const std::string& name, const std::string& bytes)
{
    test::WriteFile(dir.file(name), bytes);
    TDVDItem task;
    Loaded loaded;
    loaded.ok = LoadSubtitleFile(dir.file(name), task, loaded.error);
    for (const TMySub& e : task.SubtitleEntries)
        loaded.texts.push_back(e.Text);
    return loaded;
}

TEST(SubtitleEncoding, CodePagesAreDetectedAndConverted)
{
    const struct {
        const char* encoding;
        std::vector<std::string> lines;
    } cases[] = {
        {"WINDOWS-1252",
         {"Café crème, à bientôt.", "Où est la bibliothèque? Il était une fois un garçon très âgé.",
          "Il rêvait de Noël et de l'été — «Ça va?»"}},
        {"WINDOWS-1250",
         {"Příliš žluťoučký kůň úpěl ďábelské ódy.", "Dobrý den, jak se máte? Děkuji, mám se výborně.",
          "Śmiało, pójdź do źródła — żółw już śpi."}},
        {"WINDOWS-1251",
         {"Съешь же ещё этих мягких французских булок.", "Где находится библиотека? Спасибо большое.",
          "Да выпей чаю, пока не остыл."}},
        {"ISO-8859-2",
         {"Zażółć gęślą jaźń.", "Dzień dobry, jak się masz? Dziękuję, wszystko w porządku.",
          "Do zobaczenia jutro rano."}},
        {"ISO-8859-7",
         {"Καλημέρα, τι κάνεις;", "Είμαι καλά, ευχαριστώ πολύ. Πού είναι η βιβλιοθήκη;",
          "Θα τα πούμε αύριο το πρωί."}},
        {"GBK",
         {"我们明天早上八点在火车站见面。", "别忘了带上你的护照和车票。", "今天天气很好，我们去公园散步吧。"}},
        {"GB18030",
         {"他说：“这件事情我们以后再谈。”", "请把窗户关上，外面太冷了。", "电影马上就要开始了，快点儿！"}},
        {"BIG5",
         {"我們明天早上八點在火車站見面。", "別忘了帶上你的護照和車票。", "今天天氣很好，我們去公園散步吧。"}},
        {"SHIFT_JIS",
         {"明日の朝八時に駅で会いましょう。", "パスポートと切符を忘れないでください。", "今日はいい天気ですね。"}},
        {"EUC-KR",
         {"내일 아침 여덟 시에 기차역에서 만나요.", "여권과 표를 잊지 마세요.", "오늘은 날씨가 정말 좋네요."}},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        // Times, numbers and arrows are ASCII and come out as the same bytes in each of these
        // encodings; only the spoken lines tell them apart.
        const std::string bytes = Encoded(Srt(c.lines), c.encoding);
        ASSERT_FALSE(bytes.empty()) << c.encoding;
        // Bytes that happened to be valid UTF-8 could be taken as they are, and the case would
        // pass without any detection.
        ASSERT_FALSE(IsValidUtf8(bytes)) << c.encoding << ": the fixture must not read as UTF-8";
        const Loaded loaded = Load(dir, std::string(c.encoding) + ".srt", bytes);
        ASSERT_TRUE(loaded.ok) << c.encoding << ": " << loaded.error;
        // This must stop the test on a mismatch, as the loop below indexes the loaded texts by the
        // number of lines written.
        ASSERT_EQ(loaded.texts.size(), c.lines.size()) << c.encoding;
        // Only the text is compared and not the name of the encoding found, so a related encoding
        // that maps the bytes to the same characters is just as good.
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(loaded.texts[i], c.lines[i] + "\r\n") << c.encoding;
    }
}

TEST(SubtitleEncoding, ByteOrderMarksDecideAndUtf8StaysAsItIs)
{
    // U+1F600 lies outside the first 65536 code points, so in UTF-16 it becomes the pair D83D
    // DE00. Both byte orders must join such a pair into one character again.
    const std::string text = "Grüße aus Köln, 字幕 \U0001F600";
    const std::string srt = Srt({text});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8-bom.srt", "\xEF\xBB\xBF" + srt},
        {"utf16le.srt", "\xFF\xFE" + Encoded(srt, "UTF-16LE")},
        {"utf16be.srt", "\xFE\xFF" + Encoded(srt, "UTF-16BE")},
        {"utf8.srt", srt},
    };
    test::TempDir dir;
    // iconv writes no mark when the byte order is part of the encoding name, so the UTF-16 cases
    // add theirs by hand.
    for (const auto& c : cases) {
        const Loaded loaded = Load(dir, c.name, c.bytes);
        ASSERT_TRUE(loaded.ok) << c.name << ": " << loaded.error;
        ASSERT_EQ(loaded.texts.size(), 1u) << c.name;
        EXPECT_EQ(loaded.texts[0], text + "\r\n") << c.name;
    }

    // An ASS script in UTF-16 big-endian: its header is found behind the mark.
    const std::string ass = "[Script Info]\r\n[V4+ Styles]\r\n[Events]\r\nFormat: Start, End, Style, Text\r\n"
                            "Dialogue: 0:00:01.00,0:00:02.00,Default,Ελληνικά\r\n";
    TDVDItem task;
    test::WriteFile(dir.file("be.ass"), "\xFE\xFF" + Encoded(ass, "UTF-16BE"));
    std::string error;
    ASSERT_TRUE(LoadSubtitleFile(dir.file("be.ass"), task, error)) << error;
    ASSERT_EQ(task.SubtitleEntries.size(), 1u);
    // Unlike an SRT entry, a dialogue line from an ASS script gets no line break at its end.
    EXPECT_EQ(task.SubtitleEntries[0].Text, "Ελληνικά");
}

TEST(SubtitleEncoding, BytesOutsideTheEncodingBecomeReplacementCharacters)
{
    // Windows-1252 leaves 0x81 unassigned; the rest of the file still reads.
    std::string bytes = Encoded(Srt({"Café crème, à bientôt, mon frère."}), "WINDOWS-1252");
    // The search text is pure ASCII, so it is found in the converted bytes, and the stray byte
    // lands directly before the word.
    bytes.insert(bytes.find("Caf"), "\x81");
    test::TempDir dir;
    const Loaded loaded = Load(dir, "stray.srt", bytes);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ASSERT_EQ(loaded.texts.size(), 1u);
    // EF BF BD is U+FFFD, one for the single bad byte. The literal is split because a hex escape
    // takes every hex digit that follows, and the C of the next word would become part of it.
    EXPECT_EQ(loaded.texts[0], "\xEF\xBF\xBD" "Café crème, à bientôt, mon frère.\r\n");
}

TEST(SubtitleEncoding, AnEncodingThatCannotBeToldFailsWithTheReason)
{
    // High bytes in no pattern of any language: a damaged or foreign file.
    std::string noise;
    // Each 0x81 to 0x89 can only continue a UTF-8 character, never begin one, so these 360 bytes
    // are not UTF-8 either and detection has to decide.
    for (int i = 0; i < 40; ++i)
        noise += "\x81\x82\x83\x84\x85\x86\x87\x88\x89";
    test::TempDir dir;
    const Loaded loaded = Load(dir, "noise.srt", Srt({noise}));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.texts.empty());
    EXPECT_EQ(loaded.error, "The text encoding of the file cannot be told.");
    // The notice puts a fixed first line before the reason and separates the two with a carriage
    // return alone.
    EXPECT_EQ(SubtitleLoadNotice(loaded.error), "Subtitle is load failed.\rThe text encoding of the file cannot be told.");

    // The other failures say why too.
    TDVDItem task;
    // The same string serves both failures, so the exact comparison at the end also shows that a
    // new reason replaces the old one.
    std::string error;
    EXPECT_FALSE(LoadSubtitleFile(dir.file("missing.srt"), task, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // Plain ASCII passes the encoding step, so this failure comes from finding no entry and
    // carries a different reason.
    test::WriteFile(dir.file("empty.srt"), "just a line\r\n");
    EXPECT_FALSE(LoadSubtitleFile(dir.file("empty.srt"), task, error));
    EXPECT_EQ(error, "The file holds no SRT entry.");
}

// C0 AF would spell the slash, 2F, in two bytes instead of one. ED A0 80 would be U+D800 and F4 90
// 80 80 would be U+110000. A lone E9 announces a three-byte character, and here the text ends
// right after it.
TEST(SubtitleEncoding, Utf8Validation)
{
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain", true},           {"caf\xC3\xA9", true},      {"\xE5\xAD\x97", true},
        {"\xF0\x9F\x98\x80", true}, {"caf\xE9", false},         {"\xC0\xAF", false},  // overlong
        {"\xED\xA0\x80", false},    // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE5\xAD", false},        // cut off
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
}  // namespace orvanta
