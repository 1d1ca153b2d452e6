// Probing with TFFDecoder: stream facts and the information text, checked
// against the ffprobe program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ff_decoder.h"
#include "engine/info_text.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ProbedFile;
using test::ProbedStream;
using test::TempDir;

// Splits at CR LF and drops the separators. Text that ends in CR LF gives no empty last line, so
// "a\r\nb\r\n" yields two lines, while a last line without an ending is kept. A bare line feed
// does not split.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The length check must come first: with a shorter text the unsigned subtraction would wrap
    // and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The value after label up to the next "," or line end, as the program reads it.
std::string ValueAfter(const std::string& text, const std::string& label)
{
    // Takes the first match in the whole text, so "Audio: " reads the first audio stream's line.
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return {};
    const size_t start = at + label.size();
    // When neither a comma nor a line end follows, the count becomes huge and substr cuts it to
    // the rest of the text.
    return text.substr(start, text.find_first_of(",\r", start) - start);
}

// Turns ffprobe's stream type into the word used in the stream lines; other types give "?".
std::string Kind(const std::string& codecType)
{
    if (codecType == "video")
        return "Video";
    if (codecType == "audio")
        return "Audio";
    if (codecType == "subtitle")
        return "Subtitle";
    return "?";
}

// Gives "aac (LC)" with a profile and plain "subrip" without one.
std::string CodecText(const ProbedStream& s)
{
    return s.codecName + (s.profile.empty() ? "" : " (" + s.profile + ")");
}

std::string ClockOfSeconds(double seconds)
{
    // Rounds to whole microseconds before formatting, since a product such as 2.023 * 1e6 may fall
    // just below the true value and cutting it off would lose a unit.
    return ClockText(std::llround(seconds * 1e6));
}

// The line of stream index, empty when missing.
std::string StreamLine(const std::vector<std::string>& lines, int index, size_t* position = nullptr)
{
    // The number must be followed by "(" for a language or by ":", or a search for stream 1 would
    // also find stream 10.
    const std::string head = "Stream #" + std::to_string(index);
    for (size_t i = 0; i < lines.size(); ++i)
        if (StartsWith(lines[i], head + "(") || StartsWith(lines[i], head + ":")) {
            // The position is written only on a match. When the line is missing, the caller's
            // value stays as it was and the returned text is empty.
            if (position)
                *position = i;
            return lines[i];
        }
    return {};
}

