/*
 * Checks the text and number rules behind a probed source without opening a media file.
 * Information text written by hand goes through the readers for clock, codec, bit rate and size,
 * and tables of cases then cover names, aspect, bit rates, duration and size text. Some figures
 * link the tables: the 10320000 b/s that the rate check gives for an audio-only file is the rate
 * with which the duration check corrects a false MP3 header. A result of 0 or an empty text stands
 * for an unknown value.
 */
#include <gtest/gtest.h>

#include "core/info_fields.h"
#include "core/profile_apply.h"
#include "core/source_facts.h"
#include "core/task_record.h"

namespace orvanta {
namespace {

// The duration argument supplies the rest of its line as well, so callers pass the start and
// bitrate parts with it. Lines end in CR LF, as the readers are expected to handle.
std::string InfoWith(const std::string& duration, const std::string& size)
{
    return "File Name: /videos/a.mp4\r\nFormat: mov,mp4,m4a,3gp,3g2,mj2\r\nDuration: " + duration +
           "\r\nFile Size: " + size +
           "\r\nStream #0(und): Video: h264 (High), yuv420p(progressive), 320x240, 270 kb/s, 25 fps (default)\r\n"
           "Stream #1(und): Audio: aac (LC), 44100 Hz, mono, fltp, 69 kb/s (default)\r\n";
}

TEST(SourceInfoFields, ReadsClockSizeCodecsAndBitRate)
{
    const std::string info = InfoWith("01:02:03.456, start: 0.000000, bitrate: 353 kb/s", "86.30 KB");
    EXPECT_EQ(InfoDurationClock(info), "01:02:03.456");
    EXPECT_EQ(InfoCodecFirstForm(info, "Video"), "h264 (High)");
    EXPECT_EQ(InfoCodecFirstForm(info, "Audio"), "aac (LC)");
    // The figure is the whole file's rate from the Duration line, not the 270 or 69 kb/s of the
    // streams further down.
    EXPECT_EQ(InfoBitrateText(info), "353");
    EXPECT_EQ(InfoFileSizeText(info), "86 KB");
}

TEST(SourceInfoFields, FileSizeTextDropsThePointAndTwoDecimals)
{
    const struct {
        const char* size;
        const char* text;
    } cases[] = {
        {"86.30 KB", "86 KB"},  {"1.15 MB", "1 MB"},   {"4.56 gb", "4 GB"},
        {"512 B", "512 B"},     {"1023.99 KB", "1023 KB"}, {"N/A", "N/A"},
    };
    // The decimals are cut and not rounded, so 1023.99 stays 1023, and the unit comes out in
    // capitals. Texts without a point, such as "512 B" and "N/A", pass through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(InfoFileSizeText(InfoWith("00:00:01.000, start: 0.000000, bitrate: 1 kb/s", c.size)), c.text)
            << c.size;
    // Without a File Size line the answer is empty.
    EXPECT_EQ(InfoFileSizeText("Duration: 00:00:01.000\r\n"), "");
}

TEST(SourceInfoFields, UnknownBitRateGivesNoNumber)
{
    EXPECT_EQ(InfoBitrateText(InfoWith("00:00:00.040, start: 0.000000, bitrate: N/A", "8.62 KB")), "");
    EXPECT_EQ(InfoBitrateText("Duration: 00:00:01.000, start: 0.000000, bitrate: 12345 kb/s\r\n"), "12345");
}

TEST(SourceInfoFields, OneFrameOfFortyMillisecondsIsAStillPicture)
{
    // A still picture reads as one frame at 25 fps, 1 / 25 s = 0.040 s. Two frames, an unknown
    // duration and an empty text must all answer false, or short clips and unreadable durations
    // would be refused as pictures.
    EXPECT_TRUE(IsStillPicture(InfoWith("00:00:00.040, start: 0.000000, bitrate: N/A", "8.62 KB")));
    EXPECT_FALSE(IsStillPicture(InfoWith("00:00:00.080, start: 0.000000, bitrate: N/A", "8.62 KB")));
    EXPECT_FALSE(IsStillPicture(InfoWith("N/A, start: 0.000000, bitrate: N/A", "8.62 KB")));
    EXPECT_FALSE(IsStillPicture(""));
}

TEST(SourceFacts, OutputNamesReplaceEveryPointAndCountTasks)
{
    EXPECT_EQ(OutputNameFor("/videos/clip.mp4", 1), "clip_mp4_Output_1");
    EXPECT_EQ(OutputNameFor("/videos/my.holiday.2019.mkv", 12), "my_holiday_2019_mkv_Output_12");
    // The folder is removed before the points are replaced, so the one in "a.b" has no effect.
    EXPECT_EQ(OutputNameFor("/a.b/noext", 3), "noext_Output_3");
    EXPECT_EQ(FileNameWithoutFolder("/a.b/c d.avi"), "c d.avi");
    EXPECT_EQ(FileNameWithoutFolder("plain.avi"), "plain.avi");
}

TEST(SourceFacts, SourceFormatIsTheUpperCaseExtension)
{
    EXPECT_EQ(SourceFormatOf("/videos/clip.mkv"), "MKV");
    // The last point decides, so "tar" is not part of the format. A point in a folder name, as in
    // the next case, does not count as an extension.
    EXPECT_EQ(SourceFormatOf("/videos/clip.tar.Gz"), "GZ");
    EXPECT_EQ(SourceFormatOf("/vid.eos/clip"), "");
    EXPECT_EQ(FileExtension("/videos/Notes.TXT"), ".TXT");
}

TEST(SourceFacts, AspectTextFallsBackToThePictureSize)
{
    // A known aspect wins over the picture size and is written with 15 significant digits. Both -1
    // and 0 mean unknown and lead to width / height, such as 720 / 576 = 1.25; a height of 0 must
    // not reach that division.
    EXPECT_EQ(SourceAspectText(1.7777777777777777, 1280, 720), "1.77777777777778");
    EXPECT_EQ(SourceAspectText(-1, 320, 240), "1.33333333333333");  // unknown: square pixels
    EXPECT_EQ(SourceAspectText(0, 720, 576), "1.25");
    EXPECT_EQ(SourceAspectText(-1, 0, 0), "0");  // no picture at all
}

TEST(SourceFacts, VideoBitrateTakesAPlausibleStreamRateElseTheFileRate)
{
    const struct {
        const char* fileText;
        int64_t stream;
        int64_t expected;
    } cases[] = {
        {"353", 270568, 270000},        // the stream's own rate, in whole kb/s
        {"956", 0, 956000},              // Matroska: only the file's rate
        {"956", 1000, 956000},           // 1000 b/s is not believable
        {"956", 10000000, 956000},       // nor is 10 Mb/s
        {"", 0, 0},                      // nothing reads: unknown
        {"N/A", 0, 0},                   // a raw stream's rate: unknown
        {"368339", 0, 10000000},         // capped at 10 Mb/s
    };
    // A stream rate of exactly 1000 or 10000000 is already refused, so both limits are exclusive.
    // The file's text is in kb/s and is multiplied by 1000 before the cap: 368339 would be
    // 368339000 b/s and becomes 10000000.
    for (const auto& c : cases)
        EXPECT_EQ(SourceVideoBitrateFrom(c.fileText, c.stream), c.expected) << c.fileText << " " << c.stream;
}

TEST(SourceFacts, TheDurationCheckTrustsOnlyKnownRates)
{
    const struct {
        int64_t video, audio;
        bool hasVideo, hasAudio;
        int64_t expected;
    } cases[] = {
        {2000000, 128000, true, true, 2128000},
        {2000000, -1, true, false, 2000000},    // no audio stream: its -1 counts nothing
        {0, 128000, true, true, 0},             // the picture's rate unknown
        {2000000, 0, true, true, 0},            // the sound's rate unknown
        {10000000, 128000, true, true, 0},      // raw video: only the cap is known
        {10000000, 320000, false, true, 10320000},  // an audio-only file's rate is checked
    };
    // A result of 0 switches the duration check off. That has to happen when a present stream has
    // no known rate, or when a video rate sits at the cap, because too low a rate makes the
    // estimate too long.
    for (const auto& c : cases)
        EXPECT_EQ(DurationCheckBitrate(c.video, c.audio, c.hasVideo, c.hasAudio), c.expected)
            << c.video << " " << c.audio;
}

TEST(SourceFacts, FarTooShortDurationIsReplacedByTheEstimate)
{
    constexpr int64_t MB = 1024 * 1024;
    const struct {
        int64_t duration;
        int64_t size;
        int64_t bitrate;
        int64_t expected;
    } cases[] = {
        // 10 MB at 1 Mb/s: estimate round(10 / 0.1) = 100 s.
        {2000000, 10 * MB, 1000000, 100000000},
        {16000000, 10 * MB, 1000000, 100000000},   // 100 / 16 > 6
        {17000000, 10 * MB, 1000000, 17000000},    // 100 / 17 < 6: kept
        {26122, 1202721, 10320000, 1000000},       // a lying MP3 header
        {1, 10, 1000, 1},                          // the estimate rounds to 0
        {3000000, 10 * MB, 0, 3000000},            // no rate, no estimate
    };
    // The estimate is the size in MB divided by bitrate / 10000000, rounded to whole seconds. It
    // replaces the duration when it is more than six times longer: 100 / 16 = 6.25 does, 100 / 17
    // = 5.88 does not. For the MP3 case 1.147 / 1.032 rounds to 1 s against 0.026 s. An estimate
    // of 0 leaves the duration alone.
    for (const auto& c : cases)
        EXPECT_EQ(CheckedDuration(c.duration, c.size, c.bitrate), c.expected) << c.duration << " " << c.size;
}

TEST(SourceFacts, SizeTextIsWholeMegabytesOrGigabytesWithOneDecimal)
{
    const struct {
        int64_t duration;
        int64_t audio;
        int64_t video;
        const char* text;
    } cases[] = {
        {2000000, 128000, 768000, "0 MB"},             // 0.224 MB
        {60000000, 128000, 768000, "7 MB"},            // 6.72 MB
        {600000000, 128000, 7872000, "600 MB"},        // 1000 kB/s for 600 s
        {1000000000, 128000, 7872000, "1.0 GB"},       // exactly 1000 MB
        {3600000000, 320000, 9680000, "4.5 GB"},       // 1250 kB/s for an hour
        {999000000, 128000, 7872000, "999 MB"},
    };
    // Sizes here count in decimal units: both rates together, divided by 8, times the seconds. The
    // result is rounded, so 6.72 gives 7, and the text changes to gigabytes at 1000 MB, not at
    // 1024.
    for (const auto& c : cases) {
        TDVDItem task;
        task.Duration = c.duration;
        EXPECT_EQ(EstimateSizeText(task, c.audio, c.video), c.text) << c.duration;
    }
    // -1 takes the source's rates.
    TDVDItem task;
    // The same figures as the second case above, now read from the task, so the text must again be
    // "7 MB".
    task.Duration = 60000000;
    task.SourceAudioBitrate = 128000;
    task.SourceVideoBitrate = 768000;
    EXPECT_EQ(EstimateSizeText(task, -1, -1), "7 MB");
}

}  // namespace
}  // namespace orvanta
