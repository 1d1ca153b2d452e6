// orvanta-cli merge: the files joined into one "Merge Item 1" file, the
// exit status of bad arguments and of a file that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_home.h"
#include "tests/support/merge_fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::CliHome;
using test::TempDir;

TEST(MergeCommand, TwoClipsOfDifferentSizesBecomeOneFile)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.6, 160, 120, 25, 44100);
    const std::string b = test::MakeMergeClip(media, "b.mp4", 0.6, 320, 180, 30, 0);
    const std::string out = media.file("out");
    const auto r = home.Run({"merge", "--profile", home.Mp4Profile(), "--out", out, a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out + "/Merge Item 1.mp4\n");
    const test::ProbedFile probed = test::Ffprobe(out + "/Merge Item 1.mp4");
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.count("video"), 1);
    EXPECT_EQ(probed.count("audio"), 1);
    // Heights 120 and 180: h = 150, w = 320 x 150 / 180 = 266.7 -> 266.
    EXPECT_EQ(probed.first("video")->width, 266);
    EXPECT_EQ(probed.first("video")->height, 150);
    EXPECT_NEAR(probed.duration, 1.2, 0.2);
    EXPECT_TRUE(fs::is_empty(home.Folder() + "MergeVideo"));
}

TEST(MergeCommand, BadArgumentsAndUnreadableFiles)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.4, 160, 120, 25, 44100);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"merge", a}, 2},                                   // one file is no merge
        {{"merge", "--profile", "x", a, a}, 2},              // not an index
        {{"merge", "--profile", "9999", a, a}, 2},           // no such profile
        {{"merge", "--frobnicate", a, a}, 2},                // unknown option
        {{"merge", "--out", media.file("o"), a, media.file("missing.mp4")}, 1},  // fewer than two read
    };
    for (const Case& c : cases) {
        const auto r = home.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(fs::exists(media.file("o/Merge Item 1.mp4")));
    const auto help = home.Run({"merge", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: orvanta-cli merge"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
