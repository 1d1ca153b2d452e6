// Conversions through TFFEncoder, checked with the ffprobe program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// Tolerance in seconds for the length of a cut video: 1 / 25 = 0.04, so the result may be off by
// one picture at most.
constexpr double OneFrame = 0.04;  // at 25 fps

// The two source clips are made once per suite and only read by the tests, because making them
// costs an encode. Results go to work_, which is new for each test as gtest builds a new fixture
// object each time, so equal file names in two tests do not collide. A suite derived from this
// class runs the same set-up again and gets its own clips.
class EncoderConvert : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory has to exist first, since both clips are written into it.
        dir_ = new TempDir;
        clip_ = new std::string(MakeMp4(*dir_, "clip.mp4", 2.0));
        longClip_ = new std::string(MakeMp4(*dir_, "long.mp4", 3.0));
    }
    static void TearDownTestSuite()
    {
        // The clips' names go before the directory they point into, the reverse of the set-up.
        delete clip_;
        delete longClip_;
        delete dir_;
    }
    std::string out(const std::string& name) const { return work_.file(name); }

    // Static, because SetUpTestSuite runs before a fixture object exists; they are valid only
    // between set-up and tear-down of a suite.
    static TempDir* dir_;
    static std::string* clip_;
    static std::string* longClip_;
    TempDir work_;
};

TempDir* EncoderConvert::dir_ = nullptr;
std::string* EncoderConvert::clip_ = nullptr;
std::string* EncoderConvert::longClip_ = nullptr;

TEST_F(EncoderConvert, Mp4ToMp4KeepsSizeRateAndDuration)
{
    EngineRun run;
    const std::string file = out("out.mp4");
    // A volume of 256 means unchanged loudness, as the unit is 1/256.
    run.convert(*clip_, "", file, " -b:v 400k -b:a 96k -vol 256 -ac 2 -ar 44100 -c:a aac -astrict experimental -sn");
    // The second argument is true in the tests of this file that read a stream's frames; the
    // others leave it out.
    const ProbedFile probe = Ffprobe(file, true);
    ASSERT_TRUE(probe.ok);
    ASSERT_EQ(probe.streams.size(), 2u);
    const ProbedStream* video = probe.first("video");
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->codecName, "h264");
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    EXPECT_EQ(video->frameRate, "25/1");
    // 2.0 s at 25 fps gives 50 pictures, so a dropped or doubled one shows here.
    EXPECT_EQ(video->frames, 50);
    EXPECT_EQ(audio->codecName, "aac");
    EXPECT_EQ(audio->channels, 2);
    EXPECT_EQ(audio->sampleRate, 44100);
    // AAC packs 1024 samples per packet, 0.023 s at 44.1 kHz, so the sound may run slightly past
    // the picture.
    EXPECT_NEAR(probe.duration, 2.0, 0.05);

    // back() on an empty vector is undefined, hence the assertion before it.
    ASSERT_FALSE(run.progress.empty());
    // Progress counts in microseconds: 2.0 s is 2000000. The last report must have reached the
    // total, not stopped just short of it.
    EXPECT_EQ(run.progress.back().Total, 2000000);
    EXPECT_EQ(run.progress.back().Position, 2000000);
}

// The muxers' default encoders, and formats whose encoders need other
// sample formats, rates or layouts than the source's.
struct ContainerCase {
    // Serves as output file name and, with other characters turned into underscores, as test name,
    // so it must stay unique in the table after that change.
    const char* name;
    const char* options;
    const char* video;  // expected codec, "" = no video stream
    // Expected codec; unlike the video, an audio stream is required in each case.
    const char* audio;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time, next to the one from EncoderConvert, and make the base ambiguous.
class EncoderContainers : public EncoderConvert, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(EncoderContainers, ConvertsWithDefaultOrNamedEncoders)
{
    const ContainerCase& c = GetParam();
    EngineRun run;
    const std::string file = out(c.name);
    run.convert(*clip_, "", file, c.options);
    const ProbedFile probe = Ffprobe(file);
    ASSERT_TRUE(probe.ok);
    const ProbedStream* video = probe.first("video");
    // Reads the first character: for "" it is the terminating zero, so out.mp3 and out.wav take
    // the branch that demands no video.
    if (*c.video) {
        ASSERT_TRUE(video);
        EXPECT_EQ(video->codecName, c.video);
    } else {
        EXPECT_FALSE(video);
    }
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->codecName, c.audio);
    // Wider than in the MP4 test because the cases differ in picture rate and audio packet size:
    // one picture at 15000/1001 fps already lasts 0.067 s.
    EXPECT_NEAR(probe.duration, 2.0, 0.15);
}

