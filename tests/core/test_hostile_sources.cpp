// Text that comes with a source (its file name, its stream tags) is shown,
// never obeyed: a source probes and builds the same whatever its name, and
// a tag cannot change what kind a stream is.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/command_builder.h"
#include "core/profile_catalog.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "core/track_names.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::TempDir;

// The first shipped profile: MP4 (H.264/AAC), every value as the source.
const TFormat& Mp4Profile()
{
    // Loaded on the first call and kept until the process ends, so the reference returned below
    // stays valid across tests.
    static const ProfileCatalog catalog = [] {
        ProfileCatalog c;
        EXPECT_TRUE(c.LoadCatalog(std::string(ORVANTA_PROGRAM_DIR) + "/")) << c.LastError();
        return c;
    }();
    return catalog.At(0);
}

const TempDir& Dir()
{
    // One folder for the whole process. Tracks calls this while making its own static, so the
    // folder is constructed first and destroyed last.
    static const TempDir dir;
    return dir;
}

// Video, English default audio (stream 1), French audio, English subtitle.
const std::string& Tracks()
{
    // The clip is encoded once and shared, so tests must not write to it; the name tests only link
    // to it.
    static const std::string file = test::MakeMkvWithTracks(Dir(), "tracks.mkv", 1.0);
    return file;
}

// Gives each test its own decoder and output folder. Probe makes a task from a file with the first
// shipped profile, and Options turns that task into the option text that the tests compare.
class HostileSourceTest : public testing::Test {
protected:
    TaskPtr Probe(const std::string& file)
    {
        SourceProbe probe(prober_, Bitmap(kMusicPictureWidth, kMusicPictureHeight));
        return probe.ProbeSourceFile(file, Mp4Profile(), 0, 0);
    }

    std::string Options(TDVDItem& task)
    {
        // Set to the same value for each task, so that two option texts cannot differ merely
        // because their sources have different names.
        task.OutputName = "out";  // the name itself is not under test here
        BuildSettings settings;
        settings.outputFolder = out_.path();
        BuildResult result;
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns
        // void.
        EXPECT_TRUE(BuildOutputOptions(task, settings, result));
        return result.output.Options;
    }

    TFFDecoder prober_;
    TempDir out_;
};

// A copy of an MP4 with square pixels whose "pasp" box says the pixel
// shape is hSpacing:vSpacing instead.
std::string WithPixelShape(const std::string& squareMp4, const std::string& file, uint32_t h, uint32_t v)
{
    std::string bytes = test::ReadFile(squareMp4);
    // After the four letters come two 32-bit numbers, at box + 4 and box + 8, so the file must
    // reach at least to box + 12. An empty result tells the caller that the box was not found or
    // was cut short.
    const size_t box = bytes.find("pasp");
    if (box == std::string::npos || box + 12 > bytes.size())
        return {};
    const uint32_t values[] = {h, v};
    // Writes h and then v, highest byte first: 13000 is 0x32c8 and becomes 00 00 32 c8.
    // Overwriting in place keeps the file's length and the offsets of all other boxes.
    for (size_t i = 0; i < 8; ++i)
        bytes[box + 4 + i] = char(values[i / 4] >> (8 * (3 - i % 4)) & 0xff);
    test::WriteFile(file, bytes);
    return file;
}

