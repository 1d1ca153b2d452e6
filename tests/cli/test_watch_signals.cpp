// SIGTERM while a watched file converts: the task is cancelled, no half
// file is left under a final name, the record keeps the file for the next
// start, and the status is 130; a second signal ends the command at once
// even while the stop still waits for a held read. The run is held by the
// read gate, so the signal always lands mid-task.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/watch_run.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::WatchRun;

class WatchSignals : public test::WatchFixture {
protected:
    void SetUp() override
    {
        WatchFixture::SetUp();
        fs::rename(test::MakeGatedClip(media, "gated_clip.mp4"), in + "/gated_clip.mp4");
        test::WriteFile(gate, "held\n");
    }
    void TearDown() override { fs::remove(gate); }

    // The command converting the clip, held at its middle.
    std::unique_ptr<WatchRun> StartHeld() const
    {
        auto run = std::make_unique<WatchRun>(home, std::vector<std::string>{"--json", "--profile", mp4, "--out", out, in},
                                              test::ReadGateEnvironment(gate, "gated_"));
        run->WaitForLine({"\"event\":\"progress\"", "gated_clip.mp4"});
        EXPECT_TRUE(run->WaitForFile(gate + ".held")) << "the conversion never reached the gate";
        return run;
    }

    std::string gate = media.file("gate");
};

TEST_F(WatchSignals, SigtermMidTaskCancelsItAndLeavesNoHalfFile)
{
    auto run = StartHeld();
    run->Signal(SIGTERM);
    ASSERT_TRUE(run->WaitForError("Cancelling...")) << run->Err();
    // The stop has been asked of the engine: let the held read return.
    fs::remove(gate);
    EXPECT_EQ(run->Wait(), 130) << run->Err();
    EXPECT_FALSE(run->WaitForLine({"\"event\":\"ended\"", "\"cancelled\":true", "\"exit_code\":130"}).empty());
    EXPECT_EQ(run->Count({"\"event\":\"done\""}), 0);
    // Nothing but the record: no output, no temporary file.
    EXPECT_EQ(test::AllNames(out), std::vector<std::string>{".orvanta-watch.ini"});
    EXPECT_EQ(test::ReadFile(out + "/.orvanta-watch.ini").find("gated_clip"), std::string::npos)
        << "a cancelled file is left for the next start";

    const auto again = home.Run({"watch", "--once", "--profile", mp4, "--out", out, in});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto outputs = test::VisibleFiles(out);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_NEAR(test::Ffprobe(outputs[0]).duration, 6.0, 0.2);
}

TEST_F(WatchSignals, ASecondSignalEndsItAtOnce)
{
    auto run = StartHeld();
    run->Signal(SIGTERM);
    ASSERT_TRUE(run->WaitForError("Cancelling...")) << run->Err();
    // The gate stays closed: the first stop cannot finish, the second
    // signal must end the command by itself (the bound only keeps a
    // broken build from hanging the suite).
    run->Signal(SIGTERM);
    EXPECT_EQ(run->Wait(60000), 130) << run->Err();
    EXPECT_TRUE(test::VisibleFiles(out).empty()) << "no file under a final name";
}

}  // namespace
}  // namespace orvanta