// A row without -c:v or -c:a tests the default encoder for that stream: out.3gp names only its
// audio encoder and still expects h263. That row also scales to 176x144, since H.263 accepts only
// a few picture sizes.
INSTANTIATE_TEST_SUITE_P(
    Formats, EncoderContainers,
    ::testing::Values(ContainerCase{"out.avi", "-b:v 300k", "mpeg4", "mp3"},
                      ContainerCase{"divx.avi", "-c:v mpeg4 -tag:v DIVX -vstrict unofficial -r 15000/1001", "mpeg4",
                                    "mp3"},
                      ContainerCase{"out.mkv", "-c:v libx264 -c:a ac3 -ac 2", "h264", "ac3"},
                      ContainerCase{"out.mp3", "-vn -b:a 128k", "", "mp3"},
                      ContainerCase{"out.wav", "-vn", "", "pcm_s16le"},
                      ContainerCase{"out.flv", "-ar 22050", "flv1", "mp3"},
                      ContainerCase{"out.wmv", "-c:v wmv2 -c:a wmav2", "wmv2", "wmav2"},
                      ContainerCase{"out.ogg", "-c:v libtheora -c:a libvorbis", "theora", "vorbis"},
                      ContainerCase{"out.webm", "-f webm -c:v libvpx -c:a libvorbis -b:v 300k", "vp8", "vorbis"},
                      ContainerCase{"out.mpg", "-qscale 4 -r 29.97", "mpeg1video", "mp2"},
                      ContainerCase{"out.3gp", "-vf scale=176:144 -ac 1 -ar 8000 -b:a 12.2k -c:a aac", "h263", "aac"},
                      ContainerCase{"psp.mp4", "-f psp -c:v mpeg4 -c:a aac -vf scale=320:240 -ar 24000 -r 15000/1001",
                                    "mpeg4", "aac"}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in a test name: "out.avi" becomes
        // "out_avi".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(EncoderConvert, StartAndDurationCutTheSourceExactly)
{
    EngineRun run;
    const std::string file = out("cut.mp4");
    // Cuts from 1 s to 2.2 s. The 3 s clip is needed here, as the 2 s one would run out after 1 s
    // and the length would no longer depend on -t.
    run.convert(*longClip_, "-ss 1", file, "-t 1.2 -b:v 800k");
    const ProbedFile probe = Ffprobe(file, true);
    ASSERT_TRUE(probe.ok);
    const ProbedStream* video = probe.first("video");
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->frames, 30);  // 1.2 s at 25 fps
    EXPECT_NEAR(video->duration, 1.2, OneFrame);
    EXPECT_NEAR(audio->duration, 1.2, 0.03);

    // The first picture kept is the source's picture at 1 s, not the key frame before it.
    const std::string first = work_.file("first.rgb"), source = work_.file("source.rgb");
    // Gray gives one byte per pixel, so the files can be compared byte by byte.
    ASSERT_TRUE(Ffmpeg({"-i", file, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", first}));
    // select counts from 0, so picture 25 is the one at 25 / 25 = 1 s. The comma is escaped
    // because it would otherwise end the filter.
    ASSERT_TRUE(Ffmpeg({"-i", *longClip_, "-vf", "select=eq(n\\,25)", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                        "gray", source}));
    // The source's very first picture serves as the counter-example for the last check.
    ASSERT_TRUE(Ffmpeg({"-i", *longClip_, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray",
                        work_.file("start.rgb")}));
    const std::string a = ReadFile(first), b = ReadFile(source), c = ReadFile(work_.file("start.rgb"));
    // The comparison below indexes both strings by the length of the first, so the sizes must
    // agree.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    // Mean difference per pixel, in grey levels from 0 to 255. The bytes go through uint8_t
    // because char may be signed: 255 against 1 would count as 2 instead of 254. Empty files give
    // 0 / 0, which is NaN and fails both checks below.
    auto difference = [](const std::string& x, const std::string& y) {
        double sum = 0;
        for (size_t i = 0; i < x.size(); ++i)
            sum += std::abs(int(uint8_t(x[i])) - int(uint8_t(y[i])));
        return sum / double(x.size());
    };
    // Encoding again is lossy, so a few grey levels are allowed.
    EXPECT_LT(difference(a, b), 4.0);
    // Guards against a clip whose pictures barely change, where the check above would pass for a
    // wrong start too. If the right picture differs by 3, the first one must differ by more than
    // 6.
    EXPECT_GT(difference(a, c), difference(a, b) * 2);
}

TEST_F(EncoderConvert, FrameRateAndAspect)
{
    EngineRun run;
    const std::string file = out("rate.mp4");
    // The source is 320x240, which is 4:3 with square pixels, so 16:9 can only come from the
    // option.
    run.convert(*clip_, "", file, "-r 15000/1001 -aspect 16:9");
    const ProbedFile probe = Ffprobe(file);
    const ProbedStream* video = probe.first("video");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->frameRate, "15000/1001");
    EXPECT_EQ(video->displayAspect, "16:9");

    EngineRun decimal;
    const std::string second = out("decimal.avi");
    // Both values are given as decimals: the rate may come out as 23.976 or as 24000/1001 =
    // 23.97602, while the rounded 1.33333333333333 must be recognised as exactly 4:3.
    decimal.convert(*clip_, "", second, "-r 23.976 -aspect 1.33333333333333");
    const ProbedFile probe2 = Ffprobe(second);
    const ProbedStream* v2 = probe2.first("video");
    ASSERT_TRUE(v2);
    EXPECT_NEAR(v2->frameRateValue, 23.976, 0.001);
    EXPECT_EQ(v2->displayAspect, "4:3");
}

TEST_F(EncoderConvert, FilterChainSetsThePictureSize)
{
    EngineRun run;
    const std::string file = out("filters.mp4");
    // The quotes keep the chain together as one option value. The crop leaves 200x100, the pad
    // puts 50 black rows above and below to make 200x200, and the scale ends at 160x160; a lost or
    // reordered last step changes the size.
    run.convert(*clip_, "", file, "-aspect 1 -vf \"crop=200:100:10:10,pad=200:200:0:50:black,scale=160:160\"");
    const ProbedFile probe = Ffprobe(file);
    const ProbedStream* video = probe.first("video");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 160);
    EXPECT_EQ(video->height, 160);
}

TEST_F(EncoderConvert, VolumeIsCountedInTwoHundredFiftySixths)
{
    const std::string wav = MakeWav(work_, "tone.wav", 1.0);
    EngineRun run;
    const std::string half = out("half.wav");
    // 128 / 256 = 0.5, so the amplitude should halve.
    run.convert(wav, "", half, "-vol 128");
    // Root mean square of the samples, after decoding to 16-bit little-endian PCM. A failed decode
    // is noted with EXPECT, since ASSERT cannot be used in a lambda that returns a value.
    auto rms = [&](const std::string& file) {
        const std::string raw = work_.file("raw.pcm");
        // Both calls use the same path; without this, a failed second decode would measure the
        // first call's samples.
        std::remove(raw.c_str());
        EXPECT_TRUE(Ffmpeg({"-i", file, "-f", "s16le", "-c:a", "pcm_s16le", raw}));
        const std::string bytes = ReadFile(raw);
        double sum = 0;
        // The bound skips an odd byte at the end.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Low byte first: 0x00 0x80 becomes 0x8000, which is -32768 as int16_t.
            const int16_t v = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
            sum += double(v) * v;
        }
        return std::sqrt(sum / double(bytes.size() / 2));
    };
    // A ratio makes the check independent of how loud the generated tone is.
    EXPECT_NEAR(rms(half) / rms(wav), 0.5, 0.01);
}

TEST_F(EncoderConvert, FixedQuantiserIsClampedToTheCodecRange)
{
    // The largest value lets the first file pass whatever its size.
    int64_t previous = INT64_MAX;
    // 0.01 and 100 lie outside MPEG-4's quantiser range of 1 to 31, with 4 inside it. Each must
    // still give a file, strictly smaller than the one before.
    for (const char* q : {"0.01", "4", "100"}) {
        EngineRun run;
        const std::string file = out(std::string("q") + q + ".avi");
        // Without audio the file size depends mainly on the quantiser.
        run.convert(*clip_, "", file, std::string("-an -c:v mpeg4 -qscale ") + q);
        const int64_t size = FileSize(file);
        EXPECT_LT(size, previous) << q;  // a larger quantiser, a smaller file
        previous = size;
    }
}

TEST_F(EncoderConvert, StreamCopyIgnoresOptionsThatCannotApply)
{
    EngineRun run;
    const std::string file = out("copy.mkv");
    // Copied packets are neither decoded nor encoded, so scaling, rate and channel changes have
    // nothing to act on. The conversion must still succeed, with the source's 320 pixels, 25 fps
    // and 44100 Hz instead of 100, 10 and 8000.
    run.convert(*clip_, "", file, "-c:v copy -c:a copy -vf scale=100:100 -r 10 -ac 1 -ar 8000 -aspect 4:3 -b:v 100k");
    const ProbedFile probe = Ffprobe(file, true);
    const ProbedStream* video = probe.first("video");
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->codecName, "h264");
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->frameRate, "25/1");
    EXPECT_EQ(video->frames, 50);
    EXPECT_EQ(audio->codecName, "aac");
    EXPECT_EQ(audio->sampleRate, 44100);
    EXPECT_NEAR(probe.duration, 2.0, 0.05);
}

