// Every shipped profile merges one fixed set of three unlike parts with
// orvanta-cli merge: a profile with a picture the three videos (sizes and
// frame rates apart, one without sound, one shown turned), a sound profile
// the three sound files (codecs, rates and channels apart). Each joined
// file is of the profile's container, holds one video (where the profile
// has a picture) and one sound stream, plays as long as its parts
// together, decodes without a word from the ffmpeg program, and at every
// joint its picture and sound end together: each part flashes and beeps at
// once as it ends, and joining moves neither against the other. The
// profiles listed in merge_matrix_refusals.h are refused with their reason
// instead. One test per catalog page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "tests/cli/cli_home.h"
#include "tests/conversion/merge_matrix/merge_matrix_refusals.h"
#include "tests/support/merge_fixtures.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/profile_conversion.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

constexpr double kPartSeconds = 0.5;
// Picture and sound stay within 40 ms of each other as the first part has
// them; each of the two beeps compared reads to 5 ms, and each flash to a
// picture (allowed on top where it is used).
constexpr double kTogether = 0.05;

struct Parts {
    std::vector<std::string> files;
    std::vector<double> lengths;  // seconds, as ffprobe reads them
    std::vector<bool> beeps;      // the part has sound that beeps
};

Parts Measured(Parts parts)
{
    for (const std::string& file : parts.files)
        parts.lengths.push_back(file.empty() ? 0 : test::Ffprobe(file).duration);
    return parts;
}

const Parts& MadeParts(bool video)
{
    static test::TempDir media;
    static const Parts videos = [] {
        Parts p;
        // 320x240 at 25 fps with stereo sound; 400x300 at 30 fps without;
        // 352x198 at 24 fps with mono sound at 48 kHz, shown turned a
        // quarter (upright 198x352).
        p.files.push_back(test::MakeFlashClip(media, "wide.mp4", kPartSeconds, 320, 240, 25, 44100, 2));
        p.files.push_back(test::MakeFlashClip(media, "silent.mp4", kPartSeconds, 400, 300, 30, 0, 0));
        const std::string stored = test::MakeFlashClip(media, "stored.mp4", kPartSeconds, 352, 198, 24, 48000, 1);
        p.files.push_back(media.file("turned.mp4"));
        if (!test::CopyWithDisplayMatrix(stored, p.files.back(), 90, false, false))
            p.files.back().clear();
        p.beeps = {true, false, true};
        return Measured(p);
    }();
    static const Parts sounds = [] {
        Parts p;
        p.files.push_back(test::MakeBeepTone(media, "tone.mp3", kPartSeconds, 44100, 2));
        p.files.push_back(test::MakeBeepTone(media, "tone.flac", kPartSeconds, 48000, 2));
        p.files.push_back(test::MakeBeepTone(media, "tone.wav", kPartSeconds, 22050, 1));
        p.beeps = {true, true, true};
        return Measured(p);
    }();
    return video ? videos : sounds;
}

const test::MergeRefusal* FindRefusal(const std::string& profile)
{
    for (const auto& r : test::ExpectedMergeRefusals())
        if (r.profile == profile)
            return &r;
    return nullptr;
}

