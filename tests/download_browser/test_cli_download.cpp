/*
 * Runs the real orvanta-cli as a child process against a fake analysis site served from the test
 * process. The fixture makes small media files with ffmpeg, serves them, and writes the site's
 * page addresses into the ini of a temporary program folder, which is handed to the child as
 * ORVANTA_HOME. A test may then change a route or the ini, but has to do so before it starts the
 * child. Results are judged from outside: exit code, output, files left in the download folder and
 * the request heads the server kept.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "download/analysis_settings.h"
#include "download/download_record.h"
#include "platform/ini_file.h"
#include "tests/support/analysis_site.h"
#include "tests/support/loopback_http_server.h"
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
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on the media and
    // the site being there.
    void SetUp() override
    {
        fs::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/format.dat", home_.file("format.dat"));
        video_ = test::ReadFile(test::MakeMp4(media_, "clip.mp4", 1.0, 160, 120));
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v", "flv1",
                                  media_.file("clip.flv")}));
        other_ = test::ReadFile(media_.file("clip.flv"));
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=130x100", "-frames:v", "1",
                                  media_.file("thumb.png")}));
        site_ = test::ServeAnalysisSite(server_, video_, other_, test::ReadFile(media_.file("thumb.png")));
        // Has to come after the site is served, which is when the page addresses are known. 7 is
        // the offset they are scrambled with.
        ASSERT_TRUE(WriteAnalysisPages(home_.file("Se001.ini"), {site_.page1, site_.page2}, 7));
    }

    static std::string cli() { return std::string(ORVANTA_PROGRAM_DIR) + "/orvanta-cli"; }
    std::vector<std::string> environment() const
    {
        std::vector<std::string> env{"ORVANTA_HOME=" + home_.path(), "QT_QPA_PLATFORM=offscreen"};
        if (geteuid() == 0)
            env.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
        return env;
    }
    ProgramResult run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{cli(), "download"};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::RunProgram(argv, environment());
    }
    std::string folder() const { return home_.path() + "/Download_Video/"; }
    // The hidden files of the download folder: unfinished downloads'.
    std::vector<fs::path> hiddenFiles() const
    {
        std::vector<fs::path> found;
        // With an error code, a folder that was not made gives an empty loop instead of an
        // exception.
        std::error_code error;
        for (const auto& e : fs::directory_iterator(folder(), error))
            if (e.path().filename().string().starts_with("."))
                found.push_back(e.path());
        return found;
    }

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
    // A title like "Best Clip #1 (HD)" gives Best_Clip__1__HD_, with one underscore for each space
    // and sign; the 0 is the zero-based number of the quality.
    const std::string file = folder() + "Best_Clip__1__HD_0.MP4";
    // Standard output carries the path and nothing else; the labels of the qualities go to
    // standard error.
    EXPECT_EQ(result.out, file + "\n");
    EXPECT_EQ(test::ReadFile(file), video_);
    const test::ProbedFile probed = test::Ffprobe(file);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.first("video")->width, 160);
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Best_Clip__1__HD_0.MP4"), site_.youtubeAddress);
    // The form got the address; the size query carried the page's cookie.
    const auto results = server_.Heads("/yt/result");
    ASSERT_FALSE(results.empty());
    EXPECT_NE(results[0].find("u=http"), std::string::npos);
    const auto files = server_.Heads("/files/clip.mp4");
    ASSERT_GE(files.size(), 2u);
    EXPECT_NE(files[0].find("\r\nCookie: sid=42\r\n"), std::string::npos) << files[0];
    EXPECT_NE(files[0].find("\r\nRange:bytes=0-"), std::string::npos);
    EXPECT_TRUE(test::FileExists(home_.file("VideoTemp.dat")));
}

TEST_F(CliDownloadTest, OtherKindPicksTheChosenQuality)
{
    // The option counts from 1, the number in the file name from 0, so quality 2 ends up in
    // Other_Clip1.
    const ProgramResult result = run({site_.otherAddress, "--quality", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string file = folder() + "Other_Clip1.FLV";
    EXPECT_EQ(result.out, file + "\n");
    EXPECT_EQ(test::ReadFile(file), other_);
    EXPECT_EQ(test::Ffprobe(file).first("video")->codecName, "flv1");
    EXPECT_NE(result.err.find("FLV, 160X120"), std::string::npos) << result.err;
    // A missing file (no size) and an ftp link are not offered.
    EXPECT_EQ(result.err.find("640X360"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("176X144"), std::string::npos) << result.err;
}

TEST_F(CliDownloadTest, RefusalsAndFailuresSayWhy)
{
    ProgramResult result = run({"https://youtu.be/abc"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Invalid URL!"), std::string::npos) << result.err;

    // Two qualities are offered, so 3 is out of range; this has exit code 2, unlike the 1 of a
    // refused address or a failed transfer.
    result = run({site_.otherAddress, "--quality", "3"});
    EXPECT_EQ(result.exitCode, 2) << result.output;

    // The file server goes away: the transfer fails and no file is left.
    server_.Set("/files/clip.mp4", test::Route{"200 OK", "", "video/mp4", video_.substr(0, 1000),
                                               int64_t(video_.size())});
    // The route now sends 1000 bytes of the full size it announces, so the size query still
    // succeeds and the break comes during the transfer.
    result = run({site_.otherAddress});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.err.find("Download failed! transfer closed"), std::string::npos) << result.err;
    EXPECT_FALSE(test::FileExists(folder() + "Other_Clip0.MP4"));
    EXPECT_TRUE(hiddenFiles().empty());
}

TEST_F(CliDownloadTest, AnAnalysisPageThatNeverAnswersFailsWithinItsBound)
{
    // The page takes the request and never answers.
    test::LoopbackHttpServer silent;
    silent.Hold();
    // The address is of the other kind, which is analysed through the second page, so the silent
    // server takes that place.
    ASSERT_TRUE(WriteAnalysisPages(home_.file("Se001.ini"), {site_.page1, silent.Url("analyse")}, 7));
    ASSERT_TRUE(IniFile(home_.file("Se001.ini")).WriteInteger("Download", "AnalysisTimeout", 2));
    const ProgramResult result = run({site_.otherAddress});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.err.find("Error! Please check your network connection, then try again. "
                              "(The analysis page did not answer within 2 s.)"),
              std::string::npos)
        << result.err;
    EXPECT_GE(silent.Requests(), 1);
    silent.Release();
}

TEST_F(CliDownloadTest, AnInterruptedDownloadLeavesNoTemporaryFile)
{
    // The file is held half way until the test ends: the download is
    // surely running when the signal comes.
    const long long half = static_cast<long long>(video_.size() / 2);
    server_.Set("/files/clip.mp4", test::Route{"200 OK", "", "video/mp4", video_, -1, half});
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string log = media_.file("cli.log");
        // Everything the child needs is made before the fork.
        std::vector<std::string> env = environment();
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        // These are pointers into the strings of env, so env must not grow from here on.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = cli();
        std::string command = "download";
        std::string address = site_.otherAddress;
        char* argv[] = {program.data(), command.data(), address.data(), nullptr};
        // O_CLOEXEC closes this descriptor in the child at execve; the copies made by dup2 do not
        // inherit the flag and stay open.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(out, 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // The first of duplicate entries wins: ours come first.
            execve(program.c_str(), argv, envp.data());
            // Reached when execve fails. _exit ends the copy without running the parent's exit
            // handlers or flushing its buffers a second time.
            _exit(127);
        }
        close(out);
        // The server holds the transfer at its half: once it does, the
        // download is running. A killed client's hold ends only with the
        // server, so each round counts its own.
        const int round = signal == SIGTERM ? 1 : 2;
        // Not asserted here: returning now would leave the child running and unreaped, so the
        // result is checked after waitpid.
        const bool running = server_.WaitForHold("/files/clip.mp4", 120000, round);
        int status = 0;
        // WNOHANG returns 0 while the child runs. A child that has ended is reaped by this call,
        // so it must get no signal and no second wait.
        const bool ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) {
            kill(pid, signal);
            waitpid(pid, &status, 0);
        }
        const std::string output = test::ReadFile(log);
        ASSERT_TRUE(running) << output;
        // A child killed by the signal's default action fails here: the program has to catch the
        // signal and exit by itself, with 130 for both signals.
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 130) << output;
        EXPECT_TRUE(hiddenFiles().empty()) << output;
        EXPECT_FALSE(test::FileExists(folder() + "Other_Clip0.MP4"));
    }
}

}  // namespace
}  // namespace orvanta