TEST_F(EncoderConvert, PalDvdTarget)
{
    EngineRun run;
    const std::string file = out("disc_pal_dvd.mpg");
    // The target alone has to supply codecs, size and sample rate, as the options name none of
    // them.
    run.convert(*clip_, "", file, "-target pal-dvd -aspect 4:3 -t 2");
    const ProbedFile probe = Ffprobe(file);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.formatName, "mpeg");
    const ProbedStream* video = probe.first("video");
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->codecName, "mpeg2video");
    EXPECT_EQ(video->width, 720);
    EXPECT_EQ(video->height, 576);
    EXPECT_EQ(video->frameRate, "25/1");
    EXPECT_EQ(audio->codecName, "ac3");
    EXPECT_EQ(audio->sampleRate, 48000);
}

TEST_F(EncoderConvert, BareTargetTakesTheNormFromTheSource)
{
    EngineRun run;
    const std::string file = out("vcd.mpg");
    run.convert(*clip_, "", file, "-target vcd");
    const ProbedFile probe = Ffprobe(file);
    const ProbedStream* video = probe.first("video");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->codecName, "mpeg1video");
    // The PAL size is 352x288 and the NTSC one 352x240. The source is itself 240 high, so 288
    // shows that the rate decided and not the picture height.
    EXPECT_EQ(video->height, 288);  // a 25 fps source is PAL
}

