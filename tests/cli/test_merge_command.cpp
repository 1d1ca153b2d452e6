// orvanta-cli merge: the files joined into one "Merge Item 1" file, each
// place in the list one part, a disc profile's program stream, the exit
// status of bad arguments and of a file that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/cli/cli_home.h"
#include "tests/support/merge_fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::CliHome;
using test::TempDir;

// The two clips differ in frame size and frame rate, so the merge has to bring both to one picture
// format before it can join them into a single video stream and a single audio stream.
TEST(MergeCommand, TwoClipsOfDifferentSizesBecomeOneFile)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.6, 160, 120, 25, 44100);
    const std::string b = test::MakeMergeClip(media, "b.mp4", 0.6, 320, 180, 30, 0);
    const std::string out = media.file("out");
    const auto r = home.Run({"merge", "--profile", home.Mp4Profile(), "--out", out, a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The whole of stdout is compared, so the path of the merged file must be its only line.
    EXPECT_EQ(r.out, out + "/Merge Item 1.mp4\n");
    const test::ProbedFile probed = test::Ffprobe(out + "/Merge Item 1.mp4");
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.count("video"), 1);
    EXPECT_EQ(probed.count("audio"), 1);
    // Heights 120 and 180: h = 150, w = 320 x 150 / 180 = 266.7 -> 266.
    EXPECT_EQ(probed.first("video")->width, 266);
    EXPECT_EQ(probed.first("video")->height, 150);
    // Two parts of 0.6 s give 1.2 s. The tolerance accepts 1.0 to 1.4 s, so a result holding just
    // one clip (0.6 s) fails.
    EXPECT_NEAR(probed.duration, 1.2, 0.2);
    // The work folder must be left in place but empty: is_empty throws when the path does not
    // exist.
    EXPECT_TRUE(fs::is_empty(home.Folder() + "MergeVideo"));
}

// A path given twice is merged twice. If repeated paths were dropped, a, b, a would last 0.8 s and
// a, a, a only 0.4 s.
TEST(MergeCommand, EachPlaceInTheListIsOnePart)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.4, 160, 120, 25, 44100);
    const std::string b = test::MakeMergeClip(media, "b.mp4", 0.4, 160, 120, 25, 44100);
    const struct {
        std::vector<std::string> files;
        // The expected length is the number of places in the list times 0.4 s, so three places
        // give 1.2 s and two give 0.8 s.
        double seconds;
    } cases[] = {
        {{a, b, a}, 1.2},
        {{a, a, a}, 1.2},
        {{a, a}, 0.8},
    };
    // The counter gives each case its own folder (out1, out2, out3). The merged file has the same
    // name every time, so a shared folder could let one case read the result of another.
    int n = 0;
    for (const auto& c : cases) {
        const std::string out = media.file("out" + std::to_string(++n));
        std::vector<std::string> args = {"merge", "--profile", home.Mp4Profile(), "--out", out};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const auto r = home.Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The tolerance of 0.1 s is well below one part's 0.4 s, so a part lost or added shows up.
        EXPECT_NEAR(test::Ffprobe(out + "/Merge Item 1.mp4").duration, c.seconds, 0.1) << out;
    }
}

// The unreadable file stands between two good places. Those two would be enough for a merge by
// count, yet one failed import must stop the whole item and not just shorten it.
TEST(MergeCommand, AFileThatCannotBeReadLeavesNothingMerged)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.4, 160, 120, 25, 44100);
    const std::string broken = media.file("broken.mp4");
    // The file exists and can be opened; it is its content, 4096 bytes of 0xff, that fails to
    // import.
    test::WriteFile(broken, std::string(4096, '\xff'));
    const std::string out = media.file("out");
    const auto r = home.Run({"merge", "--profile", home.Mp4Profile(), "--out", out, a, broken, a});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Failed to import files."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(broken), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Not merged: Merge Item 1"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // The output folder may be missing or empty. The exists test has to come first, because
    // is_empty throws on a missing path.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
    EXPECT_TRUE(!fs::exists(home.Folder() + "MergeVideo") || fs::is_empty(home.Folder() + "MergeVideo"));
}

// The profile's index is looked up in the command's own listing, so the test does not depend on
// the profile's place in it.
TEST(MergeCommand, ADiscProfileJoinsIntoTheProgramStreamItConvertsTo)
{
    CliHome home;
    TempDir media;
    const std::string a = test::MakeMergeClip(media, "a.mp4", 0.4, 160, 120, 25, 44100);
    const std::string b = test::MakeMergeClip(media, "b.mp4", 0.4, 320, 180, 30, 0);
    std::string vcd;
    std::istringstream profiles(home.Run({"profiles"}).out);
    // The fields of a listing line are separated by tabs and the first one is the index that
    // --profile takes. The vcd.empty() test keeps the first line that has both the .vcd field and
    // PAL.
    for (std::string line; std::getline(profiles, line);)
        if (vcd.empty() && line.find("\t.vcd\t") != std::string::npos && line.find("PAL") != std::string::npos)
            vcd = line.substr(0, line.find('\t'));
    ASSERT_FALSE(vcd.empty());
    const std::string out = media.file("out");
    const auto r = home.Run({"merge", "--profile", vcd, "--out", out, a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The listing names the type .vcd, but the file written gets the suffix _pal_vcd and the
    // extension .mpg.
    EXPECT_EQ(r.out, out + "/Merge Item 1_pal_vcd.mpg\n");
    const test::ProbedFile probed = test::Ffprobe(out + "/Merge Item 1_pal_vcd.mpg");
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.formatName, "mpeg");
    EXPECT_EQ(probed.first("video")->codecName, "mpeg1video");
    EXPECT_EQ(probed.first("audio")->codecName, "mp2");
    EXPECT_NEAR(probed.duration, 0.8, 0.15);
}

// Exit status 2 stands for arguments refused as such, 1 for a well-formed command whose files
// could not be read. Either way stderr must say something.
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
        // Printing args[1] to name the failing case relies on every case having at least two
        // words.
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
