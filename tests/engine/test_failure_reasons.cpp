// A failed task says why in the system's own words beside FFmpeg's, and
// only a stop says "cancelled".

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/engine/test_encoder_support.h"
#include "tests/engine/test_gate.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

class FailureReasons : public ClipTest {
protected:
    // Converts the clip to output; the task's end.
    static TTerminateInfo Convert(const std::string& output, const std::string& options = "")
    {
        EngineRun run;
        const int index = run.add(*clip_, "", output, options);
        EXPECT_TRUE(run.run());
        return run.endOf(index);
    }
};

TEST_F(FailureReasons, OutputsThatCannotBeCreatedSayWhy)
{
    // Root may write any folder whatever its mode; sysfs refuses new files
    // even to root.
    std::string locked = work_.file("locked");
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0555);
    if (geteuid() == 0)
        locked = "/sys";
    struct Case {
        std::string output;
        const char* reason;
    };
    for (const Case& c : {Case{locked + "/out.mp4", "Permission denied"},
                          Case{work_.file(std::string(300, 'n') + ".mp4"), "File name too long"},
                          Case{work_.file("no such folder/out.mp4"), "No such file or directory"}}) {
        SCOPED_TRACE(c.output);
        const TTerminateInfo end = Convert(c.output);
        EXPECT_TRUE(end.Failed);
        EXPECT_NE(end.FailMessage.find(c.reason), std::string::npos) << end.FailMessage;
        EXPECT_EQ(end.FailMessage.find("cancel"), std::string::npos) << end.FailMessage;
        EXPECT_FALSE(FileExists(c.output));
    }
}

// A muxer that refuses its streams says why only in its log; the task's
// message carries that line beside the bare error code.
TEST_F(FailureReasons, AHeaderTheMuxerRefusesCarriesItsLoggedReason)
{
    const std::string output = work_.file("sound_psp.mp4");
    const TTerminateInfo end = Convert(output, "-f psp -vn -c:a aac");
    EXPECT_TRUE(end.Failed);
    EXPECT_NE(end.FailMessage.find("Could not write header"), std::string::npos) << end.FailMessage;
    EXPECT_NE(end.FailMessage.find("PSP mode need one video and one audio stream"), std::string::npos)
        << end.FailMessage;
    EXPECT_FALSE(FileExists(output));
}

TEST_F(FailureReasons, AWriteThatTheSystemRefusesSaysWhy)
{
    // A file size limit makes every write past 32 KB fail, as a full disk
    // would; the child process keeps the limit away from the test runner.
    const std::string output = work_.file("big.mp4");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{32 * 1024, 32 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TTerminateInfo end = Convert(output, "-b:v 4000k");
        const std::string text = std::string(end.Failed ? "failed:" : "not failed:") + end.FailMessage;
        (void)!write(pipeFds[1], text.data(), text.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(text.starts_with("failed:")) << text;
    EXPECT_NE(text.find("File too large"), std::string::npos) << text;
    EXPECT_FALSE(FileExists(output));
}

TEST_F(FailureReasons, OnlyAStopSaysCancelled)
{
    EngineRun run;
    Gate gate;
    run.engine.OnVideoInputHook = [&](THookInfo&) { gate.pass(); };
    TOutputOptions record;
    record.VideoInputHook = true;
    const int stopped = run.add(*clip_, "", work_.file("stopped.mp4"), "", record);
    const int failed = run.add(*clip_, "", work_.file("failed.3gp"), "-c:a aac");  // H.263 refuses 320x240
    ASSERT_TRUE(run.engine.StartTask(2));
    ASSERT_TRUE(gate.waitForArrival());
    // The failing task ends by itself; wait for its end before stopping.
    ASSERT_TRUE(run.waitForEndOf(failed));
    run.engine.StopAll(false);
    gate.open();
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_FALSE(run.endOf(stopped).Failed);
    EXPECT_EQ(run.endOf(stopped).FailMessage, "cancelled");
    EXPECT_TRUE(run.endOf(failed).Failed);
    EXPECT_EQ(run.endOf(failed).FailMessage.find("cancel"), std::string::npos) << run.endOf(failed).FailMessage;
}

}  // namespace
}  // namespace orvanta::test