TEST_F(EncoderConvert, MapsChooseTracksAndVideoOffWins)
{
    // As the maps in this file use it, stream 0 is the video, 1 the 48 kHz audio, 2 the 44.1 kHz
    // audio and 3 the subtitles.
    const std::string mkv = MakeMkvWithTracks(work_);
    EngineRun run;
    const std::string second = out("second.mp4");
    run.convert(mkv, "", second, "-sn -map 0:v -map 0:2");
    ProbedFile probe = Ffprobe(second);
    ASSERT_EQ(probe.count("video"), 1);
    ASSERT_EQ(probe.count("audio"), 1);
    EXPECT_EQ(probe.first("audio")->sampleRate, 44100);  // stream 2 is the 44.1 kHz track

    EngineRun audioOnly;
    const std::string m4a = out("audio.m4a");
    // The map asks for the video and -vn forbids it; -vn has to win.
    audioOnly.convert(mkv, "", m4a, "-vn -sn -map 0:v -map 0:1");
    probe = Ffprobe(m4a);
    EXPECT_EQ(probe.count("video"), 0);
    ASSERT_EQ(probe.count("audio"), 1);
    EXPECT_EQ(probe.first("audio")->sampleRate, 48000);

    // With a second input: its stream replaces the file's audio.
    const std::string tone = MakeMp3(work_, "tone.mp3", 2.0);
    EngineRun twoInputs;
    const std::string dubbed = out("dubbed.mkv");
    TInputOptions extra;
    // add() only queues the task, leaving room to attach a second input before run(); convert()
    // would be too early. Map numbers count inputs from 0, so 1:0 is the tone.
    const int index = twoInputs.add(mkv, "", dubbed, "-map 0:0 -map 1:0 -c:a libvorbis");
    ASSERT_GE(twoInputs.engine.AddInput(index, tone, extra), 1) << twoInputs.engine.LastError();
    ASSERT_TRUE(twoInputs.run());
    EXPECT_TRUE(twoInputs.endOf(index).Finished) << twoInputs.endOf(index).FailMessage;
    probe = Ffprobe(dubbed);
    // Explicit maps replace the automatic choice, so neither the file's own audio tracks nor its
    // subtitles come along.
    EXPECT_EQ(probe.count("video"), 1);
    EXPECT_EQ(probe.count("audio"), 1);
    EXPECT_EQ(probe.count("subtitle"), 0);
}

