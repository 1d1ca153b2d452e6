// Every shipped profile on every kind of source: each pair either converts
// to a file that holds what the profile asks for, or is refused with the
// outcome listed in expected_refusals.h. One test per source and profile
// page, so CTest runs them side by side.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/matrix/expected_refusals.h"
#include "tests/matrix/matrix_sources.h"
#include "tests/support/media_tools.h"
#include "tests/support/profile_conversion.h"

namespace orvanta {
namespace {

using test::MatrixSource;
using test::OptionValue;

// One test parameter: an index into MatrixSources and a profile page, which is a profile's
// Category. For each pair the test makes and checks the source clip, converts it with the page's
// profiles one after another, and compares each result with the options the conversion ran with.
// Outputs expected to decode without errors are gathered and decoded together at the end, so their
// files must stay on disk until then.
struct Case {
    size_t source;
    int page;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << test::MatrixSources()[c.source].name << " on page " << c.page;
}

std::vector<Case> Cases()
{
    // Pages are taken from the shipped profiles themselves, so no case has an empty page; the set
    // drops repeats and keeps the order steady.
    std::set<int> pages;
    for (int index : test::ShippedIndexes())
        pages.insert(test::ShippedCatalog().At(index).Category);
    std::vector<Case> cases;
    for (size_t s = 0; s < test::MatrixSources().size(); ++s)
        for (int page : pages)
            cases.push_back({s, page});
    return cases;
}

// The first entry that fits wins, and null means the pair is not listed. The profile name must
// match in full. The result points into the list, so the list must outlive it; the two lists used
// here are function statics.
const test::ExpectedOutcome* Find(const std::vector<test::ExpectedOutcome>& list, const std::string& source,
                                  const std::string& profile)
{
    for (const auto& entry : list)
        if ((entry.source == source || entry.source == "*") && entry.profile == profile)
            return &entry;
    return nullptr;
}

// Codecs whose outputs players take only as 8-bit 4:2:0.
bool WantsPlain420(const std::string& codec)
{
    static const std::set<std::string> codecs = {"h264",       "mpeg4", "mpeg2video", "mpeg1video", "h263",
                                                 "h263p",      "flv1",  "wmv1",       "wmv2",       "vp8",
                                                 "theora"};
    return codecs.count(codec) != 0;
}

double RateOf(const std::string& text)
{
    // "30000/1001" gives about 29.97. A plain "25" fills only one number and a zero denominator is
    // rejected, so both fall through to atof, which reads the leading number.
    int num = 0, den = 1;
    if (std::sscanf(text.c_str(), "%d/%d", &num, &den) == 2 && den > 0)
        return static_cast<double>(num) / den;
    return std::atof(text.c_str());
}

// The duration ffprobe gives, or for containers that store none (SWF) the
// counted pictures over their rate.
double DurationOf(const std::string& file, const test::ProbedFile& probed)
{
    // A negative duration means that ffprobe reported none.
    if (probed.duration >= 0)
        return probed.duration;
    // Probes again because the first probe did not count pictures. Thirteen pictures at 25 fps
    // give 0.52 s, well within the caller's tolerance.
    const auto counted = test::Ffprobe(file, true);
    const test::ProbedStream* v = counted.first("video");
    if (v && v->frameRateValue > 0)
        return static_cast<double>(v->frames) / v->frameRateValue;
    // Too far from the clip length to pass the caller's comparison, so an unknown duration fails
    // the test.
    return -1;
}

test::ProgramResult DecodeOne(const std::string& file)
{
    // The null output discards the decoded data, and the error log level leaves the error text
    // empty for a file that decodes without complaint.
    return test::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", file, "-f", "null", "-"});
}

// Derives what the output should hold from the options of the run. The ASSERT leaves only this
// function, so the caller goes on with the next profile. The source probe must already have passed
// CheckSourceProperty, since its streams are used here without a null check.
void CheckOutput(const MatrixSource& source, const test::ProbedFile& sourceProbe, const test::ProfileConversion& run,
                 const test::ExpectedOutcome* decodeError)
{
    const auto probed = test::Ffprobe(run.outputFile);
    ASSERT_TRUE(probed.ok) << run.outputFile;
    EXPECT_NE(probed.formatName.find(test::ContainerOf(run.outputFile)), std::string::npos) << probed.formatName;
    EXPECT_NEAR(DurationOf(run.outputFile, probed), test::kMatrixClipSeconds, 0.15);

    // An output size of 0 by 0 marks a run that writes no picture, so a video stream in its file
    // is an error even when the source has one.
    const bool wantsVideo = source.hasVideo && run.outputWidth + run.outputHeight != 0;
    const test::ProbedStream* video = probed.first("video");
    EXPECT_EQ(video != nullptr, wantsVideo);
    EXPECT_EQ(probed.count("audio") > 0, source.hasAudio);

    if (video && wantsVideo) {
        const test::ProbedStream* sourceVideo = sourceProbe.first("video");
        const std::string encoder = OptionValue(run.options, "-c:v");
        if (encoder == "copy") {
            EXPECT_EQ(video->codecName, sourceVideo->codecName);
        } else if (!encoder.empty()) {
            EXPECT_EQ(video->codecName, test::CodecOfEncoder(encoder));
        }
        // A copy keeps the source's frame and rate, whatever else the options say.
        const bool copied = encoder == "copy";
        // The kinds of size rule are tried in order: copy, explicit scale, then neither scale nor
        // target. With a target but no scale, the size is only required to be positive.
        const std::string target = OptionValue(run.options, "-target");
        int width = 0, height = 0;
        if (copied) {
            EXPECT_EQ(video->width, sourceVideo->width);
            EXPECT_EQ(video->height, sourceVideo->height);
        } else if (test::ScaleSize(OptionValue(run.options, "-vf"), width, height)) {
            EXPECT_EQ(video->width, width);
            EXPECT_EQ(video->height, height);
        } else if (target.empty()) {
            // With no size asked for, the picture may shrink but not grow: 321x241 may come out as
            // 320x240, not as 322x242.
            EXPECT_LE(video->width, sourceVideo->width);
            EXPECT_LE(video->height, sourceVideo->height);
        }
        EXPECT_GT(video->width, 0);
        EXPECT_GT(video->height, 0);
        const std::string rate = OptionValue(run.options, "-r");
        // A target preset brings its own rate, so it is tested before -r. The rfind call is a
        // prefix test: "pal-" means 25 fps, other targets are expected at about 29.97.
        if (!target.empty()) {
            EXPECT_NEAR(video->frameRateValue, target.rfind("pal-", 0) == 0 ? 25.0 : 30000.0 / 1001, 0.01);
        } else if (!rate.empty() && !copied) {
            EXPECT_NEAR(video->frameRateValue, RateOf(rate), 0.01) << video->frameRate;
        } else {
            // Only an upper limit, as a variable rate source can report less than its highest
            // rate.
            EXPECT_LE(video->frameRateValue, source.frameRate + 0.01) << video->frameRate;
        }
        if (WantsPlain420(video->codecName)) {
            EXPECT_EQ(video->pixelFormat, "yuv420p") << video->codecName;
        }
    }
    if (const test::ProbedStream* audio = probed.first("audio"); audio && source.hasAudio) {
        const std::string encoder = OptionValue(run.options, "-c:a");
        const test::ProbedStream* sourceAudio = sourceProbe.first("audio");
        const std::string sampleRate = OptionValue(run.options, "-ar");
        const std::string channels = OptionValue(run.options, "-ac");
        // A copied track is compared with the source alone, because -ar and -ac have no effect on
        // a stream that is not encoded.
        if (encoder == "copy") {
            EXPECT_EQ(audio->codecName, sourceAudio->codecName);
            EXPECT_EQ(audio->sampleRate, sourceAudio->sampleRate);
            EXPECT_EQ(audio->channels, sourceAudio->channels);
        } else {
            if (!encoder.empty()) {
                EXPECT_EQ(audio->codecName, test::CodecOfEncoder(encoder));
            }
            if (!sampleRate.empty()) {
                EXPECT_EQ(audio->sampleRate, std::atoi(sampleRate.c_str()));
            }
            if (!channels.empty()) {
                EXPECT_EQ(audio->channels, std::atoi(channels.c_str()));
            }
        }
        EXPECT_GT(audio->sampleRate, 0);
        EXPECT_GT(audio->channels, 0);
    }

    // A file with a known decode error is decoded here, alone; the others
    // together once the page is done (CleanDecodes).
    if (decodeError) {
        const test::ProgramResult decoded = DecodeOne(run.outputFile);
        // The listed message is tolerated, but ffmpeg must still reach a normal exit.
        EXPECT_EQ(decoded.exitCode, 0);
        EXPECT_NE(decoded.err.find(decodeError->text), std::string::npos)
            << "decodes cleanly now: remove its entry from KnownDecodeErrors";
    }
}

// Outputs that must decode from end to end with not one error, each with the
// trace that names its profile.
struct CleanDecode {
    std::string file;
    std::string trace;
};

// One ffmpeg decodes every file, each to its own null output: starting ffmpeg
// costs more than decoding a half-second clip, and a page has a dozen. Only
// when that run reports anything is each file decoded alone, so the failure
// names its profile.
void CheckCleanDecodes(const std::vector<CleanDecode>& outputs)
{
    // Without an input ffmpeg would fail. The list is empty when a whole page is refused, for
    // instance.
    if (outputs.empty())
        return;
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error"};
    // All inputs come before the first output, and the thread option is repeated because it
    // applies only to the input that follows it.
    for (const CleanDecode& output : outputs)
        argv.insert(argv.end(), {"-threads", "1", "-i", output.file});
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string input = std::to_string(i);
        // Input 1 gets "-map 1:V? -map 1:a?" and its own null output. Capital V leaves out cover
        // pictures, and the question mark lets a file without picture or sound pass.
        argv.insert(argv.end(), {"-map", input + ":V?", "-map", input + ":a?", "-f", "null", "-"});
    }
    const test::ProgramResult together = test::RunProgram(argv);
    if (together.exitCode == 0 && together.err.empty())
        return;
    for (const CleanDecode& output : outputs) {
        SCOPED_TRACE(output.trace);
        const test::ProgramResult decoded = DecodeOne(output.file);
        EXPECT_EQ(decoded.exitCode, 0);
        EXPECT_EQ(decoded.err, "");
    }
}

// The made file has the property its source kind is about.
void CheckSourceProperty(const MatrixSource& source, const std::string& file, const test::ProbedFile& probed)
{
    const test::ProbedStream* video = probed.first("video");
    // Stops here on a mismatch, so the stream comparisons below never meet a missing video stream.
    ASSERT_EQ(video != nullptr, source.hasVideo);
    if (video) {
        EXPECT_EQ(video->width, source.width);
        EXPECT_EQ(video->height, source.height);
        EXPECT_EQ(video->pixelFormat, source.pixelFormat);
        EXPECT_EQ(video->frames, source.frames);
        const test::ProgramResult field = test::RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0",
                                                            "-show_entries", "stream=field_order", "-of",
                                                            "default=nw=1:nk=1", file});
        // ffprobe prints the bare value followed by a line break, so "tt\n" becomes "tt".
        const std::string order = field.out.substr(0, field.out.find('\n'));
        // Compares only whether the order is "tt", so "progressive" and "unknown" are both
        // accepted for a source with no field order.
        EXPECT_EQ(order == "tt", source.fieldOrder == "tt") << order;
    }
    EXPECT_EQ(probed.count("audio"), source.audioTracks);
    if (const test::ProbedStream* audio = probed.first("audio")) {
        EXPECT_EQ(audio->channels, source.channels);
        EXPECT_EQ(audio->sampleRate, source.sampleRate);
    }
}

