/*
 * Checks how a media file becomes a task: the tests generate files with ffmpeg, pass them through
 * a SourceProbe and compare the task with ffprobe's report or with worked values. The common clips
 * are made on first use in one shared folder, while each test has its own decoder and probe.
 * ProbeSourceFile returns a task on its own, given the number of tasks before it; AddSourceFile
 * appends the task to a list and names it to fit that list. The decoder is reused from file to
 * file, so several tests also check that it is unloaded after a probe, whether the file was
 * accepted or refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/plain_text.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using Names = std::vector<std::string>;
using test::Ffprobe;
using test::TempDir;

// A size of -1 stands for the source's own and must reach the task unresolved. The bit rates add
// up to 768000 + 128000 = 896000 bits, or 112 kB, a second, which is what the task's size estimate
// is checked against.
TFormat Mp4Profile()
{
    TFormat f;
    f.Ext = ".mp4";
    f.Title = "MP4 Video";
    f.Name = "MP4 H.264 Video";
    f.Width = -1;
    f.Height = -1;
    f.VideoBitrate = 768000;
    f.FrameRate = -1;
    f.SampleRate = 44100;
    f.AudioBitrate = 128000;
    f.Channels = 2;
    f.AudioEncoder = "aac";
    f.VideoEncoder = "libx264";
    f.Norm = 1;
    f.Formate = 4;
    return f;
}

// A picture no decoder makes, so that the music thumbnail is recognised.
Bitmap MusicPicture()
{
    Bitmap picture(kMusicPictureWidth, kMusicPictureHeight);
    // 7 is odd, so the bytes run through all 256 values before the pattern repeats.
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = uint8_t(i * 7);
    return picture;
}

// An MP3 whose header says it holds one frame: players and probers believe
// it and report 26 ms.
std::string MakeLyingMp3(const TempDir& dir)
{
    const std::string file = dir.file("lying.mp3");
    // 15 s at 320 kb/s makes about 600,000 bytes, far more than the single frame the header will
    // claim.
    test::Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=15", "-ac", "2", "-c:a",
                  "libmp3lame", "-compression_level", "9", "-b:a", "320k", file});
    std::string bytes = test::ReadFile(file);
    const size_t tag = bytes.find("Info");
    // The tag is four letters, then four bytes of flags, so tag + 7 is the last flag byte; its
    // lowest bit says that a frame count follows. A match beyond the first 2000 bytes would be
    // chance audio data. The empty name returned makes the calling test fail at once.
    if (tag == std::string::npos || tag > 2000 || !(bytes[tag + 7] & 1))
        return {};
    // The length is passed because a plain literal would end at its first zero byte. Four bytes
    // replace four, so nothing after them moves.
    bytes.replace(tag + 8, 4, std::string("\0\0\0\1", 4));  // the frame count, big-endian
    test::WriteFile(file, bytes);
    return file;
}

std::string EmptyFile(const TempDir& dir)
{
    // The file exists but holds no bytes, which makes it a different case from a missing one.
    const std::string file = dir.file("empty.avi");
    test::WriteFile(file, "");
    return file;
}

// The fixtures are made once per test program, when a test first needs them.
const TempDir& Dir()
{
    static const TempDir dir;
    return dir;
}

// The clips are static and shared by the tests of the program, so a test must not change them.
class SourceProbeTest : public testing::Test {
protected:
    // The extra dot in the name shows that output names turn dots into underscores: my.clip.mp4
    // becomes my_clip_mp4.
    static const std::string& Mp4()
    {
        static const std::string file = test::MakeMp4(Dir(), "my.clip.mp4");
        return file;
    }
    static const std::string& Mkv()
    {
        static const std::string file = test::MakeMkvWithTracks(Dir());
        return file;
    }
    static const std::string& Mp3()
    {
        static const std::string file = test::MakeMp3(Dir());
        return file;
    }

    // The 5 is only a recognisable profile position that should come back as ProfileIndex.
    TaskPtr Probe(const std::string& file, int taskCount = 0)
    {
        return probe_.ProbeSourceFile(file, Mp4Profile(), 5, taskCount);
    }

    // Must stay above probe_, whose initialiser is given this decoder.
    TFFDecoder prober_;
    SourceProbe probe_{prober_, MusicPicture()};
};

TEST_F(SourceProbeTest, VideoFileGetsTheFactsFfprobeSees)
{
    const test::ProbedFile probed = Ffprobe(Mp4());
    ASSERT_TRUE(probed.ok);
    const test::ProbedStream& video = *probed.first("video");
    const test::ProbedStream& audio = *probed.first("audio");

    TaskList list;
    ASSERT_TRUE(probe_.AddSourceFile(Mp4(), Mp4Profile(), 5, list));
    EXPECT_FALSE(prober_.Loaded());
    ASSERT_EQ(list.Count(), 1);
    const TDVDItem& t = list[0];

    EXPECT_EQ(t.SourceFile, Mp4());
    EXPECT_EQ(t.SourceFormat, "MP4");
    // Durations are held in microseconds, ffprobe's in seconds.
    EXPECT_NEAR(double(t.Duration) / 1e6, probed.duration, 0.001);
    EXPECT_EQ(t.DurationText, "00:00:02");
    EXPECT_EQ(t.TrimStart, 0);
    // An untouched task spans the whole source, from 0 to its duration.
    EXPECT_EQ(t.TrimEnd, t.Duration);
    EXPECT_EQ(t.SourceWidth, video.width);
    EXPECT_EQ(t.SourceHeight, video.height);
    EXPECT_EQ(t.FrameWidth, video.width);
    EXPECT_EQ(t.FrameHeight, video.height);
    // This checks the fixture, so that the 4:3 expected on the next line is known to be right.
    EXPECT_EQ(video.displayAspect, "4:3");
    EXPECT_NEAR(std::stod(t.SourceAspect), 4.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(t.SourceFrameRate, video.frameRateValue);
    EXPECT_EQ(t.SourceVideoCodec, LowerCase(video.codecName + " (" + video.profile + ")"));
    // The video rate is cut to whole thousands, so 768432 would read 768000; the audio rate is
    // kept exact.
    EXPECT_EQ(t.SourceVideoBitrate, video.bitRate / 1000 * 1000);
    EXPECT_EQ(t.SourceAudioCodec, audio.codecName + " (lc)");
    EXPECT_EQ(t.SourceAudioBitrate, audio.bitRate);
    EXPECT_EQ(t.SourceSampleRate, audio.sampleRate);
    EXPECT_EQ(t.SourceChannels, audio.channels);
    EXPECT_EQ(t.VideoStreamCount, 1);
    EXPECT_EQ(t.AudioStreamCount, 1);

    // "86.30 KB" in the information text, without its decimals.
    char kilobytes[32];
    std::snprintf(kilobytes, sizeof kilobytes, "%.2f", double(test::FileSize(Mp4())) / 1024);
    // Dropping the last three characters, the point and two decimals, cuts instead of rounding:
    // 86.97 becomes 86.
    EXPECT_EQ(t.FileSizeText, std::string(kilobytes, std::strlen(kilobytes) - 3) + " KB");

    // The number after the last comma is the stream's index in the file; the picture is stream 0,
    // so the sound is 1.
    EXPECT_EQ(t.AudioTracks, (Names{audio.language + " aac (LC), 44100 Hz, stereo,1"}));
    EXPECT_EQ(t.SubtitleTracks, (Names{"None", "Add subtitle"}));
    EXPECT_EQ(t.AudioTrackIndex, 0);
    EXPECT_EQ(t.SubtitleIndex, 0);
}

TEST_F(SourceProbeTest, TaskTakesTheProfileAndStartsReady)
{
    // With two tasks before it, the new one is numbered 3.
    const TaskPtr t = Probe(Mp4(), 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->DisplayName, "my_clip_mp4_Output_3");
    EXPECT_EQ(t->OutputName, "my_clip_mp4_Output_3");
    EXPECT_EQ(t->ProfileIndex, 5);
    EXPECT_EQ(t->ProfileName, "MP4 H.264 Video");
    EXPECT_EQ(t->ProfileTitle, "MP4 Video");
    EXPECT_EQ(t->OutputExt, ".mp4");
    // The source's real width is kept in SourceWidth; this field keeps the profile's -1.
    EXPECT_EQ(t->OutputWidth, -1);
    EXPECT_EQ(t->VideoBitrate, 768000);
    EXPECT_EQ(t->AudioCodec, "aac");
    EXPECT_EQ(t->VideoCodec, "libx264");
    EXPECT_EQ(t->Norm, 1);
    EXPECT_EQ(t->Formate, 4);
    EXPECT_EQ(t->AspectClass, 999);
    EXPECT_EQ(t->Volume, -1);
    EXPECT_TRUE(t->Checked);
    EXPECT_FALSE(t->Converted);
    EXPECT_FALSE(t->Downloading);
    EXPECT_FALSE(t->MergeFlag);
    EXPECT_FALSE(t->TrimSet);
    EXPECT_FALSE(t->CropSet);
    EXPECT_EQ(t->Status, "Ready");
    EXPECT_EQ(t->SizeText, "0 MB");  // 2 s at 112 kB/s
    EXPECT_TRUE(t->ProgressText.empty());
}

TEST_F(SourceProbeTest, ThumbnailShowsThePictureOnBlack)
{
    const TaskPtr t = Probe(Mp4());
    ASSERT_TRUE(t && t->Thumbnail);
    const Bitmap& thumbnail = *t->Thumbnail;
    ASSERT_EQ(thumbnail.width, kThumbnailWidth);
    ASSERT_EQ(thumbnail.height, kThumbnailHeight);
    EXPECT_EQ(thumbnail.bitsPerPixel, 24);
    // 320x240 fills 130x98; the last row is the black below it.
    const uint8_t* lastRow = thumbnail.row(kThumbnailHeight - 1);
    EXPECT_TRUE(std::all_of(lastRow, lastRow + thumbnail.rowBytes(), [](uint8_t b) { return b == 0; }));
    int lit = 0;
    // The loop covers the 98 picture rows byte by byte, not pixel by pixel; more than half must be
    // brighter than 32, which an empty box could not reach.
    for (int y = 0; y < 98; ++y)
        for (int x = 0; x < thumbnail.rowBytes(); ++x)
            lit += thumbnail.row(y)[x] > 32;
    EXPECT_GT(lit, thumbnail.rowBytes() * 98 / 2);
}

TEST_F(SourceProbeTest, TracksAreNamedAndTheDefaultComesFirst)
{
    const test::ProbedFile probed = Ffprobe(Mkv());
    ASSERT_EQ(probed.count("audio"), 2);
    ASSERT_TRUE(probed.streams[1].isDefault);
    // The first audio stream has both a title and a language; the track is still listed as English
    // below, so the language wins.
    ASSERT_EQ(probed.streams[1].title, "Commentary");

    const TaskPtr t = Probe(Mkv());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->AudioTracks,
              (Names{"English aac (LC), 48000 Hz, stereo,1", "French aac (LC), 44100 Hz, stereo,2"}));
    EXPECT_EQ(t->SubtitleTracks, (Names{"None", "English,3", "Add subtitle"}));
    EXPECT_EQ(t->AudioStreamCount, 2);
    EXPECT_EQ(t->SourceFormat, "MKV");
    // Matroska gives no stream bit rates: the file's stands for the video.
    EXPECT_EQ(t->SourceVideoBitrate, probed.bitRate / 1000 * 1000);
    EXPECT_EQ(t->SourceSampleRate, 48000);  // the default audio stream
}

TEST_F(SourceProbeTest, TitledStreamWithoutLanguageAndALaterDefault)
{
    const std::string file = Dir().file("titled.mkv");
    // The first sound stream has a title but no language and is explicitly not the default; the
    // second has a language and is the default.
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i",
                              "sine=sample_rate=44100:duration=1", "-f", "lavfi", "-i",
                              "sine=sample_rate=48000:duration=1", "-map", "0:v", "-map", "1:a", "-map", "2:a",
                              "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-ac", "1",
                              "-metadata:s:a:0", "title=Director", "-metadata:s:a:1", "language=spa",
                              "-disposition:a:0", "0", "-disposition:a:1", "default", file}));
    const test::ProbedFile probed = Ffprobe(file);
    ASSERT_TRUE(probed.streams.size() == 3 && probed.streams[1].language.empty() && probed.streams[2].isDefault);

    const TaskPtr t = Probe(file);
    ASSERT_TRUE(t);
    // The default stream moves to the front but keeps its index 2, so the number in the text, not
    // the position in the list, tells which stream it is. Without a language the title serves as
    // the name.
    EXPECT_EQ(t->AudioTracks, (Names{"Spanish aac (LC), 48000 Hz, mono,2", "Director aac (LC), 44100 Hz, mono,1"}));
    EXPECT_EQ(t->SubtitleTracks, (Names{"None", "Add subtitle"}));
}

TEST_F(SourceProbeTest, AudioOnlyFileGetsTheMusicPicture)
{
    const struct {
        std::string file;
        const char* track;
    } cases[] = {
        {Mp3(), "  mp3, 44100 Hz, stereo,0"},
        {test::MakeWav(Dir()), "  pcm_s16le, 44100 Hz, 2 channels,0"},  // WAV names no layout
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Ffprobe(c.file).count("audio"), 1);
        const TaskPtr t = Probe(c.file);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->Thumbnail);
        EXPECT_EQ(t->Thumbnail->width, kMusicPictureWidth);
        EXPECT_EQ(t->Thumbnail->height, kMusicPictureHeight);
        // Comparing all bytes proves that the picture given to the probe was used, not merely one
        // of the same size.
        EXPECT_EQ(t->Thumbnail->pixels, MusicPicture().pixels);
        // With neither language nor title the name stays blank, hence the leading spaces.
        EXPECT_EQ(t->AudioTracks, (Names{c.track}));
        EXPECT_EQ(t->SubtitleTracks, (Names{"None", "Add subtitle"}));
        EXPECT_EQ(t->VideoStreamCount, 0);
        EXPECT_EQ(t->SourceWidth, 0);
        EXPECT_EQ(t->SourceAspect, "0");
        EXPECT_EQ(t->SourceVideoCodec, "");
        EXPECT_EQ(t->SourceSampleRate, 44100);
        EXPECT_EQ(t->SourceChannels, 2);
        EXPECT_FALSE(prober_.Loaded());
    }
}

TEST_F(SourceProbeTest, FarTooShortReportedDurationIsReplacedByTheEstimate)
{
    const std::string file = MakeLyingMp3(Dir());
    ASSERT_FALSE(file.empty());
    const test::ProbedFile probed = Ffprobe(file);
    ASSERT_LT(probed.duration, 0.1);  // the header's lie

    // Some 600,000 bytes in 26 ms would mean over 180 Mb/s, far beyond the cap, so the capped rate
    // is what the estimate works with.
    const TaskPtr t = Probe(file);
    ASSERT_TRUE(t);
    // 0.57 MB at 10 Mb/s (the cap) + 320 kb/s: round(0.57 / 1.032) = 1 s.
    EXPECT_EQ(t->SourceVideoBitrate, 10000000);
    EXPECT_EQ(t->SourceAudioBitrate, 320000);
    EXPECT_EQ(t->Duration, 1000000);
    EXPECT_EQ(t->DurationText, "00:00:01");
    // The trim end has to follow the replaced duration, not the 26 ms first reported.
    EXPECT_EQ(t->TrimEnd, 1000000);
}

TEST_F(SourceProbeTest, SourcesOfUnknownOrVeryHighRateKeepTheirDuration)
{
    // A raw MPEG-2 stream without audio (its rate reads N/A), and raw video
    // far above the rate cap.
    const std::string m2v = Dir().file("raw.m2v");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=duration=4:size=160x120:rate=25", "-c:v",
                              "mpeg2video", m2v}));
    const std::string avi = Dir().file("raw.avi");
    // 640 x 480 x 1.5 bytes x 25 frames is about 92 Mb/s. An estimate made at the 10 Mb/s cap
    // would be many times longer than the real 2 s.
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=duration=2:size=640x480:rate=25", "-c:v", "rawvideo",
                              "-pix_fmt", "yuv420p", avi}));
    for (const auto& [file, seconds] : {std::pair{m2v, 4.0}, std::pair{avi, 2.0}}) {
        SCOPED_TRACE(file);
        const TaskPtr t = Probe(file);
        ASSERT_TRUE(t);
        EXPECT_NEAR(double(t->Duration) / 1e6, seconds, 0.2);
        // The second argument asks for counted frames: 4 x 25 = 100 and 2 x 25 = 50 confirm the
        // lengths independently of the headers.
        const auto counted = Ffprobe(file, true);
        ASSERT_TRUE(counted.first("video"));
        EXPECT_EQ(counted.first("video")->frames, int64_t(seconds * 25));
    }
}

TEST_F(SourceProbeTest, FilesThatAreNoUsableSourceAreRefused)
{
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"still picture", test::MakeStill(Dir())},
        {"random bytes", test::MakeRandomBytes(Dir())},
        {"truncated", test::MakeTruncated(Dir())},
        {"missing", Dir().file("missing.mp4")},
        {"empty", EmptyFile(Dir())},
    };
    // One list and one decoder serve all the cases, so anything a refused file left behind would
    // show up in the next.
    TaskList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(probe_.AddSourceFile(c.file, Mp4Profile(), 0, list));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_FALSE(prober_.Loaded());
    }
    // A refused file leaves the prober ready for the next one.
    EXPECT_TRUE(probe_.AddSourceFile(Mp4(), Mp4Profile(), 0, list));
    // The number is still 1: refused files do not use up numbers.
    EXPECT_EQ(list[0].OutputName, "my_clip_mp4_Output_1");
}

TEST_F(SourceProbeTest, OutputNamesCountTheTasksBefore)
{
    TaskList list;
    for (const std::string& file : {Mp4(), Mkv(), Mp3()})
        ASSERT_TRUE(probe_.AddSourceFile(file, Mp4Profile(), 0, list));
    EXPECT_EQ(list[0].OutputName, "my_clip_mp4_Output_1");
    EXPECT_EQ(list[1].OutputName, "tracks_mkv_Output_2");
    EXPECT_EQ(list[2].OutputName, "tone_mp3_Output_3");
    EXPECT_EQ(list[2].DisplayName, list[2].OutputName);

    // Two sources of one name, the first removed, a third of that name
    // added: it skips the number the remaining one has.
    TempDir a, b, c;
    TaskList same;
    for (const TempDir* dir : {&a, &b})
        ASSERT_TRUE(probe_.AddSourceFile(test::MakeMp4(*dir, "x.mp4", 0.5), Mp4Profile(), 0, same));
    // RemoveCurrent drops the task CurrentTask points at, here the one numbered 1.
    same.CurrentTask = 0;
    ASSERT_TRUE(same.RemoveCurrent());
    // One task is left, so counting alone would give 2 again, the number that task already
    // carries; the new one has to become 3.
    ASSERT_TRUE(probe_.AddSourceFile(test::MakeMp4(c, "x.mp4", 0.5), Mp4Profile(), 0, same));
    ASSERT_EQ(same.Count(), 2);
    EXPECT_EQ(same[0].OutputName, "x_mp4_Output_2");
    EXPECT_EQ(same[1].OutputName, "x_mp4_Output_3");
}

}  // namespace
}  // namespace orvanta