TEST_F(HostileSourceTest, AFileNameNeverStandsInForProbeData)
{
    // ffprobe reads the streams independently of the code under test and so gives the stream
    // number expected in the -map option.
    const test::ProbedFile probed = test::Ffprobe(Tracks());
    ASSERT_TRUE(probed.ok);
    const test::ProbedStream* defaultAudio = nullptr;
    for (const test::ProbedStream& s : probed.streams)
        if (s.codecType == "audio" && s.isDefault)
            defaultAudio = &s;
    ASSERT_NE(defaultAudio, nullptr);
    ASSERT_EQ(defaultAudio->index, 1);

    // The same content under a harmless name is the standard that each name below is compared
    // with.
    TaskPtr plain = Probe(Tracks());
    ASSERT_TRUE(plain);
    const std::string plainOptions = Options(*plain);
    // What the plain name builds, by ffprobe's account of the file.
    EXPECT_NE(plainOptions.find("-map 0:" + std::to_string(defaultAudio->index)), std::string::npos) << plainOptions;
    EXPECT_NE(plainOptions.find("-t 1.8"), std::string::npos) << plainOptions;
    EXPECT_EQ(plainOptions.find("-b:v 2k"), std::string::npos) << plainOptions;

    const struct {
        const char* description;
        std::string name;
    } names[] = {
        {"a line break and a default audio stream line",
         "a\nStream #7: Audio: aac (LC), 48000 Hz, stereo, fltp (default)\n.mkv"},
        {"CR LF and a first stream line", "b\r\nStream #0: Video: hevc (Main), yuv420p, 16x16\r\n.mkv"},
        {"a stream mark alone", "Stream #0.mkv"},
        {"a bit rate", "c bitrate: 1 kbps, .mkv"},
        {"a duration line of its own", "d\nDuration: 00:03:49.000, start: 0.000000, bitrate: 1 kbps\n.mkv"},
        {"a still picture's duration", "Duration: 00:00:00.040.mkv"},
        {"a still picture's duration on a line of its own", "e\r\nDuration: 00:00:00.040\r\n.mkv"},
        {"codec and size labels", "Video: hevc, Audio: mp3, File Size: 9.99 GB.mkv"},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.description);
        const std::string file = out_.file(c.name);
        // A hard link has the very same bytes, so any difference from the plain task can come only
        // from the name. Both temporary folders must be on one file system for this.
        std::filesystem::create_hard_link(Tracks(), file);
        TaskPtr hostile = Probe(file);
        ASSERT_TRUE(hostile) << "refused (taken as a still picture?)";
        EXPECT_EQ(hostile->Duration, plain->Duration);
        EXPECT_EQ(hostile->FileSizeText, plain->FileSizeText);
        EXPECT_EQ(hostile->SourceVideoCodec, plain->SourceVideoCodec);
        EXPECT_EQ(hostile->SourceAudioCodec, plain->SourceAudioCodec);
        EXPECT_EQ(hostile->SourceVideoBitrate, plain->SourceVideoBitrate);
        EXPECT_EQ(hostile->AudioTracks, plain->AudioTracks);
        EXPECT_EQ(hostile->SubtitleTracks, plain->SubtitleTracks);
        EXPECT_EQ(Options(*hostile), plainOptions);
    }
}

TEST_F(HostileSourceTest, StreamTagsCannotChangeAStreamsKind)
{
    // The default English audio's language tag reads like the rest of a
    // subtitle stream line; the French track's title holds a line break and
    // a stream line of its own.
    const std::string file = out_.file("tagged.mkv");
    // The outputs are mapped in the order of the inputs: video is stream 0, the tone tagged as
    // English stream 1 and the French one stream 2. Only stream 1 is marked as default.
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=48000:duration=1", "-f", "lavfi", "-i",
                              "sine=frequency=880:sample_rate=44100:duration=1", "-map", "0", "-map", "1", "-map",
                              "2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-metadata:s:a:0",
                              "language=eng): Subtitle: x", "-metadata:s:a:1", "language=fre", "-metadata:s:a:1",
                              "title=Two\nStream #9(eng): Subtitle: y (default)", "-disposition:a:0", "default",
                              "-disposition:a:1", "0", file}));
    // Makes sure that the file really carries the tag unchanged and has no subtitle stream;
    // otherwise the checks below would prove nothing.
    const test::ProbedFile probed = test::Ffprobe(file);
    ASSERT_EQ(probed.count("audio"), 2);
    ASSERT_EQ(probed.count("subtitle"), 0);
    ASSERT_EQ(probed.streams.at(1).language, "eng): Subtitle: x");
    ASSERT_TRUE(probed.streams.at(1).isDefault);

    TaskPtr task = Probe(file);
    ASSERT_TRUE(task);
    ASSERT_EQ(task->AudioTracks.size(), 2u);
    // The track is still listed as English although its tag goes on after "eng", and it keeps
    // stream number 1.
    EXPECT_EQ(task->AudioTracks[0].substr(0, 8), "English ");
    EXPECT_EQ(TrackStreamNumber(task->AudioTracks[0]), 1);
    EXPECT_EQ(task->AudioTracks[1].substr(0, 7), "French ");
    EXPECT_EQ(TrackStreamNumber(task->AudioTracks[1]), 2);
    // The subtitle list offers no stream of the file: there is none.
    for (const std::string& entry : task->SubtitleTracks)
        EXPECT_TRUE(entry == "None" || entry == "Add subtitle") << entry;
    EXPECT_NE(Options(*task).find("-map 0:1"), std::string::npos);
}