// Holds no state: each test makes its own clip and folders, which lets the tests run side by side.
class Matrix : public ::testing::TestWithParam<Case> {};

TEST_P(Matrix, EveryProfileOfThePageConvertsOrIsRefused)
{
    const MatrixSource& source = test::MatrixSources()[GetParam().source];
    test::TempDir media;
    const std::string file = test::MakeMatrixSource(source, media);
    ASSERT_FALSE(file.empty()) << source.name;
    // Asks for counted pictures, which CheckSourceProperty compares with the table.
    const auto sourceProbe = test::Ffprobe(file, true);
    ASSERT_TRUE(sourceProbe.ok);
    CheckSourceProperty(source, file, sourceProbe);
    // A failed ASSERT inside the helper returns only from the helper, so the test must look for
    // failures itself before converting a wrong clip.
    if (HasFatalFailure() || HasNonfatalFailure())
        return;

    // Declared outside the loop so that the files still exist when CheckCleanDecodes reads them.
    test::TempDir outputs;
    std::vector<CleanDecode> cleanDecodes;
    for (int index : test::ShippedIndexes()) {
        const TFormat& profile = test::ShippedCatalog().At(index);
        if (profile.Category != GetParam().page)
            continue;
        const std::string trace = source.name + " with " + std::to_string(index) + " " + profile.Name;
        SCOPED_TRACE(trace);
        // A folder for each profile index keeps outputs of the same file name from colliding.
        const std::string folder = outputs.file(std::to_string(index));
        std::filesystem::create_directory(folder);
        const test::ProfileConversion run = test::ConvertWithProfile(file, index, folder);
        SCOPED_TRACE("options:" + run.options);
        // A listed refusal must both fail and show the expected notice; there is no output to
        // check, so the loop moves on.
        if (const test::ExpectedOutcome* refusal = Find(test::ExpectedRefusals(), source.name, profile.Name)) {
            EXPECT_FALSE(run.converted);
            EXPECT_NE(run.firstNotice().find(refusal->text), std::string::npos) << run.firstNotice();
            continue;
        }
        EXPECT_TRUE(run.added && run.started && run.converted) << run.firstNotice();
        // The failure is already recorded, and the remaining profiles of the page still get their
        // turn.
        if (!run.converted)
            continue;
        const test::ExpectedOutcome* decodeError = Find(test::KnownDecodeErrors(), source.name, profile.Name);
        CheckOutput(source, sourceProbe, run, decodeError);
        // Files with a known decode error were decoded in CheckOutput; in the shared run their
        // messages would force every file to be decoded again.
        if (!decodeError)
            cleanDecodes.push_back({run.outputFile, trace});
    }
    CheckCleanDecodes(cleanDecodes);
}

INSTANTIATE_TEST_SUITE_P(Sources, Matrix, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // needs unique names; each source and page pair occurs once.
                             return test::MatrixSources()[info.param.source].name + "_page" +
                                    std::to_string(info.param.page);
                         });

}  // namespace
}  // namespace orvanta
