// Damaged or unusual inputs that must still end in bounded memory and time:
// a frame that lasts an hour under a constant-rate target, timestamps that
// jump, sources that are not regular files, names that look like URLs.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// Runs body in a forked child and returns its peak resident size in MB
// (-1 when the child did not exit with 0). The parent's own memory does not
// count, and a runaway child cannot take the test runner with it.
long ChildPeakMb(const std::function<bool()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // A hard ceiling well above the bound checked, so that a runaway
        // allocation ends the child instead of the machine.
        rlimit limit{size_t(4) << 30, size_t(4) << 30};
        setrlimit(RLIMIT_AS, &limit);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024;
}

// One converted task run in this process; true when it finished.
bool Converts(const std::string& input, const std::string& output, const std::string& options)
{
    EngineRun run;
    TInputOptions in;
    const int index = run.engine.AddTask(input, in);
    TOutputOptions record;
    record.Options = options;
    if (index < 0 || run.engine.SetOutput(index, output, record) < 0 || !run.engine.StartTask(1) ||
        !run.waitForEnd())
        return false;
    return run.endOf(index).Finished;
}

class HostileInput : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(HostileInput, LongFrameUnderConstantRateIsRepeatedWithoutQueueing)
{
    // One picture that lasts long (the AVI's rate is one frame per that
    // many seconds) and a second of sound; the DVD target's 25 fps repeats
    // the picture. An hour cut to 3 s, and two minutes in whole, where every
    // repeated picture passes through.
    struct Case {
        int frameSeconds;
        const char* options;
        double seconds;
    };
    for (const Case& c : {Case{3600, "-target pal-dvd -t 3", 3.0}, Case{120, "-target pal-dvd", 120.0}}) {
        SCOPED_TRACE(c.options);
        const std::string rate = "1/" + std::to_string(c.frameSeconds);
        const std::string source = dir_.file("long" + std::to_string(c.frameSeconds) + ".avi");
        ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=" + rate, "-f", "lavfi", "-i", "sine=d=1",
                            "-frames:v", "1", "-c:v", "mpeg4", "-c:a", "pcm_s16le", "-r", rate, source}));
        ASSERT_NEAR(Ffprobe(source).duration, c.frameSeconds, 1);

        const std::string output = dir_.file("out" + std::to_string(c.frameSeconds) + ".mpg");
        const long peak = ChildPeakMb([&] { return Converts(source, output, c.options); });
        ASSERT_GT(peak, 0) << "the conversion failed or was killed";
        EXPECT_LT(peak, 400);
        const ProbedFile probe = Ffprobe(output);
        ASSERT_TRUE(probe.ok);
        EXPECT_NEAR(probe.duration, c.seconds, 0.5);
        ASSERT_TRUE(probe.first("video"));
        EXPECT_EQ(probe.first("video")->width, 720);
    }
}

}  // namespace
}  // namespace orvanta::test