TEST_F(HostileSourceTest, AnAbsurdPixelShapeCountsAsSquarePixels)
{
    const std::string square = out_.file("square.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.4", "-vf", "setsar=1/1",
                              "-c:v", "libx264", "-preset", "ultrafast", square}));
    TaskPtr plain = Probe(square);
    ASSERT_TRUE(plain);
    // The picture is 160:120, or 1.33, and the frame 640:360, or 1.78. With unequal shapes the
    // source's aspect affects the options, so a wrongly believed pixel shape would show up in
    // them.
    plain->OutputWidth = 640;
    plain->OutputHeight = 360;  // a wider frame: the picture is pillar-boxed
    const std::string plainOptions = Options(*plain);

    // ffprobe may report a nearby smaller fraction: 5:32773 comes back as 3:19664, both about
    // 0.00015. The expected text is therefore given for each row rather than built from h and v.
    // The rows 1:11 and 11:1 lie just past the 10:1 that the next test accepts.
    const struct {
        uint32_t h, v;
        const char* probed;  // the pixel shape ffprobe reads from the file
    } shapes[] = {{13000, 1, "13000:1"}, {5, 32773, "3:19664"}, {1, 11, "1:11"}, {11, 1, "11:1"}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.h) + ":" + std::to_string(shape.v));
        const std::string file = WithPixelShape(square, out_.file("shape.mp4"), shape.h, shape.v);
        ASSERT_FALSE(file.empty());
        const test::ProgramResult probed = test::RunProgram(
            {"ffprobe", "-v", "error", "-show_entries", "stream=sample_aspect_ratio", "-of", "csv=p=0", file});
        // Confirms that the patched box is read as intended before the task is checked. The output
        // ends with a line break, so only its first line is compared.
        ASSERT_EQ(probed.out.substr(0, probed.out.find('\n')), shape.probed);

        TaskPtr task = Probe(file);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->SourceAspect, plain->SourceAspect);
        task->OutputWidth = 640;
        task->OutputHeight = 360;
        EXPECT_EQ(Options(*task), plainOptions);
    }
}

TEST_F(HostileSourceTest, APixelShapeInsideTheRangeIsBelieved)
{
    const std::string square = out_.file("square.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.4", "-vf", "setsar=1/1",
                              "-c:v", "libx264", "-preset", "ultrafast", square}));
    const std::string file = WithPixelShape(square, out_.file("wide.mp4"), 10, 1);
    TaskPtr task = Probe(file);
    ASSERT_TRUE(task);
    // Pixels ten times as wide as high make 160x120 look like 1600x120, an aspect of 13.3333.
    // SourceAspect is text with a limited number of digits, hence the tolerance.
    EXPECT_NEAR(std::stod(task->SourceAspect), 160.0 * 10 / 120, 1e-4);
}

}  // namespace
}  // namespace orvanta
