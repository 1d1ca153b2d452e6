// "convert --crop/--rotate/--hflip/--vflip/--effect/--effect-region": the
// edits reach the output file, checked with ffprobe and with frames decoded
// by the ffmpeg program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/cli/cli_home.h"
#include "tests/support/subtitle_fixtures.h"

namespace orvanta {
namespace {

using Rgb = std::array<int, 3>;

// One decoded frame as RGB rows.
struct Frame {
    int width = 0;
    int height = 0;
    std::string rgb;
    Rgb at(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

bool Near(Rgb a, Rgb b, int tolerance = 40)
{
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

std::string Text(Rgb c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

class ConvertEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        mp4 = home.Mp4Profile();
        ASSERT_FALSE(mp4.empty());
        // 320x240, one second: red, green over blue, white quadrants, at a
        // constant 1 Mb/s: the builder keeps a source's lower rate, and flat
        // colours alone would come to a few kb/s and blur in re-encoding.
        source = media.file("quadrants.mp4");
        ASSERT_TRUE(test::Ffmpeg(
            {"-f", "lavfi", "-i", "color=red:s=160x120:r=10:d=1", "-f", "lavfi", "-i", "color=lime:s=160x120:r=10:d=1",
             "-f", "lavfi", "-i", "color=blue:s=160x120:r=10:d=1", "-f", "lavfi", "-i",
             "color=white:s=160x120:r=10:d=1", "-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-filter_complex",
             "[0][1]hstack[t];[2][3]hstack[b];[t][b]vstack[v]", "-map", "[v]", "-map", "4:a", "-t", "1", "-c:v",
             "libx264", "-b:v", "1M", "-minrate", "1M", "-maxrate", "1M", "-bufsize", "1M", "-x264-params", "nal-hrd=cbr",
             "-pix_fmt", "yuv420p", "-c:a", "aac", source}));
    }

    // The one output file of a conversion; empty when it failed.
    std::string Convert(const std::vector<std::string>& extra, const std::string& outName)
    {
        return home.ConvertOne(mp4, media.file(outName), extra, source);
    }

    Frame Decode(const std::string& video, const std::string& second = "0.5")
    {
        Frame f;
        const test::ProbedFile probed = test::Ffprobe(video);
        const test::ProbedStream* v = probed.first("video");
        if (v == nullptr)
            return f;
        const std::string raw = media.file("frame.rgb");
        std::filesystem::remove(raw);
        if (!test::Ffmpeg({"-ss", second, "-i", video, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", raw}))
            return f;
        f.width = v->width;
        f.height = v->height;
        f.rgb = test::ReadFile(raw);
        if (f.rgb.size() != static_cast<size_t>(f.width * f.height * 3))
            f.rgb.clear();
        return f;
    }

    void ExpectColours(const Frame& f, std::initializer_list<std::pair<std::array<int, 2>, Rgb>> samples)
    {
        ASSERT_FALSE(f.rgb.empty());
        for (const auto& [at, colour] : samples)
            EXPECT_TRUE(Near(f.at(at[0], at[1]), colour))
                << "at " << at[0] << "," << at[1] << ": " << Text(f.at(at[0], at[1])) << " wanted " << Text(colour);
    }

    // The index of the first profile whose "profiles" line holds part
    // ("\t.3gp\t"); empty when none does.
    std::string ProfileWith(const std::string& part) const
    {
        std::istringstream profiles(home.Run({"profiles"}).out);
        for (std::string line; std::getline(profiles, line);)
            if (line.find(part) != std::string::npos)
                return line.substr(0, line.find('\t'));
        return {};
    }

    test::CliHome home;
    test::TempDir media;
    std::string mp4, source;
};

// The bright (text) pixels of a frame: how many, and their bounding box.
struct BrightPixels {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

BrightPixels BrightPixelsOf(const Frame& f)
{
    BrightPixels b;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Rgb c = f.at(x, y);
            if (c[0] + c[1] + c[2] <= 3 * 128)
                continue;
            ++b.count;
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x + 1);
            b.bottom = std::max(b.bottom, y + 1);
        }
    return b;
}

TEST_F(ConvertEdits, QuarterTurnClockwiseAtTheSourceSizeTurnsTheFrame)
{
    const Frame f = Decode(Convert({"--rotate", "450"}, "turned"));
    EXPECT_EQ(f.width, 240);
    EXPECT_EQ(f.height, 320);
    // Blue (bottom left) comes to the top left, red to the top right; no bars.
    ExpectColours(f, {{{60, 80}, kBlue}, {{180, 80}, kRed}, {{60, 240}, kWhite}, {{180, 240}, kGreen}});
}

TEST_F(ConvertEdits, CropKeepsTheBoxAndFlipsFollowIt)
{
    const std::string cropped = Convert({"--crop", "160,0,320,240", "--vflip"}, "cropped");
    const test::ProbedFile probed = test::Ffprobe(cropped);
    const test::ProbedStream* v = probed.first("video");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->width, 160);
    EXPECT_EQ(v->height, 240);
    ExpectColours(Decode(cropped), {{{80, 60}, kWhite}, {{80, 180}, kGreen}});

    ExpectColours(Decode(Convert({"--hflip", "--rotate", "-180"}, "halfturn")),
                  {{{80, 60}, kBlue}, {{240, 60}, kWhite}, {{80, 180}, kRed}, {{240, 180}, kGreen}});
}

TEST_F(ConvertEdits, EffectChangesOnlyItsRegion)
{
    const Frame plain = Decode(Convert({}, "plain"));
    const Frame grey = Decode(Convert({"--effect", "grayscale", "--effect-region", "0,0,160,120"}, "grey"));
    ASSERT_FALSE(plain.rgb.empty());
    ASSERT_EQ(grey.width, plain.width);
    ASSERT_EQ(grey.height, plain.height);
    // Red becomes its mean, 85.
    ExpectColours(grey, {{{80, 60}, {85, 85, 85}}});
    // Compared in 4x4 blocks: two encodings differ by their coding noise,
    // and the encoder's 16-pixel blocks straddle the region's edge, so a margin
    // of one block stays out of both counts.
    auto blockMean = [](const Frame& f, int bx, int by) {
        Rgb sum{0, 0, 0};
        for (int y = by; y < by + 4; ++y)
            for (int x = bx; x < bx + 4; ++x)
                for (size_t c = 0; c < 3; ++c)
                    sum[c] += f.at(x, y)[c];
        for (int& v : sum)
            v /= 16;
        return sum;
    };
    int insideChanged = 0;
    int outsideChanged = 0;
    for (int y = 0; y < plain.height; y += 4)
        for (int x = 0; x < plain.width; x += 4) {
            const bool inside = x + 4 <= 144 && y + 4 <= 104;
            const bool outside = x >= 176 || y >= 136;
            const bool changed = !Near(blockMean(plain, x, y), blockMean(grey, x, y), 24);
            insideChanged += inside && changed;
            outsideChanged += outside && changed;
        }
    EXPECT_EQ(insideChanged, 36 * 26);
    EXPECT_EQ(outsideChanged, 0);
}

TEST_F(ConvertEdits, EffectRegionFollowsTheCropIntoTheOutput)
{
    // The region is given in source pixels: the right half of the red
    // quadrant. The crop starts at x 80, so in the 240x240 output the region
    // starts at 0.
    const Frame f = Decode(Convert({"--crop", "80,0,320,240", "--effect", "grayscale", "--effect-region", "80,0,160,120"},
                                   "croppedgrey"));
    EXPECT_EQ(f.width, 240);
    ExpectColours(f, {{{40, 60}, {85, 85, 85}}, {{140, 60}, kGreen}, {{40, 180}, kBlue}});
}

TEST_F(ConvertEdits, OldFilmNeedsItsClip)
{
    const auto r = home.Run({"convert", "--profile", mp4, "--out", media.file("old"), "--effect", "oldfilm", source});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("data/oldfilm.dat cannot be read"), std::string::npos) << r.err;

    std::filesystem::create_directories(home.dir.file("data"));
    std::filesystem::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/data/oldfilm.dat", home.dir.file("data/oldfilm.dat"));
    const Frame f = Decode(Convert({"--effect", "oldfilm"}, "old"));
    ASSERT_FALSE(f.rgb.empty());
    // Desaturated to amount 5 over the near-white clip: the colours go grey.
    const Rgb red = f.at(80, 60);
    EXPECT_LT(std::abs(red[0] - red[1]), 40) << Text(red);
}

TEST_F(ConvertEdits, BadValuesAreRefusedWithTheReason)
{
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--crop", "10,10,5,20"}, "--crop needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--crop", "1,2,3"}, "--crop needs LEFT,TOP,RIGHT,BOTTOM"},
        {{"--crop", "-1,0,20,20"}, "--crop needs"},
        {{"--crop", "0,0,400,240"}, "--crop lies outside the 320x240 picture"},
        {{"--rotate", "45"}, "--rotate needs a multiple of 90"},
        {{"--rotate", "right"}, "--rotate needs a multiple of 90"},
        {{"--effect", "sepia"}, "--effect needs one of highlight, darken"},
        {{"--effect-region", "0,0,10,10"}, "--effect-region needs --effect"},
        {{"--effect", "blur", "--effect-region", "0,0,10,300"}, "--effect-region lies outside"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"convert", "--profile", mp4, "--out", media.file("bad")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(source);
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(media.file("bad")) && !std::filesystem::is_empty(media.file("bad")))
            << "nothing converted for " << c.says;
    }
}

TEST_F(ConvertEdits, EffectRegionCoversTheSamePictureAfterFlipsAndTurns)
{
    const Rgb grey{85, 85, 85};  // red, green and blue all turn to their mean
    const struct {
        const char* name;
        std::vector<std::string> edits;
        int width, height;
        std::initializer_list<std::pair<std::array<int, 2>, Rgb>> samples;
    } cases[] = {
        // The source's left half (red over blue) is the output's right half.
        {"halfturn", {"--rotate", "180", "--effect-region", "0,0,160,240"}, 320, 240,
         {{{80, 60}, kWhite}, {{240, 60}, grey}, {{80, 180}, kGreen}, {{240, 180}, grey}}},
        {"mirrored", {"--hflip", "--effect-region", "0,0,160,240"}, 320, 240,
         {{{80, 60}, kGreen}, {{240, 60}, grey}, {{80, 180}, kWhite}, {{240, 180}, grey}}},
        // A square crop, turned clockwise: its top half (red, green) goes to
        // the right.
        {"quarterturn", {"--crop", "40,0,280,240", "--rotate", "90", "--effect-region", "0,0,320,120"}, 240, 240,
         {{{60, 60}, kBlue}, {{180, 60}, grey}, {{60, 180}, kWhite}, {{180, 180}, grey}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.edits;
        args.insert(args.end(), {"--effect", "grayscale"});
        const Frame f = Decode(Convert(args, c.name));
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        ExpectColours(f, c.samples);
    }
}

TEST_F(ConvertEdits, CropIsScaledIntoAProfilesOwnFrame)
{
    // H.263 takes only its own sizes: the 3GP profile's 176x144.
    const std::string threeGp = ProfileWith("\t.3gp\t176x144\t");
    ASSERT_FALSE(threeGp.empty());
    const std::string small = home.ConvertOne(threeGp, media.file("3gp"), {"--crop", "0,0,160,120"}, source);
    const Frame f = Decode(small);
    EXPECT_EQ(f.width, 176);
    EXPECT_EQ(f.height, 144);
    ExpectColours(f, {{{88, 72}, kRed}, {{20, 30}, kRed}});

    // A profile frame the size of the source is a frame of its own: the
    // tall crop is pillar-boxed into it.
    const std::string sameSize = ProfileWith("\t.mp4\t320x240\t");
    ASSERT_FALSE(sameSize.empty());
    const Frame boxed =
        Decode(home.ConvertOne(sameSize, media.file("boxed"), {"--crop", "160,0,320,240"}, source));
    EXPECT_EQ(boxed.width, 320);
    EXPECT_EQ(boxed.height, 240);
    ExpectColours(boxed, {{{160, 60}, kGreen}, {{160, 180}, kWhite}, {{30, 120}, kBlack}, {{290, 120}, kBlack}});
}

TEST_F(ConvertEdits, SubtitlesAreDrawnUprightIntoTheEditedPicture)
{
    const std::string dark = test::MakeBlackClip(media.path(), "dark.mp4", false);  // 640x360
    const std::string srt = test::MakeSubtitleSrt(media.path());  // due from 1 s to 2 s
    const struct {
        const char* name;
        std::vector<std::string> edits;
    } cases[] = {
        // Drawn into the source, the text would be cut away with its bottom.
        {"cropped", {"--crop", "0,0,640,240"}},
        // Drawn into the source, the text would turn sideways.
        {"turned", {"--rotate", "90"}},
        {"turned and cropped", {"--crop", "100,0,540,360", "--rotate", "-90", "--vflip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.edits;
        args.insert(args.end(), {"--subtitle", srt});
        const Frame f = Decode(home.ConvertOne(mp4, media.file(c.name), args, dark), "1.5");
        ASSERT_FALSE(f.rgb.empty());
        const BrightPixels text = BrightPixelsOf(f);
        ASSERT_GT(text.count, 10);
        // One line of text across the bottom of the picture.
        EXPECT_GT(text.right - text.left, 2 * (text.bottom - text.top));
        EXPECT_GT(text.top, f.height / 2);
    }
}

TEST_F(ConvertEdits, SubtitlesOfASectionKeepTheSourcesTimes)
{
    const std::string dark = test::MakeBlackClip(media.path(), "dark.mp4", false);
    const std::string srt = test::MakeSubtitleSrt(media.path());  // due from 1 s to 2 s of the source
    const std::string output = home.ConvertOne(
        mp4, media.file("section"), {"--trim", "00:00:00.5,00:00:03", "--hflip", "--subtitle", srt}, dark);
    // Output second 0.7 is the source's 1.2, 1.7 its 2.2.
    EXPECT_GT(BrightPixelsOf(Decode(output, "0.7")).count, 10);
    EXPECT_EQ(BrightPixelsOf(Decode(output, "1.7")).count, 0);
}

}  // namespace
}  // namespace orvanta
