// A probe's opened file handed to the task that converts it: taken once,
// only while the file is the one probed, at most kMaxKeptInputs at once,
// and converting from it loses nothing of the start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ff_decoder.h"
#include "engine/kept_inputs.h"
#include "tests/engine/test_encoder_support.h"

namespace orvanta {
namespace {

FormatContextPtr Opened(const std::string& file)
{
    std::string error;
    FormatContextPtr format = OpenMediaFile(file, "", error);
    EXPECT_TRUE(format) << error;
    return format;
}

TEST(KeptInputs, ATakenInputIsTheKeptOneAndIsTakenOnce)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    FormatContextPtr format = Opened(clip);
    const AVFormatContext* kept = format.get();
    KeepInput(clip, "", std::move(format));
    EXPECT_TRUE(HasKeptInput(clip, ""));
    EXPECT_FALSE(HasKeptInput(clip, "mov"));  // another demuxer asked for: opened anew
    EXPECT_FALSE(TakeKeptInput(clip, "mov"));
    const FormatContextPtr taken = TakeKeptInput(clip, "");
    EXPECT_EQ(taken.get(), kept);
    EXPECT_FALSE(TakeKeptInput(clip, ""));
}

TEST(KeptInputs, AFileChangedSinceItWasKeptIsOpenedAnew)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    KeepInput(clip, "", Opened(clip));
    std::ofstream(clip, std::ios::app) << "more";
    EXPECT_FALSE(HasKeptInput(clip, ""));
    EXPECT_FALSE(TakeKeptInput(clip, ""));

    const std::string other = test::MakeMp4(dir, "other.mp4", 1.0);
    KeepInput(other, "", Opened(other));
    std::filesystem::rename(clip, other);  // another file under the kept name
    EXPECT_FALSE(TakeKeptInput(other, ""));
}

TEST(KeptInputs, NoMoreThanTheLimitAreKept)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 0.5);
    std::vector<std::string> names;
    for (size_t i = 0; i <= kMaxKeptInputs; ++i) {
        names.push_back(dir.file("clip" + std::to_string(i) + ".mp4"));
        std::filesystem::copy_file(clip, names.back());
        KeepInput(names.back(), "", Opened(names.back()));
    }
    EXPECT_FALSE(HasKeptInput(names.back(), ""));  // the first ones stay: a batch starts with them
    for (size_t i = 0; i < kMaxKeptInputs; ++i)
        EXPECT_TRUE(TakeKeptInput(names[i], "")) << i;
}

// The probe's opening, handed over, gives the task every picture and the
// whole sound, as a fresh opening does; a section start seeks in it.
TEST(KeptInputs, AConversionFromAProbedFileKeepsItsStart)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 2.0, 318, 178);
    struct Case {
        const char* name;
        const char* inputOptions;
        int64_t frames;
    } cases[] = {{"whole", "", 50}, {"section", "-ss 1", 25}};
    for (const Case& c : cases) {
        TFFDecoder prober;
        ASSERT_TRUE(prober.LoadFile(clip));
        prober.KeepFileForConversion();
        ASSERT_TRUE(HasKeptInput(clip, "")) << c.name;
        test::EngineRun run;
        const std::string out = dir.file(std::string(c.name) + ".mkv");
        run.add(clip, c.inputOptions, out, "-c:v mpeg4 -c:a mp2");
        ASSERT_TRUE(run.run()) << c.name;
        EXPECT_FALSE(HasKeptInput(clip, "")) << c.name;  // the task took it
        const auto probed = test::Ffprobe(out, true);
        ASSERT_TRUE(probed.ok) << c.name;
        ASSERT_TRUE(probed.first("video")) << c.name;
        EXPECT_EQ(probed.first("video")->frames, c.frames) << c.name;
        EXPECT_EQ(probed.count("audio"), 1) << c.name;
        EXPECT_NEAR(probed.duration, double(c.frames) / 25, 0.1) << c.name;
    }
}

}  // namespace
}  // namespace orvanta