void CheckJoined(const std::string& file, const Parts& parts, bool video, int index)
{
    const test::ProbedFile probed = test::Ffprobe(file);
    ASSERT_TRUE(probed.ok);
    EXPECT_NE(probed.formatName.find(test::ContainerOf(file)), std::string::npos) << probed.formatName;
    EXPECT_EQ(probed.count("video"), video ? 1 : 0);
    EXPECT_EQ(probed.count("audio"), 1);
    double total = 0;
    for (double length : parts.lengths)
        total += length;
    EXPECT_NEAR(test::PlayedSeconds(file), total, 0.2);

    const test::ProgramResult decoded =
        test::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", file, "-f", "null", "-"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");

    const test::FlashesAndBeeps found = test::FindFlashesAndBeeps(file);
    ASSERT_EQ(found.beeps.size(), static_cast<size_t>(std::count(parts.beeps.begin(), parts.beeps.end(), true)));
    if (!video) {
        // Each part's sound runs on where the one before ends; a codec's
        // priming and padding (a frame of either) stay at every joint.
        double end = 0;
        for (size_t k = 0; k < parts.lengths.size(); ++k) {
            end += parts.lengths[k];
            EXPECT_NEAR(found.beeps[k].end, end, 0.06 * double(k + 1)) << "part " << k;
        }
        return;
    }
    // Each part ends with its picture and its sound as far apart as the
    // first part's: joining moves neither against the other. (How far
    // apart a profile's own conversion puts them, an AVI picture a frame
    // late as the ffmpeg program times it, is the conversion's; only a
    // gross distance is refused here.)
    ASSERT_EQ(found.flashes.size(), parts.files.size());
    std::vector<test::Span> apart;  // flash less beep, at start and at end
    for (const test::Span& beep : found.beeps) {
        const auto flash = std::min_element(found.flashes.begin(), found.flashes.end(), [&](const auto& a, const auto& b) {
            return std::abs(a.end - beep.end) < std::abs(b.end - beep.end);
        });
        apart.push_back(test::Span{flash->start - beep.start, flash->end - beep.end});
    }
    if (!test::TimedByGuess(test::ShippedCatalog().At(index).Name)) {
        EXPECT_LT(std::abs(apart.front().end), 0.1);
    }
    const double allowed = kTogether + found.frame;
    for (size_t k = 1; k < apart.size(); ++k) {
        EXPECT_NEAR(apart[k].start, apart.front().start, allowed) << "beep " << k << " starts";
        EXPECT_NEAR(apart[k].end, apart.front().end, allowed) << "beep " << k << " ends";
    }
}

class MergeMatrix : public ::testing::TestWithParam<int> {};

TEST_P(MergeMatrix, EveryProfileOfThePageJoinsItsPartsOrIsRefused)
{
    for (int index : test::ShippedIndexes()) {
        const TFormat& profile = test::ShippedCatalog().At(index);
        if (profile.Category != GetParam())
            continue;
        const bool video = profile.Width != 0 || profile.Height != 0;
        const Parts& parts = MadeParts(video);
        ASSERT_EQ(std::count(parts.files.begin(), parts.files.end(), std::string()), 0);
        SCOPED_TRACE(std::to_string(index) + " " + profile.Name);
        test::CliHome home;
        // Two threads a part, as the Options dialog gives a two-core machine.
        test::WriteFile(home.dir.file("Se001.ini"), "[Setup]\r\nCpuCore=1\r\n");
        const std::string out = home.dir.file("out");
        std::vector<std::string> args = {"merge", "--profile", std::to_string(index), "--out", out};
        args.insert(args.end(), parts.files.begin(), parts.files.end());
        const test::ProgramResult r = home.Run(args);
        if (const test::MergeRefusal* refusal = FindRefusal(profile.Name)) {
            EXPECT_NE(r.exitCode, 0);
            EXPECT_NE(r.err.find(refusal->text), std::string::npos) << r.err;
            EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string joined = r.out.substr(0, r.out.find('\n'));
        EXPECT_EQ(fs::path(joined).parent_path(), fs::path(out));
        CheckJoined(joined, parts, video, index);
    }
}

std::vector<int> Pages()
{
    std::set<int> pages;
    for (int index : test::ShippedIndexes())
        pages.insert(test::ShippedCatalog().At(index).Category);
    return {pages.begin(), pages.end()};
}

std::string PageName(const ::testing::TestParamInfo<int>& info)
{
    std::string name = CategoryPageName(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, MergeMatrix, ::testing::ValuesIn(Pages()), PageName);

}  // namespace
}  // namespace orvanta
