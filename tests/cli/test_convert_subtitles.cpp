// "convert --subtitle FILE" and "--subtitle-track N" burn the text into the
// output frames, checked by the ffmpeg program.
#include <gtest/gtest.h>

#include "conversion/subtitle_cache.h"
#include "tests/cli/cli_home.h"
#include "tests/support/subtitle_fixtures.h"

namespace orvanta {
namespace {

using test::BrightSubtitlePixels;

// Burns subtitles into generated black clips and detects the text by counting bright pixels in the
// output at chosen seconds. The successful cases go through Convert and then
// ExpectTextOnlyWhenDue, while the refused choices run the program directly to compare its exit
// code, error text and standard output. Both paths use the same output folder and a home folder
// that belongs to the one test.
class ConvertSubtitles : public ::testing::Test {
protected:
    void SetUp() override
    {
        mp4 = home.Mp4Profile();
        ASSERT_FALSE(mp4.empty());
        out = media.path() + "/out";
    }

    // The one output file a conversion printed; empty when it failed.
    std::string Convert(const std::vector<std::string>& extra, const std::string& source)
    {
        return home.ConvertOne(mp4, out, extra, source);
    }

    // The fixture's entry is due from 1 s to 2 s, so 1.5 falls inside it and 0.5 and 2.5 fall on
    // either side. Checking both sides catches text that is drawn too early or never removed.
    void ExpectTextOnlyWhenDue(const std::string& output)
    {
        ASSERT_FALSE(output.empty());
        EXPECT_GT(BrightSubtitlePixels(media.path(), output, 1.5), 20);
        EXPECT_EQ(BrightSubtitlePixels(media.path(), output, 0.5), 0);
        EXPECT_EQ(BrightSubtitlePixels(media.path(), output, 2.5), 0);
    }

    test::CliHome home;
    test::TempDir media;
    std::string mp4, out;
};

TEST_F(ConvertSubtitles, AddedFileIsBurntIn)
{
    ExpectTextOnlyWhenDue(
        Convert({"--subtitle", test::MakeSubtitleSrt(media.path())}, test::MakeBlackClip(media.path(), "clip.mp4", false)));
}

TEST_F(ConvertSubtitles, Utf16BigEndianFileIsBurntIn)
{
    // The fixture's entry as a Windows editor saves "Unicode big endian".
    const std::string utf8 = test::ReadFile(test::MakeSubtitleSrt(media.path()));
    // The byte order mark, high byte first.
    std::string utf16 = "\xFE\xFF";
    for (char c : utf8) {
        // Putting a zero high byte before each byte is valid UTF-16 only for ASCII text: 'A'
        // becomes 00 41. A fixture with other characters would need a real conversion.
        utf16 += '\0';
        utf16 += c;
    }
    const std::string file = media.file("big-endian.srt");
    test::WriteFile(file, utf16);
    ExpectTextOnlyWhenDue(Convert({"--subtitle", file}, test::MakeBlackClip(media.path(), "clip.mp4", false)));
}

TEST_F(ConvertSubtitles, MatroskaStreamNumberedAsProbeShowsIt)
{
    const std::string source = test::MakeBlackClip(media.path(), "movie.mkv", true);
    ASSERT_NE(home.Run({"probe", source}).out.find("Stream #2"), std::string::npos);
    ExpectTextOnlyWhenDue(Convert({"--subtitle-track", "2"}, source));
    // The track chosen as 2 on the command line is looked up here as 1, so the two numbers are not
    // interchangeable.
    EXPECT_TRUE(test::FileExists(ExtractedSubtitlePath(home.dir.path(), source, 1)));
}

TEST_F(ConvertSubtitles, ChoicesThatCannotBeMadeFailBeforeConverting)
{
    const std::string mkv = test::MakeBlackClip(media.path(), "movie.mkv", true);
    const std::string plain = test::MakeBlackClip(media.path(), "clip.mp4", false);
    // High bytes of no language: a file whose encoding cannot be told.
    const std::string noise = media.file("noise.srt");
    test::WriteFile(noise, "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + std::string(60, '\x81') + "\x82\x83\x84\r\n");
    // Status 2 goes with options that are malformed or conflict with each other, status 1 with
    // well-formed choices that the given files cannot satisfy.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--subtitle", media.file("missing.srt"), plain}, 1, "Subtitle is load failed."},
        {{"--subtitle", noise, plain}, 1, "Subtitle is load failed.: " + noise + ": The text encoding of the file cannot be told."},
        {{"--subtitle-track", "5", mkv}, 1, "has no Matroska subtitle stream 5"},
        {{"--subtitle-track", "2", plain}, 1, "has no Matroska subtitle stream 2"},
        {{"--subtitle-track", "x", mkv}, 2, "--subtitle-track needs a stream number"},
        {{"--subtitle", mkv, "--subtitle-track", "2", mkv}, 2, "cannot be used together"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"convert", "--out", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A conversion prints its output file, so empty standard output shows that none was
        // reported.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace orvanta