// The name serves both as the key of the file cache and as the end of the test's name. It must
// therefore be unique and use only characters GoogleTest allows there.
struct FixtureCase {
    const char* name;
    std::function<std::string(const TempDir&)> make;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each fixture is made once for the suite's tests.
class DecoderProbe : public ::testing::TestWithParam<FixtureCase> {
protected:
    static void SetUpTestSuite() { dir_ = std::make_unique<TempDir>(); }
    static void TearDownTestSuite()
    {
        // The paths point into the directory that goes next. Without this, a repeated run in the
        // same process would find the old paths and not make the files again.
        files_.clear();
        dir_.reset();
    }
    // Makes the current parameter's file on first use and returns the stored path afterwards, so
    // the tests for one fixture look at the same file.
    static std::string Fixture()
    {
        // A missing key is inserted as an empty string, which then means "not made yet". The
        // reference lets the new path go straight into the map.
        std::string& file = files_[GetParam().name];
        if (file.empty())
            file = GetParam().make(*dir_);
        return file;
    }
    static std::unique_ptr<TempDir> dir_;
    static std::map<std::string, std::string> files_;
};
std::unique_ptr<TempDir> DecoderProbe::dir_;
std::map<std::string, std::string> DecoderProbe::files_;

// Checks the values returned by the decoder's query methods against ffprobe on the same file. The
// four fixtures cover files with and without video, so both branches below are used.
TEST_P(DecoderProbe, StreamFactsMatchFfprobe)
{
    const std::string file = Fixture();
    const ProbedFile probe = test::Ffprobe(file);
    // Stops here when ffprobe fails, since its empty result would make the comparisons
    // meaningless.
    ASSERT_TRUE(probe.ok) << file;

    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
    EXPECT_TRUE(decoder.Loaded());
    EXPECT_EQ(decoder.FileName(), file);
    EXPECT_EQ(decoder.StreamCount(), int(probe.streams.size()));
    EXPECT_EQ(decoder.VideoStreamCount(), probe.count("video"));
    EXPECT_EQ(decoder.AudioStreamCount(), probe.count("audio"));
    EXPECT_EQ(decoder.SubtitleStreamCount(), probe.count("subtitle"));
    for (const ProbedStream& s : probe.streams) {
        EXPECT_EQ(decoder.IsVideoStream(s.index), s.codecType == "video") << s.index;
        EXPECT_EQ(decoder.IsAudioStream(s.index), s.codecType == "audio") << s.index;
        EXPECT_EQ(decoder.IsSubtitleStream(s.index), s.codecType == "subtitle") << s.index;
    }
    // The first index past the streams must answer false like any other index that is no video
    // stream.
    EXPECT_FALSE(decoder.IsVideoStream(int(probe.streams.size())));

    const TFileStreamInfo fileInfo = decoder.GetFileInfo();
    // ffprobe gives seconds and the decoder microseconds; 1000 us, or one millisecond, covers the
    // rounding between them.
    EXPECT_NEAR(double(fileInfo.Duration), probe.duration * 1e6, 1000);
    EXPECT_EQ(fileInfo.FormatName, probe.formatName);
    EXPECT_NEAR(double(fileInfo.BitRate), double(probe.bitRate), 1000);

    TVideoStreamInfo video;
    const ProbedStream* probedVideo = probe.first("video");
    // Whether the call succeeds must match whether the file has such a stream. This is fatal
    // because the checks below rely on the filled struct.
    ASSERT_EQ(decoder.GetVideoInfo(video), probedVideo != nullptr);
    if (probedVideo) {
        EXPECT_EQ(decoder.FrameWidth(), probedVideo->width);
        EXPECT_EQ(decoder.FrameHeight(), probedVideo->height);
        EXPECT_EQ(video.StreamIndex, probedVideo->index);
        EXPECT_EQ(video.CodecText, CodecText(*probedVideo));
        EXPECT_EQ(video.Width, probedVideo->width);
        EXPECT_EQ(video.Height, probedVideo->height);
        // Compared as a fraction such as "25/1", so no rounding can hide a wrong rate.
        EXPECT_EQ(std::to_string(video.FrameRateNum) + "/" + std::to_string(video.FrameRateDen),
                  probedVideo->frameRate);
        EXPECT_NEAR(video.DisplayAspectRatio, 4.0 / 3.0, 1e-4);  // every fixture is 320x240, square pixels
        EXPECT_EQ(video.BitRate, probedVideo->bitRate);
        // Matroska keeps no stream duration; the file's stands in.
        const double seconds = probedVideo->duration > 0 ? probedVideo->duration : probe.duration;
        EXPECT_NEAR(double(decoder.VideoDuration()), seconds * 1e6, 1000);
        // The struct and the method must agree, also where the file's duration was used in place
        // of the stream's.
        EXPECT_EQ(video.Duration, decoder.VideoDuration());
    } else {
        EXPECT_EQ(decoder.FrameWidth(), 0);
        EXPECT_EQ(decoder.FrameHeight(), 0);
        // Without video the duration is -1, not 0, so an unknown length cannot be taken for an
        // empty one.
        EXPECT_EQ(decoder.VideoDuration(), -1);
    }

    TAudioStreamInfo audio;
    const ProbedStream* probedAudio = probe.first("audio");
    ASSERT_EQ(decoder.GetAudioInfo(audio), probedAudio != nullptr);
    if (probedAudio) {
        EXPECT_EQ(audio.StreamIndex, probedAudio->index);
        EXPECT_EQ(audio.CodecText, CodecText(*probedAudio));
        EXPECT_EQ(audio.Channels, probedAudio->channels);
        EXPECT_EQ(audio.SampleRate, probedAudio->sampleRate);
        EXPECT_EQ(audio.BitRate, probedAudio->bitRate);
    }
}

// Checks the text that callers pick apart by labels and line starts, so wording, order and
// separators matter as much as the values.
TEST_P(DecoderProbe, InfoTextDescribesFileAndEveryStream)
{
    const std::string file = Fixture();
    const ProbedFile probe = test::Ffprobe(file);
    ASSERT_TRUE(probe.ok) << file;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
    const std::string text = decoder.GetInfoText();
    SCOPED_TRACE(text);

    // CR LF only, never a bare line feed.
    ASSERT_TRUE(EndsWith(text, "\r\n"));
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r');

    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "File Name: " + file);
    EXPECT_EQ(ValueAfter(text, "Duration: "), ClockOfSeconds(probe.duration));
    // Whole kilobits of 1000, cut and not rounded: 128999 would read "128 kb/s".
    EXPECT_EQ(ValueAfter(text, "bitrate: "), std::to_string(probe.bitRate / 1000) + " kb/s");

