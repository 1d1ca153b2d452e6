/*
 * Runs the real command-line program as a separate process against a local server that plays both
 * the analysis pages and the file host. The set-up makes the media, serves it and writes the page
 * addresses into an ini in a temporary home folder. Each test then starts a download and checks
 * the exit code and the output, and where it matters the saved file and the requests received.
 * ORVANTA_HOME is the link between the two processes, as it points the program at that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "download/analysis_settings.h"
#include "download/download_record.h"
#include "tests/support/analysis_site.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ProgramResult;
using test::TempDir;
namespace fs = std::filesystem;

// orvanta-cli in a program folder of its own whose analysis pages are the
// fake ones; the hidden browser runs without its sandbox as root.
class CliDownloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/format.dat", home_.file("format.dat"));
        video_ = test::ReadFile(test::MakeMp4(media_, "clip.mp4", 1.0, 160, 120));
        // An assertion that fails in SetUp keeps the test body from running, so a missing codec
        // does not show up as a failed download.
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v", "flv1",
                                  media_.file("clip.flv")}));
        other_ = test::ReadFile(media_.file("clip.flv"));
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=130x100", "-frames:v", "1",
                                  media_.file("thumb.png")}));
        site_ = test::ServeAnalysisSite(server_, video_, other_, test::ReadFile(media_.file("thumb.png")));
        // Comes last because the page addresses are known only once the site is served. The
        // program undoes the shift of 7 by itself, with the offset kept in the ini.
        ASSERT_TRUE(WriteAnalysisPages(home_.file("Se001.ini"), {site_.page1, site_.page2}, 7));
    }

    ProgramResult run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{std::string(ORVANTA_PROGRAM_DIR) + "/orvanta-cli", "download"};
        argv.insert(argv.end(), args.begin(), args.end());
        // The offscreen platform lets Qt run without a display.
        std::vector<std::string> env{"ORVANTA_HOME=" + home_.path(), "QT_QPA_PLATFORM=offscreen"};
        if (geteuid() == 0)
            env.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
        return test::RunProgram(argv, env);
    }
    std::string folder() const { return home_.path() + "/Download_Video/"; }

    TempDir media_;
    TempDir home_;
    test::RouteServer server_;
    test::AnalysisSite site_;
    std::string video_;
    std::string other_;
};

TEST_F(CliDownloadTest, YoutubeKindFillsTheFormAndDownloadsTheFirstQuality)
{
    const ProgramResult result = run({site_.youtubeAddress});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string file = folder() + "Best_Clip__1__HD_0.MP4";
    // Standard output holds the path and nothing else; messages such as the list of qualities go
    // to the error stream.
    EXPECT_EQ(result.out, file + "\n");
    EXPECT_EQ(test::ReadFile(file), video_);
    const test::ProbedFile probed = test::Ffprobe(file);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.first("video")->width, 160);
    // The record is looked up by bare file name and gives back the page the user asked for, not
    // the address of the file.
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Best_Clip__1__HD_0.MP4"), site_.youtubeAddress);
    // The form got the address; the size query carried the page's cookie.
    const auto results = server_.Heads("/yt/result");
    ASSERT_FALSE(results.empty());
    EXPECT_NE(results[0].find("u=http"), std::string::npos);
    const auto files = server_.Heads("/files/clip.mp4");
    // At least two requests reach the file: the size query first, then the transfer.
    ASSERT_GE(files.size(), 2u);
    EXPECT_NE(files[0].find("\r\nCookie:sid=42"), std::string::npos) << files[0];
    EXPECT_NE(files[0].find("\r\nRange:bytes=0-"), std::string::npos);
    EXPECT_TRUE(test::FileExists(home_.file("VideoTemp.dat")));
}

TEST_F(CliDownloadTest, OtherKindPicksTheChosenQuality)
{
    const ProgramResult result = run({site_.otherAddress, "--quality", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The digit before the extension counts from 0 while --quality counts from 1, so quality 2
    // ends in 1.
    const std::string file = folder() + "Other_Clip1.FLV";
    EXPECT_EQ(result.out, file + "\n");
    EXPECT_EQ(test::ReadFile(file), other_);
    EXPECT_EQ(test::Ffprobe(file).first("video")->codecName, "flv1");
    EXPECT_NE(result.err.find("FLV, 160X120"), std::string::npos) << result.err;
}

TEST_F(CliDownloadTest, RefusalsAndFailuresSayWhy)
{
    ProgramResult result = run({"https://youtu.be/abc"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Invalid URL!"), std::string::npos) << result.err;

    // A quality that is not on offer ends with 2, a refused address or a failed transfer with 1.
    result = run({site_.otherAddress, "--quality", "3"});
    EXPECT_EQ(result.exitCode, 2) << result.output;

    // The file server goes away: the transfer fails and no file is left.
    server_.Set("/files/clip.mp4", test::Route{"200 OK", "", "video/mp4", video_.substr(0, 1000),
                                               int64_t(video_.size())});
    // The route now declares the full size but sends only 1000 bytes, so the transfer ends short.
    result = run({site_.otherAddress});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.err.find("Download failed!"), std::string::npos) << result.err;
    EXPECT_FALSE(test::FileExists(folder() + "Other_Clip0.MP4"));
}

}  // namespace
}  // namespace orvanta