TEST_F(EncoderConvert, SubtitleTrackIsExtractedToAss)
{
    const std::string mkv = MakeMkvWithTracks(work_);
    EngineRun run;
    const std::string ass = out("tracks.mkv1.ass");
    // Only the subtitle stream is mapped, so the output is a plain text file that can be searched
    // directly.
    run.convert(mkv, "", ass, " -c:v ass -map 0:3");
    const std::string text = ReadFile(ass);
    EXPECT_NE(text.find("[Script Info]"), std::string::npos);
    EXPECT_NE(text.find("[Events]"), std::string::npos);
    // The fixture's streams start 0.02 s late (AAC priming), as the ffmpeg program also writes.
    EXPECT_NE(text.find("Dialogue: 0,0:00:00.22,0:00:01.02,Default,,0,0,0,,Hello"), std::string::npos) << text;
    EXPECT_NE(text.find("Hello"), std::string::npos);
    EXPECT_NE(text.find("World"), std::string::npos);

    // Into Matroska: "-c:s copy" keeps the track, "-sn" drops it.
    EngineRun keep;
    const std::string kept = out("kept.mkv");
    keep.convert(mkv, "", kept, "-c:s copy");
    EXPECT_EQ(Ffprobe(kept).count("subtitle"), 1);
    EngineRun drop;
    const std::string dropped = out("dropped.mkv");
    drop.convert(mkv, "", dropped, "-sn");
    EXPECT_EQ(Ffprobe(dropped).count("subtitle"), 0);
}

TEST_F(EncoderConvert, JoinConcatenatesInputsInOrder)
{
    const std::string first = MakeMp4(work_, "a.mp4", 1.0);
    const std::string second = MakeMp4(work_, "b.mp4", 1.5);
    EngineRun run;
    TOutputOptions record;
    record.Join = true;
    const std::string joined = out("Merge Item 1.mp4");
    // The streams are copied, which requires both inputs to have the same codec settings; both
    // come from MakeMp4.
    const int index = run.add(first, "", joined, " -c:v copy -c:a copy", record);
    // The first file is input 0, so this one must become input 1.
    ASSERT_EQ(run.engine.AddInput(index, second, TInputOptions{}), 1) << run.engine.LastError();
    ASSERT_TRUE(run.run());
    ASSERT_TRUE(run.endOf(index).Finished) << run.endOf(index).FailMessage;
    const ProbedFile probe = Ffprobe(joined, true);
    ASSERT_TRUE(probe.ok);
    // 1.0 + 1.5 = 2.5 s: the inputs follow each other instead of lying side by side.
    EXPECT_NEAR(probe.duration, 2.5, 0.1);
    ASSERT_TRUE(probe.first("video"));
    EXPECT_EQ(probe.first("video")->frames, 63);  // 25 + 38 (testsrc2 rounds 1.5 s up to whole frames)
    // The second file's sound continues the first track and does not open another.
    EXPECT_EQ(probe.count("audio"), 1);
}

}  // namespace
}  // namespace orvanta::test
