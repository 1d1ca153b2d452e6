// A count given by name is how many files the watch converts at once, even
// when their encoders together ask for more threads than the rule of the
// Options window's count allows (that rule would run two).

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/watch_run.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::WatchRun;

class WatchParallel : public test::WatchFixture {};

TEST_F(WatchParallel, AGivenCountRunsThatManyAtOnce)
{
    const std::vector<std::string> names{"gated_1.mp4", "gated_2.mp4", "gated_3.mp4"};
    // MPEG-4 Part 2 pictures, which the MP4 profile encodes (H.264 ones it
    // would copy, asking for no threads), index first so that the gate
    // holds the conversion and not the probe.
    for (const std::string& name : names) {
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=174x98:rate=25:duration=4", "-f", "lavfi", "-i",
                                  "sine=frequency=440:duration=4", "-c:v", "mpeg4", "-q:v", "2", "-c:a", "aac",
                                  "-shortest", "-movflags", "+faststart", media.file(name)}));
        fs::rename(media.file(name), in + "/" + name);
    }
    // Every conversion waits at its middle while the gate exists, so all
    // three are queued only if all three run at once.
    const std::string gate = media.file("gate");
    test::WriteFile(gate, "held\n");
    WatchRun run(home, {"--json", "--once", "--parallel", "3", "--profile", mp4, "--out", out, in},
                 test::ReadGateEnvironment(gate, "gated_"));
    for (const std::string& name : names)
        EXPECT_FALSE(run.WaitForLine({"\"event\":\"queued\"", name, "\"parallel\":3"}).empty()) << name;
    fs::remove(gate);
    for (const std::string& name : names)
        EXPECT_FALSE(run.WaitForLine({"\"event\":\"done\"", name}).empty()) << name;
    EXPECT_EQ(run.Wait(), 0);
}

}  // namespace
}  // namespace orvanta
