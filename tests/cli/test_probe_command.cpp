/*
 * Runs the built orvanta-cli program with its probe command and checks the exit status and the
 * printed JSON or text. The fixture writes a two-profile catalog into a temporary program folder,
 * and Probe hands that folder to the program through ORVANTA_HOME, so the results do not depend on
 * an installed catalog or settings. Sample media are generated in a second folder, and some
 * expected values are read back with ffprobe. The statuses told apart are 0 for success, 1 when a
 * file could not be imported, 2 for a bad call and 3 when the catalog is missing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::TempDir;

const std::string kCli = std::string(ORVANTA_PROGRAM_DIR) + "/orvanta-cli";

// Builds one catalog entry in which the given size appears twice, as a choice and as the current
// value: 320 and 240 give "320*240" under Sizes and then Width 320 and Height 240. The audio
// profile passes 0 for both.
std::string ProfileBlock(int id, int category, const std::string& ext, const std::string& name, int width,
                         int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<Profile id=\"" + std::to_string(id) + "\" ext=\"" + ext + "\" title=\"" + name + "\" picture=\"p\" " +
           "category=\"" + std::to_string(category) + "\">\n" + "  <Name>" + name + "</Name>\n" +
           "  <Choices>\n    <Spare></Spare>\n    <Sizes>" + w + "*" + h + "</Sizes>\n" +
           "    <FrameRates>25</FrameRates>\n    <VideoBitrates>768000</VideoBitrates>\n" +
           "    <AudioBitrates>128000</AudioBitrates>\n    <SampleRates>44100</SampleRates>\n" +
           "    <Channels>2</Channels>\n  </Choices>\n" + "  <Width>" + w + "</Width>\n  <x/>\n  <Height>" + h +
           "</Height>\n" + "  <VideoBitrate>768000</VideoBitrate>\n  <FrameRate>25000</FrameRate>\n" +
           "  <SampleRate>44100</SampleRate>\n  <AudioBitrate>128000</AudioBitrate>\n  <Channels>2</Channels>\n" +
           "  <Interpolation>0</Interpolation>\n  <ResizeStyle>0</ResizeStyle>\n  <Zoom>0</Zoom>\n" +
           "  </Output>\n</Profile>\n";
}

// A program folder of its own: a two-profile catalog and, when given, the
// default profile in Se001.ini.
class ProbeCommandTest : public testing::Test {
protected:
    // The order of the blocks matters. The tests count profiles from 0, so index 0 is the MP4
    // block with id 1 and index 1 the MP3 block with id 2.
    void SetUp() override
    {
        test::WriteFile(home_.file("format.dat"), "<?xml version=\"1.0\"?>\n" +
                                                      ProfileBlock(1, 2, ".mp4", "MP4 Video", 320, 240) +
                                                      ProfileBlock(2, 3, ".mp3", "MP3 Audio", 0, 0) + "</Product>\n");
    }

    // Each call has to replace the file left by the one before, because one test calls this
    // several times on the same folder.
    void SetDefaultProfile(int index)
    {
        test::WriteFile(home_.file("Se001.ini"), "[ProFiles]\r\nDefault=" + std::to_string(index) + "\r\n");
    }

    test::ProgramResult Probe(std::vector<std::string> args) const
    {
        // The arguments are taken by value so that the program and its command can be put in front
        // without touching the caller's list.
        args.insert(args.begin(), {kCli, "probe"});
        return test::RunProgram(args, {"ORVANTA_HOME=" + home_.path()});
    }

    static int Occurrences(const std::string& text, const std::string& part)
    {
        int n = 0;
        // The search resumes one character further on, so overlapping matches would be counted
        // too.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    TempDir home_;
    TempDir media_;
};

TEST_F(ProbeCommandTest, JsonHoldsOneTaskPerFileWithItsFieldNames)
{
    const std::string clip = test::MakeMp4(media_, "clip.mp4");
    const std::string tone = test::MakeMp3(media_);
    const test::ProbedFile probed = test::Ffprobe(clip);
    ASSERT_TRUE(probed.ok);

    // The clip is passed twice on purpose: three arguments have to give two tasks, and the tone is
    // then numbered as task 2, hence "tone_mp3_Output_2" below.
    const test::ProgramResult r = Probe({"--json", clip, tone, clip});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.front(), '[');
    EXPECT_EQ(Occurrences(r.output, "\"SourceFile\":"), 2);  // the second clip was already there
    // The loop's range type is deduced from the braces, which needs one common element type. That
    // is why the plain literals are wrapped in std::string beside the concatenated ones.
    for (const std::string& part : {
             "{\"FrameWidth\":" + std::to_string(probed.first("video")->width),
             "\"SourceFile\":\"" + clip + "\"",
             std::string("\"SourceFormat\":\"MP4\""),
             "\"SourceSampleRate\":" + std::to_string(probed.first("audio")->sampleRate),
             std::string("\"Thumbnail\":{\"width\":130,\"height\":99}"),
             std::string("\"OutputName\":\"clip_mp4_Output_1\""),
             std::string("\"ProfileName\":\"MP4 Video\""),
             std::string("\"Status\":\"Ready\""),
             std::string("\"Checked\":true"),
             std::string("\"CropBox\":[0,0,0,0]"),
             "\"SourceFile\":\"" + tone + "\"",
             std::string("\"Thumbnail\":{\"width\":130,\"height\":100}"),
             std::string("\"AudioTracks\":[\"  mp3, 44100 Hz, stereo,0\"]"),
             std::string("\"SubtitleTracks\":[\"None\",\"Add subtitle\"]"),
             std::string("\"OutputName\":\"tone_mp3_Output_2\""),
         })
        EXPECT_NE(r.output.find(part), std::string::npos) << part;
}

TEST_F(ProbeCommandTest, TextShowsTheInformationAndTheFacts)
{
    const std::string mkv = test::MakeMkvWithTracks(media_);
    const test::ProgramResult r = Probe({mkv});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find('\r'), std::string::npos);
    // Most parts begin with a line break so that they match only at the start of a line. The
    // duration stops at "02." because the fraction depends on how the encoder rounds the clip.
    for (const char* part : {"\nDuration: 00:00:02.", "\nStream #1(eng): Audio: aac (LC), 48000 Hz",
                             "\n    title           : Commentary\n",
                             "\nAudioTracks:        English aac (LC), 48000 Hz, stereo,1 | French aac (LC), 44100 Hz, "
                             "stereo,2\n",
                             "\nSubtitleTracks:     None | English,3 | Add subtitle\n",
                             "\nSourceFormat:       MKV\n", "\nOutputName:         tracks_mkv_Output_1\n"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part;
}

TEST_F(ProbeCommandTest, TasksTakeTheDefaultProfileOrTheFirst)
{
    const std::string clip = test::MakeMp4(media_, "clip.mp4", 1.0);
    // The catalog has two profiles, so only 0 and 1 are valid saved values; 7 and -3 both fall
    // back to 0.
    const struct {
        int saved;
        const char* expected;
    } cases[] = {
        {1, "\"ProfileIndex\":1,"},
        {0, "\"ProfileIndex\":0,"},
        {7, "\"ProfileIndex\":0,"},   // out of range
        {-3, "\"ProfileIndex\":0,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        SetDefaultProfile(c.saved);
        const test::ProgramResult r = Probe({"--json", clip});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output.substr(0, 400);
        // Checks the name beside the index, so that a task carrying the right number but another
        // profile's data is caught.
        EXPECT_NE(r.output.find(c.saved == 1 ? "\"ProfileName\":\"MP3 Audio\"" : "\"ProfileName\":\"MP4 Video\""),
                  std::string::npos);
    }
}

TEST_F(ProbeCommandTest, FailedFilesAreNamedAndTheOthersStillPrinted)
{
    const std::string clip = test::MakeMp4(media_, "clip.mp4", 1.0);
    const std::string noise = test::MakeRandomBytes(media_);
    const std::string still = test::MakeStill(media_);
    const test::ProgramResult r = Probe({noise, clip, still});
    // One unreadable file is enough for status 1, even though the clip between the two bad files
    // is still printed.
    EXPECT_EQ(r.exitCode, 1);
    // Each name, then the reason on a line of its own.
    const size_t notice = r.output.find("Failed to import files.\n\n" + noise + "\n    ");
    ASSERT_NE(notice, std::string::npos) << r.output;
    // Searching from the notice onward proves that the still is listed after the noise file under
    // the same heading, and not merely somewhere in the output.
    EXPECT_NE(r.output.find("\n" + still + "\n    It is a still picture, not a video.\n", notice), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("OutputName:         clip_mp4_Output_1\n"), std::string::npos) << r.output;
}

TEST_F(ProbeCommandTest, NamesThatAreNotUtf8StayValidJsonAndDashesEndTheOptions)
{
    // A Latin-1 "é", a lone continuation byte and a name that looks like an
    // option, after "--".
    const std::string latin = test::MakeMp4(media_, "caf\xe9 \x80.mp4", 1.0);
    const std::string utf8 = test::MakeMp4(media_, "caf\xc3\xa9.mp4", 1.0);
    std::filesystem::copy_file(utf8, media_.file("--json"));
    const test::ProgramResult r = Probe({"--json", "--", latin, media_.file("--json"), utf8});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A byte that is not valid UTF-8 is written as the escape for 0xDC00 plus the byte: 0xE9
    // becomes udce9 and 0x80 becomes udc80. The JSON stays valid and the original byte can be
    // recovered.
    EXPECT_NE(r.out.find("caf\\udce9 \\udc80.mp4\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/--json\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("caf\xc3\xa9.mp4\""), std::string::npos) << r.out;  // UTF-8 stays as it is
    // Beyond ASCII only the bytes of the valid "é".
    for (const unsigned char c : r.out)
        EXPECT_TRUE(c < 0x80 || c == 0xc3 || c == 0xa9) << int(c);
    // The option after "--" is a file name, not an option.
    EXPECT_EQ(Probe({"--", "--json"}).exitCode, 1);
}

TEST_F(ProbeCommandTest, BadCallsAndAMissingCatalogFail)
{
    // These two calls run while the catalog still exists, so their status 2 comes from the
    // arguments alone.
    EXPECT_EQ(Probe({}).exitCode, 2);
    EXPECT_EQ(Probe({"--xml", "a.mp4"}).exitCode, 2);
    std::remove(home_.file("format.dat").c_str());
    // The named file does not exist either. Status 3 in place of 1 shows that the missing catalog
    // is reported ahead of the file.
    const test::ProgramResult r = Probe({"a.mp4"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("Initialization failed, please reinstall! Code=003"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