    // "File Size: 196.66 KB" within the rounding of its two decimals.
    const std::string sizeText = ValueAfter(text, "File Size: ");
    char* unit = nullptr;
    // strtod leaves unit at the first character after the number, so the unit text starts with its
    // blank, as in " KB".
    const double number = std::strtod(sizeText.c_str(), &unit);
    const std::string unitText = unit ? std::string(unit) : std::string();
    // An unknown unit gives 0, which the check below reports instead of comparing a wrongly scaled
    // size.
    const double scale = unitText == " KB" ? 1024.0 : unitText == " MB" ? 1024.0 * 1024 : unitText == " B" ? 1 : 0;
    ASSERT_GT(scale, 0) << sizeText;
    // Two decimals can be off by 0.005 of the unit, about 5 bytes for KB. The extra 0.5 leaves
    // room for a size given in bytes.
    EXPECT_NEAR(number * scale, double(test::FileSize(file)), 0.005 * scale + 0.5);

    for (const ProbedStream& s : probe.streams) {
        size_t position = 0;
        const std::string line = StreamLine(lines, s.index, &position);
        SCOPED_TRACE(line);
        // Builds, for example, "Stream #1(eng): Audio: aac (LC)". Without a language the
        // parentheses are left out altogether.
        const std::string head = "Stream #" + std::to_string(s.index)
                                 + (s.language.empty() ? "" : "(" + s.language + ")") + ": " + Kind(s.codecType)
                                 + ": " + CodecText(s);
        EXPECT_TRUE(StartsWith(line, head)) << head;
        // Comparing with the flag catches a missing mark as well as one on a stream that is not
        // the default.
        EXPECT_EQ(EndsWith(line, " (default)"), s.isDefault);
        if (s.codecType == "audio") {
            // ffprobe names an unordered layout "unknown" where the stream line says "2 channels".
            const std::string layout = s.channelLayout == "unknown" ? std::to_string(s.channels) + " channels"
                                                                    : s.channelLayout;
            const std::string details = ", " + std::to_string(s.sampleRate) + " Hz, " + layout + ", " + s.sampleFormat;
            // The details must follow the codec directly and in this order. Only the beginning is
            // compared, since a bit rate or the default mark may come after them.
            EXPECT_TRUE(StartsWith(line, head + details)) << details;
        }
        if (s.codecType == "video") {
            EXPECT_TRUE(StartsWith(line, head + ", " + s.pixelFormat)) << s.pixelFormat;
            // Searched anywhere in the line because its distance from the pixel format is not
            // fixed. For 320x240 with square pixels the display aspect is 4:3.
            EXPECT_NE(line.find(std::to_string(s.width) + "x" + std::to_string(s.height) + " [SAR 1:1 DAR "
                                + s.displayAspect + "]"),
                      std::string::npos);
        }
        if (!s.title.empty()) {
            // The title belongs to the metadata lines right below its stream line.
            bool found = false;
            // Stops at the first line without the indent, so a later stream's title cannot count
            // for this one. Key and value are matched from opposite ends because the padding
            // between them may vary.
            for (size_t i = position + 1; i < lines.size() && StartsWith(lines[i], "    "); ++i)
                found = found || (StartsWith(lines[i], "    title ") && EndsWith(lines[i], ": " + s.title));
            EXPECT_TRUE(found) << s.title;
        }
    }
    if (const ProbedStream* video = probe.first("video")) {
        // ValueAfter stops at the first comma, which leaves only the codec with its profile.
        EXPECT_EQ(ValueAfter(text, "Video: "), CodecText(*video));
    }
    if (const ProbedStream* audio = probe.first("audio")) {
        EXPECT_EQ(ValueAfter(text, "Audio: "), CodecText(*audio));
    }
}

