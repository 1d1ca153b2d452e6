#include <gtest/gtest.h>

#include <filesystem>

#include "download/download_names.h"
#include "download/download_record.h"
#include "download/progress_text.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

TEST(DownloadNames, TitleKeepsOnlyLettersAndDigits)
{
    // Each other byte becomes one underscore and nothing is merged, so the space and "#" before
    // the 1 give two.
    EXPECT_EQ(SanitizeTitle("Best Clip #1 (HD)"), "Best_Clip__1__HD_");
    EXPECT_EQ(SanitizeTitle("../etc/passwd"), "___etc_passwd");
    EXPECT_EQ(SanitizeTitle("Ça"), "__a");  // both bytes of the letter
}

TEST(DownloadNames, FormatOfTheQualityLabel)
{
    EXPECT_EQ(LabelFormat("MP4, 1280x720"), "MP4");
    // The format is cut at the first comma or bracket, and the blank before the bracket stays.
    // SafeSourceFormat drops it later.
    EXPECT_EQ(LabelFormat("FLV (320p)"), "FLV ");
    EXPECT_EQ(LabelFormat("webm"), "webm");
    EXPECT_EQ(LabelFormat(""), "flv");
}

TEST(DownloadNames, HostileFormatsStayInsideTheFolder)
{
    struct Case {
        const char* format;
        const char* safe;
    };
    // Only letters and digits are kept, at most five of them, so webm1234 becomes webm1. If
    // nothing remains the result is flv. The format is a C string, so "mp4\0x" ends at the zero
    // byte.
    const Case cases[] = {{"../../x", "x"}, {"mp4/..", "mp4"}, {"..", "flv"},  {"/", "flv"},
                          {"MP4 ", "MP4"},  {"webm1234", "webm1"}, {"mp4\0x", "mp4"}, {" 3gp", "3gp"}};
    const std::string folder = DownloadFolder("/opt/orvanta/");
    EXPECT_EQ(folder, "/opt/orvanta/Download_Video/");
    for (const Case& c : cases) {
        EXPECT_EQ(SafeSourceFormat(c.format), c.safe) << c.format;
        const std::string name = DownloadFileName("A/../b", 2, c.format);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        // lexically_normal resolves dots in the text alone, so the file need not exist. A name
        // that climbed out would change the parent folder.
        const auto path = std::filesystem::path(folder + name).lexically_normal();
        EXPECT_EQ(path.parent_path().string() + "/", folder) << name;
    }
    EXPECT_EQ(DownloadFileName("Best Clip", 0, "MP4"), "Best_Clip0.MP4");
}

TEST(DownloadNames, LongNamesAreCutBetweenWholeCharacters)
{
    // "日本" is two characters of three bytes each.
    EXPECT_EQ(Utf8Prefix("日本", 6), "日本");
    EXPECT_EQ(Utf8Prefix("日本", 5), "日");
    EXPECT_EQ(Utf8Prefix("日本", 3), "日");
    EXPECT_EQ(Utf8Prefix("日本", 2), "");
    EXPECT_EQ(Utf8Prefix("a日", 3), "a");
    EXPECT_EQ(Utf8Prefix("abc", 0), "");

    std::string title;
    for (int i = 0; i < 90; ++i)
        title += "題";
    ASSERT_EQ(title.size(), 270u);
    const std::string name = DownloadFileName(title, 12, "MP4", 100);
    EXPECT_EQ(name.size(), 99u) << name;  // 31 whole characters, never half of one
    EXPECT_TRUE(name.ends_with("12.MP4")) << name;
    EXPECT_EQ(DownloadStem(title, 12, "MP4", 100) + ".MP4", name);
    EXPECT_EQ(DownloadFileName("Short", 0, "MP4", 100), "Short0.MP4");
    // No room at all keeps index and format.
    EXPECT_EQ(DownloadFileName(title, 3, "MP4", 2), "3.MP4");

    test::TempDir dir;
    const size_t limit = DownloadNameLimit(dir.path());
    EXPECT_GE(limit, 100u);
    EXPECT_LE(DownloadFileName(title, 0, "MP4", limit).size(), limit);
}

