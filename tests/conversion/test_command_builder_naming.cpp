// Output file names of the command builder: collisions with existing files,
// merge parts, and names that must never leak into the option strings.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/command_builder.h"
#include "tests/conversion/probed_task.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ProbedTask;

// The fixture puts the output folder and the program folder under one temporary directory, so a
// test can take a name by writing a file there and compare the builder's answer with dir_.file().
class OutputNamingTest : public ::testing::Test {
protected:
    OutputNamingTest()
    {
        settings_.outputFolder = dir_.path();  // no trailing "/": the builder adds it
        settings_.programDir = dir_.path() + "/program";
    }

    // The task comes by value, so a caller can hand over a temporary or move its own. EXPECT_TRUE
    // is used because gtest's ASSERT macros need a void function; after a failed build the test
    // goes on with whatever the result holds.
    BuildResult Build(TDVDItem task)
    {
        BuildResult result;
        EXPECT_TRUE(BuildOutputOptions(task, settings_, result));
        return result;
    }

    test::TempDir dir_;
    BuildSettings settings_;
};

TEST_F(OutputNamingTest, ExistingFilesGetNumberedNames)
{
    EXPECT_EQ(Build(ProbedTask()).output.FileName, dir_.file("clip.mp4"));
    test::WriteFile(dir_.file("clip.mp4"), "taken");
    EXPECT_EQ(Build(ProbedTask()).output.FileName, dir_.file("clip_(new_1).mp4"));
    test::WriteFile(dir_.file("clip_(new_1).mp4"), "taken");
    // Numbers are tried from 1 upwards until a name is free: with clip.mp4 and _(new_1) taken, the
    // answer is _(new_2).
    EXPECT_EQ(Build(ProbedTask()).output.FileName, dir_.file("clip_(new_2).mp4"));
    // A dangling link is taken too: writing through it would create its target.
    std::filesystem::create_symlink(dir_.file("nowhere"), dir_.file("clip_(new_2).mp4"));
    EXPECT_EQ(Build(ProbedTask()).output.FileName, dir_.file("clip_(new_3).mp4"));
    // Building options only picks a name, so the file that caused the numbering keeps its content.
    EXPECT_EQ(test::ReadFile(dir_.file("clip.mp4")), "taken");
}

TEST_F(OutputNamingTest, NameIsTheOutputNameWithoutFolderOrExtension)
{
    // Only the last extension is dropped, so "holiday.final.mkv" keeps ".final". The task's
    // extension is written in lower case, and ".psp" and ".dvd" turn into a name suffix plus a
    // real container extension.
    struct Case {
        const char* outputName;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"clip", ".mp4", "clip.mp4"},
        {"clip.avi", ".MP4", "clip.mp4"},
        {"/elsewhere/holiday.final.mkv", ".avi", "holiday.final.avi"},
        {"clip", ".psp", "clip_psp.mp4"},
        {"clip", ".dvd", "clip_auto_dvd.mpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputName);
        TDVDItem task = ProbedTask(c.ext);
        task.OutputName = c.outputName;
        EXPECT_EQ(Build(std::move(task)).output.FileName, dir_.file(c.expected));
    }
}

TEST_F(OutputNamingTest, MergePartsAreNamedInTheMergeFolderAndListed)
{
    settings_.mergeCounter = 3;
    TDVDItem part = ProbedTask(".mkv");
    part.MergeFlag = true;
    part.MergePartIndex = 1;
    // The first number is MergePartIndex + 1, here 2, and the second is mergeCounter, here 3.
    const std::string expected = dir_.path() + "/program/MergeVideo/Merge_Temp2-3.mkv";
    BuildResult result = Build(std::move(part));
    EXPECT_EQ(result.output.FileName, expected);
    EXPECT_EQ(result.mergeListPath, expected);

    std::filesystem::create_directories(dir_.path() + "/program/MergeVideo");
    test::WriteFile(expected, "earlier part");
    part = ProbedTask(".mkv");
    part.MergeFlag = true;
    part.MergePartIndex = 1;
    result = Build(std::move(part));
    EXPECT_EQ(result.output.FileName, dir_.path() + "/program/MergeVideo/Merge_Temp2-3_(new_1).mkv");
    // The list entry has to follow the numbered name; with the unnumbered one the merge would pick
    // up the earlier file.
    EXPECT_EQ(result.mergeListPath, result.output.FileName);

    // An ordinary task has no merge-list entry.
    EXPECT_EQ(Build(ProbedTask()).mergeListPath, "");
}

// Texts from file names, media metadata and settings files stay out of the
// option strings, whatever they hold.
TEST_F(OutputNamingTest, OutsideTextsNeverChangeTheOptions)
{
    // The options of an untouched task are the yardstick: a hostile file name must give exactly
    // the same string.
    const std::string plain = Build(ProbedTask()).output.Options;

    TDVDItem named = ProbedTask();
    named.SourceFile = "/media/in/a -vn.mp4";
    named.OutputName = "a -vn -f null";
    const BuildResult result = Build(std::move(named));
    EXPECT_EQ(result.output.Options, plain);
    EXPECT_EQ(result.output.FileName, dir_.file("a -vn -f null.mp4"));

    TDVDItem probed = ProbedTask();
    probed.SourceAspect = "16:9 -f null";
    probed.OutputAspect = "4:3 -vn";
    probed.AudioTracks = {"x\" -map 1:0 \",1"};
    probed.VideoCodec = "libx264 -f null";
    probed.AudioCodec = "aac\" -vn";
    const std::string options = Build(std::move(probed)).output.Options;
    EXPECT_EQ(options.find("null"), std::string::npos) << options;
    EXPECT_EQ(options.find("-vn"), std::string::npos) << options;
    EXPECT_EQ(options.find("-map 1"), std::string::npos) << options;
    // A quote from the track text or the codec name would raise this count above the pair around
    // the -vf value.
    EXPECT_EQ(test::CountOf(options, "\""), 2u) << options;  // only the -vf quotes

    TDVDItem disc = ProbedTask(".dvd");
    disc.SourceAspect = "1.5 -f null";
    const std::string discOptions = Build(std::move(disc)).output.Options;
    // "1.5 -f null" is not cut down to its leading 1.5: the whole text is dropped and the disc
    // gets 16:9, which is 1.777...
    EXPECT_NE(discOptions.find("-aspect 1.77777777777778"), std::string::npos) << discOptions;
    EXPECT_EQ(discOptions.find("null"), std::string::npos) << discOptions;
}

}  // namespace
}  // namespace orvanta
