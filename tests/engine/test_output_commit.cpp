// Outputs are written under a temporary name and get their final name only
// when complete: a killed writer leaves no file under the final name, a
// name taken meanwhile is never replaced, and stale temporary files of a
// dead writer are removed while those of a live one stay.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/temporary_output.h"
#include "tests/engine/test_encoder_support.h"
#include "tests/engine/test_gate.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// Conversions that finish, are killed, meet a taken name, are stopped or fail run in a work
// folder, and the names left there are checked afterwards. Temporary files are recognised by the
// engine's own name test, so the checks follow its naming rule and do not repeat it. The kill test
// uses a child process, because a writer that dies without any clean-up cannot be imitated inside
// the test's own process.
std::vector<std::string> TemporaryFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (IsTemporaryOutputName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

class OutputCommit : public ClipTest {};

TEST_F(OutputCommit, AFinishedOutputHasItsFinalNameAndTheUsualPermissions)
{
    EngineRun run;
    const std::string file = work_.file("done.mp4");
    // The mask belongs to the whole process, so it is fixed for this one conversion and then
    // restored. With 022 an ordinary new file gets 0666 less 022, which is 0644; a temporary file
    // left at the private mode 0600 would fail below.
    const mode_t mask = umask(022);
    run.convert(*clip_, "", file, "-b:v 300k");
    umask(mask);
    EXPECT_TRUE(Ffprobe(file).ok);
    EXPECT_TRUE(TemporaryFilesIn(work_.path()).empty());
    struct stat st{};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(OutputCommit, AKilledWriterLeavesNoFinalNameAndItsTemporaryIsRemovedLater)
{
    const std::string file = work_.file("killed.mp4");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    // The child must not return into the test framework, or it would go on running tests as a
    // second copy; each of its paths ends in _exit or in an endless pause.
    if (child == 0) {
        close(ready[0]);
        TFFEncoder engine;
        int frames = 0;
        // Held at the fifth picture, after the header is written, until killed.
        engine.OnVideoInputHook = [&](THookInfo&) {
            if (++frames == 5) {
                const char byte = 'x';
                (void)!write(ready[1], &byte, 1);
                // pause returns after a handled signal, hence the loop.
                for (;;)
                    pause();
            }
        };
        const int index = engine.AddTask(*clip_, TInputOptions{});
        TOutputOptions record;
        record.VideoInputHook = true;
        // Leaving here closes the child's end of the pipe, so the parent's read gets 0 bytes and
        // held turns false without the full wait.
        if (index < 0 || engine.SetOutput(index, file, record) < 0 || !engine.StartTask(1))
            _exit(2);
        for (;;)
            pause();
    }
    // While the parent kept its own write end open, an early exit of the child would not show as
    // the end of the pipe, and poll would wait for its whole 120 seconds.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    const bool held = poll(&wait, 1, 120000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);

    const std::vector<std::string> whileHeld = TemporaryFilesIn(work_.path());
    // The live writer holds its lock: the sweep leaves its file alone.
    const int removedWhileHeld = RemoveStaleTemporaryOutputs(work_.path());
    // SIGKILL cannot be caught, so no clean-up code runs in the child. The assertions wait until
    // it is reaped, since an earlier failure would return and leave it running.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its descriptors are closed and its lock is gone, which the second
    // sweep below depends on.
    waitpid(child, &status, 0);
    ASSERT_TRUE(held) << "the child never reached the gate";
    ASSERT_EQ(whileHeld.size(), 1u);
    EXPECT_GT(FileSize(work_.file(whileHeld.front())), 0);
    EXPECT_EQ(removedWhileHeld, 0);

    EXPECT_FALSE(FileExists(file));
    // The kill itself removes nothing: the same file is still there for the sweep to find.
    EXPECT_EQ(TemporaryFilesIn(work_.path()), whileHeld);
    EXPECT_EQ(RemoveStaleTemporaryOutputs(work_.path()), 1);
    EXPECT_TRUE(TemporaryFilesIn(work_.path()).empty());
}

TEST_F(OutputCommit, TheSweepTouchesOnlyOurOwnNames)
{
    // Each name misses the pattern in one way: too few characters in the middle, another ending,
    // text before the prefix, or a hyphen among the twelve characters.
    const std::vector<std::string> others = {"clip.mp4", ".orvanta-short.part", ".orvanta-abcdefghijkl.mp4",
                                             "x.orvanta-abcdefghijkl.part", ".orvanta-abc-efghijkl.part"};
    for (const std::string& name : others)
        WriteFile(work_.file(name), "not ours");
    // This name and the next fit the pattern, but a folder and a symbolic link are not regular
    // files and must stay.
    std::filesystem::create_directory(work_.file(".orvanta-folder000000.part"));
    std::filesystem::create_symlink(work_.file("clip.mp4"), work_.file(".orvanta-symlink00000.part"));
    WriteFile(work_.file(".orvanta-Stale0000001.part"), "ours");

    EXPECT_EQ(RemoveStaleTemporaryOutputs(work_.path()), 1);
    EXPECT_FALSE(FileExists(work_.file(".orvanta-Stale0000001.part")));
    for (const std::string& name : others)
        EXPECT_EQ(ReadFile(work_.file(name)), "not ours") << name;
    EXPECT_TRUE(std::filesystem::is_directory(work_.file(".orvanta-folder000000.part")));
    EXPECT_TRUE(std::filesystem::is_symlink(work_.file(".orvanta-symlink00000.part")));
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(RemoveStaleTemporaryOutputs(work_.file("no such folder")), 0);
}

TEST_F(OutputCommit, ANameTakenWhileConvertingIsNeverReplaced)
{
    EngineRun run;
    const std::string file = work_.file("taken.mp4");
    bool once = false;
    // Someone else writes the final name while the task runs.
    run.engine.OnVideoInputHook = [&](THookInfo&) {
        // The hook runs for further pictures too; only the first call writes, so the other
        // writer's file appears once.
        if (!once)
            WriteFile(file, "someone else's");
        once = true;
    };
    TOutputOptions record;
    record.VideoInputHook = true;
    // The final name is still free when the task is added, so the refusal has to come later, from
    // the file that appears during the run.
    const int index = run.add(*clip_, "", file, "", record);
    ASSERT_TRUE(run.run());
    const TTerminateInfo end = run.endOf(index);
    EXPECT_TRUE(end.Failed);
    EXPECT_NE(end.FailMessage.find("already exists"), std::string::npos) << end.FailMessage;
    EXPECT_EQ(ReadFile(file), "someone else's");
    EXPECT_TRUE(TemporaryFilesIn(work_.path()).empty());
}

TEST_F(OutputCommit, StoppedAndFailedTasksLeaveNoTemporaryFile)
{
    EngineRun run;
    Gate gate;
    run.engine.OnVideoInputHook = [&](THookInfo&) { gate.pass(); };
    TOutputOptions record;
    record.VideoInputHook = true;
    run.add(*clip_, "", work_.file("stopped.mp4"), "", record);
    run.add(*clip_, "", work_.file("failed.3gp"), "-c:a aac");  // H.263 refuses 320x240
    ASSERT_TRUE(run.engine.StartTask(2));
    ASSERT_TRUE(gate.waitForArrival());
    EXPECT_EQ(TemporaryFilesIn(work_.path()).size(), 1u);  // the stopped one, still held
    // The stop is asked for while the gate still holds the task; opened first, the task could run
    // on to a complete output.
    run.engine.StopAll(false);
    gate.open();
    ASSERT_TRUE(run.waitForEnd());
    // A stopped task counts as neither finished nor failed, unlike the refused one beside it.
    EXPECT_FALSE(run.endOf(0).Finished);
    EXPECT_FALSE(run.endOf(0).Failed);
    EXPECT_TRUE(run.endOf(1).Failed);
    EXPECT_FALSE(FileExists(work_.file("stopped.mp4")));
    EXPECT_FALSE(FileExists(work_.file("failed.3gp")));
    EXPECT_TRUE(TemporaryFilesIn(work_.path()).empty());
}

}  // namespace
}  // namespace orvanta::test