// Runs both tests on each of the four files. The last argument names the runs after the fixture,
// where GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Fixtures, DecoderProbe,
                         ::testing::Values(FixtureCase{"Mp4", [](const TempDir& d) { return test::MakeMp4(d); }},
                                           FixtureCase{"MkvWithTracks",
                                                       [](const TempDir& d) { return test::MakeMkvWithTracks(d); }},
                                           FixtureCase{"Mp3", [](const TempDir& d) { return test::MakeMp3(d); }},
                                           FixtureCase{"Wav", [](const TempDir& d) { return test::MakeWav(d); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares with fixed texts where the tests above build theirs from ffprobe, so a mistake shared
// by that building code and the decoder would still show here.
TEST(DecoderInfoText, MkvTracksAsTheProgramParsesThem)
{
    TempDir dir;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(test::MakeMkvWithTracks(dir))) << decoder.LastError();
    const std::vector<std::string> lines = SplitLines(decoder.GetInfoText());

    // The fixture: video, eng "Commentary" audio (default), fre audio, eng subtitle.
    size_t commentary = 0;
    const std::string first = StreamLine(lines, 1, &commentary);
    EXPECT_TRUE(StartsWith(first, "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo")) << first;
    EXPECT_TRUE(EndsWith(first, " (default)")) << first;
    // Makes sure a line follows the stream's own before it is read as the title.
    ASSERT_LT(commentary + 1, lines.size());
    EXPECT_TRUE(StartsWith(lines[commentary + 1], "    title")) << lines[commentary + 1];
    EXPECT_TRUE(EndsWith(lines[commentary + 1], ": Commentary")) << lines[commentary + 1];

    const std::string second = StreamLine(lines, 2);
    EXPECT_TRUE(StartsWith(second, "Stream #2(fre): Audio: aac (LC), 44100 Hz, stereo")) << second;
    // The second audio track must not carry the mark anywhere in its line, since the first is the
    // default.
    EXPECT_EQ(second.find("default"), std::string::npos) << second;
    EXPECT_TRUE(StartsWith(StreamLine(lines, 3), "Stream #3(eng): Subtitle: subrip")) << StreamLine(lines, 3);
}

// A still has no running time of its own; it counts as one picture at 25 a second, which is 40 ms.
TEST(DecoderInfoText, OneFramePictureLastsOneFrame)
{
    TempDir dir;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(test::MakeStill(dir))) << decoder.LastError();
    const std::string text = decoder.GetInfoText();
    const size_t at = text.find("Duration:");
    ASSERT_NE(at, std::string::npos) << text;
    // Ten characters skip "Duration: " with its blank, and twelve cover a clock with milliseconds.
    EXPECT_EQ(text.substr(at + 10, 12), "00:00:00.040") << text;
    EXPECT_EQ(decoder.GetFileInfo().Duration, 40000);
    TAudioStreamInfo audio;
    EXPECT_FALSE(decoder.GetAudioInfo(audio));
    // A failed GetAudioInfo leaves -1 in these fields, so they cannot be mistaken for real values.
    EXPECT_EQ(audio.SampleRate, -1);
    EXPECT_EQ(audio.Channels, -1);
    EXPECT_EQ(audio.BitRate, -1);
    EXPECT_TRUE(decoder.DecodeFrame(-1)) << decoder.LastError();
}

// Clock times round to the nearest millisecond, halves up, before they are split into hours,
// minutes and seconds. That is how 3599999600 us becomes a full hour and not 59 minutes with 60
// seconds. Hours are not limited to two digits.
TEST(DecoderInfoText, ClockAndSizeTexts)
{
    const struct {
        int64_t us;
        const char* text;
    } clocks[] = {
        {0, "00:00:00.000"},
        {40000, "00:00:00.040"},
        {1499, "00:00:00.001"},
        {1500, "00:00:00.002"},
        {3599999600, "01:00:00.000"},  // rounding carries into the hours
        {int64_t(99) * 3600000000 + int64_t(59) * 60000000 + 59999000, "99:59:59.999"},
        {int64_t(100) * 3600000000, "100:00:00.000"},
    };
    for (const auto& c : clocks)
        EXPECT_EQ(ClockText(c.us), c.text) << c.us;

    // Sizes step by 1024, unlike the trim window's decimal estimate, and show two decimals from KB
    // upward: 467742 / 1024 is 456.779, shown as 456.78. The cast in the last row is needed
    // because 5 * 1024 * 1024 * 1024 does not fit a 32-bit int.
    const struct {
        int64_t bytes;
        const char* text;
    } sizes[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {467742, "456.78 KB"},
        {1289749, "1.23 MB"},
        {int64_t(5) * 1024 * 1024 * 1024, "5.00 GB"},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(FileSizeText(s.bytes), s.text) << s.bytes;
}

}  // namespace
}  // namespace orvanta