TEST(DownloadProgress, AmountPercentAndRemainingTime)
{
    EXPECT_EQ(DownloadAmountText(13107200, 50331648), "12.50 MB / 48.00 MB");
    // Amounts are in units of 1048576 bytes with a thousands separator, so large files stay in MB.
    EXPECT_EQ(DownloadAmountText(0, int64_t(1536) * 1048576), "0.00 MB / 1,536.00 MB");
    EXPECT_EQ(DownloadPercentOf(13107200, 50331648), 26);
    // An unknown total of 0 gives 0 percent instead of a division by zero.
    EXPECT_EQ(DownloadPercentOf(5, 0), 0);
    // 25 % after 30 seconds leaves 90 seconds.
    EXPECT_EQ(RemainingTimeText(RemainingTimeUs(30000000, 25, 0)), "Remaining time: 00:01:30");
    // Before the first progress the last value stays.
    EXPECT_EQ(RemainingTimeUs(30000000, 0, 7), 7);
}

TEST(DownloadProgress, MoreThanTheWholeNeverShowsPastItsEnd)
{
    EXPECT_EQ(DownloadPercentOf(2 * 31973, 31973), 100);
    EXPECT_EQ(DownloadPercentOf(-5, 31973), 0);
    EXPECT_EQ(RemainingTimeUs(30000000, 120, 0), 0);
    EXPECT_EQ(RemainingTimeUs(30000000, 100, 0), 0);
    EXPECT_EQ(RemainingTimeText(-19000000), "Remaining time: 00:00:00");
    EXPECT_EQ(DownloadFailedText(""), "Download failed!");
    EXPECT_EQ(DownloadFailedText("The server sent more than the 31,973 bytes announced."),
              "Download failed! The server sent more than the 31,973 bytes announced.");
    EXPECT_EQ(BytesText(31973), "31,973 bytes");
    EXPECT_EQ(BytesText(7), "7 bytes");
}

TEST(DownloadRecord, RoundTripReplaceAndForget)
{
    test::TempDir dir;
    DownloadRecord record(dir.path() + "/");
    EXPECT_EQ(record.PageOf("Best_Clip_0.MP4"), "");
    ASSERT_TRUE(record.Record("Best_Clip_0.MP4", "http://www.example.org/watch?v=1"));
    ASSERT_TRUE(record.Record("Other1.flv", "http://vimeo.example/2"));
    // The same name in other letters replaces the first entry, because names are compared without
    // regard to case.
    ASSERT_TRUE(record.Record("best_clip_0.mp4", "http://www.example.org/watch?v=3"));
    EXPECT_EQ(record.PageOf("Best_Clip_0.MP4"), "http://www.example.org/watch?v=3");
    const std::string text = test::ReadFile(record.Path());
    EXPECT_NE(text.find("[Download]"), std::string::npos);
    // A new object has nothing in memory, so this shows that the entry reached the disk.
    EXPECT_EQ(DownloadRecord(dir.path() + "/").PageOf("Other1.flv"), "http://vimeo.example/2");

    // A page address may not start keys of its own.
    EXPECT_FALSE(record.Record("x.mp4", "http://a.b/\r\nEvil.mp4=http://c.d/"));
    // The line break would have started a second entry, so the whole call is refused.
    EXPECT_EQ(record.PageOf("Evil.mp4"), "");

    ASSERT_TRUE(record.Forget("Best_Clip_0.MP4"));
    EXPECT_EQ(record.PageOf("Best_Clip_0.MP4"), "");
    EXPECT_EQ(record.PageOf("Other1.flv"), "http://vimeo.example/2");
    // Forgetting an unknown name succeeds, since the entry is absent either way.
    EXPECT_TRUE(record.Forget("never.mp4"));
    // No temp file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace orvanta
