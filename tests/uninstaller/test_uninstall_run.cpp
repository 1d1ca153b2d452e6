// The removal in a temp tree: folder climbing, files in use, lines that
// point outside the installation, the program's leftovers beside the
// user's videos, the final message, the entry and the waits.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include "tests/support/media_tools.h"
#include "tests/uninstaller/tree.h"
#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_run.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

// Runs every step of a list; returns the steps.
std::vector<UninstallRun::Step> RunAll(UninstallRun& run)
{
    // The loop calls RemoveNext before it asks Done, so even a list with only its header gets one
    // step, which is the one that removes the entry.
    std::vector<UninstallRun::Step> steps;
    do
        steps.push_back(run.RemoveNext());
    while (!run.Done());
    return steps;
}

// The climb removes c, then b, then a, and stops at keep because notes.txt is in it.
TEST(UninstallRun, ClimbingRemovesTheEmptyLevelsAndStopsAtTheFirstThatIsNot)
{
    test::TempDir dir;
    const std::string keep = dir.file("keep");
    test::PutFile(keep + "/notes.txt", "mine");
    fs::create_directories(keep + "/a/b/c");
    // The installation folder is keep/a, so keep is its parent and still within the climb's reach;
    // only its content saves it.
    UninstallRun run({kUninstallListHeader, "<SDIR>" + keep + "/a/b/c"}, keep + "/a", nullptr);
    RunAll(run);
    EXPECT_EQ(test::TreeOf(dir.path()), (std::set<std::string>{"keep/", "keep/notes.txt"}));
}

TEST(UninstallRun, FilesAreEmptiedAndDeletedAndFoldersRemovedWhenEmpty)
{
    test::TempDir dir;
    const std::string install = dir.file("orvanta");
    test::PutFile(install + "/orvanta", "program");
    test::PutFile(install + "/skins/bg.png", "picture");
    test::PutFile(install + "/OutputVideo/mine.mp4", "the user's own");
    UninstallRun run({kUninstallListHeader, install + "/orvanta", install + "/skins/bg.png", "<DIR>" + install + "/skins",
                      "<DIR>" + install + "/OutputVideo", "<SDIR>" + install},
                     install, nullptr);
    // Six lines less the header give five steps.
    EXPECT_EQ(run.StepCount(), 5);
    const auto steps = RunAll(run);
    // The user's video keeps OutputVideo, and OutputVideo in turn keeps the installation folder,
    // so both folder lines for them leave the folders in place.
    EXPECT_EQ(test::TreeOf(dir.path()),
              (std::set<std::string>{"orvanta/", "orvanta/OutputVideo/", "orvanta/OutputVideo/mine.mp4"}));
    ASSERT_EQ(steps.size(), 5u);
    // Positions count from 1, so the last of the five steps has position 5.
    EXPECT_EQ(steps[0].position, 1);
    EXPECT_EQ(steps[0].shownPath, install + "/orvanta");
    EXPECT_EQ(steps[0].waitAfterMs, UninstallRun::kFileWaitMs);
    EXPECT_EQ(steps[2].shownPath, "");
    // The wait a step returns depends on the line that follows: steps[3] handles the <DIR> line of
    // OutputVideo, and the <SDIR> line comes next.
    EXPECT_EQ(steps[3].waitAfterMs, UninstallRun::kFolderWaitMs) << "the wait before the <SDIR> line";
    EXPECT_EQ(steps[4].position, 5);
}

TEST(UninstallRun, FileLinesPointingOutsideTheInstallationLeaveTheirTargetsAlone)
{
    test::TempDir dir;
    const std::string install = dir.file("orvanta");
    const std::string victim = dir.file("elsewhere/important.txt");
    test::PutFile(victim, "keep me");
    test::PutFile(install + "/orvanta", "program");
    fs::create_symlink(victim, install + "/link-out");
    fs::create_directories(install + "/sub");
    fs::create_directory_symlink(dir.file("elsewhere"), install + "/sub/folder-link");
    // The first six lines must do nothing: an absolute path outside, a way out through "..", one
    // through a linked folder, a sibling that shares the start of the name, a relative path, and
    // the installation folder named as a file. The last two are the product's own and go.
    UninstallRun run({kUninstallListHeader, victim, install + "/../elsewhere/important.txt",
                      install + "/sub/folder-link/important.txt", install + "-sibling/x", "elsewhere/important.txt",
                      install, install + "/link-out", install + "/orvanta"},
                     install + "/", nullptr);
    RunAll(run);
    // The content is compared, not just the name, because the removal empties a file before it
    // deletes it.
    EXPECT_EQ(test::ReadFile(victim), "keep me");
    // symlink_status looks at the link itself. A plain exists would follow it and also answer
    // false if the target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(install + "/link-out"))) << "the link itself is the product's";
    EXPECT_FALSE(fs::exists(install + "/orvanta")) << "the lines after the hostile ones still ran";
    EXPECT_TRUE(fs::is_directory(install));
}

// After normal use the folder holds the user's converted videos and
// downloads, which stay, and the program's own working files, which go.
TEST(UninstallRun, TheUsersVideosStayTheProgramsLeftoversGoAndTheMessageSaysWhere)
{
    struct Case {
        const char* name;
        std::vector<std::string> usersFiles;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"videos kept",
         {"OutputVideo/clip_1.mp4", "Download_Video/Some page \xe9t\xe9.flv"},
         {"apps/", "apps/orvanta/", "apps/orvanta/OutputVideo/", "apps/orvanta/OutputVideo/clip_1.mp4",
          "apps/orvanta/Download_Video/", "apps/orvanta/Download_Video/Some page \xe9t\xe9.flv"}},
        // The folder goes, and the empty one above it that held it.
        {"nothing of the user's", {}, {}},
    };
    // A fresh temp folder for each case keeps the trees apart.
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string install = dir.file("apps/orvanta");
        test::PutFile(install + "/orvanta", "program");
        fs::create_directories(install + "/OutputVideo");
        // One of these names holds the byte E9 where UTF-8 does not allow it, so the removal must
        // cope with names that are not valid text.
        for (const auto& file : c.usersFiles)
            test::PutFile(install + "/" + file, "the user's");
        // No list line names the files and folders made from here to MergeVideo; the run has to
        // recognise them itself. Download.ini lies beside the user's video in the first case and
        // must go without it.
        test::PutFile(install + "/VideoTemp.dat", "picture");
        test::PutFile(install + "/TaskList.ini", "[Task0]\n");
        test::PutFile(install + "/Download_Video/Download.ini", "[Download]\n");
        test::PutFile(install + "/Subtitle/tracks_4f2a_2.ass", "[Script Info]\n");
        fs::create_directories(install + "/MergeVideo");
        UninstallRun run({kUninstallListHeader, install + "/orvanta", "<DIR>" + install + "/OutputVideo",
                          "<SDIR>" + install},
                         install + "/", nullptr);
        RunAll(run);
        // With no user files the <SDIR> line takes apps/orvanta and then the empty apps, which
        // leaves an empty tree.
        EXPECT_EQ(test::TreeOf(dir.path()), c.left) << c.name;
        const std::string kept = std::string("\n") + kKeptVideosText + install + "/";
        // The second sentence, with the folder's path, appears only when something of the user's
        // was kept.
        EXPECT_EQ(run.RemovedMessage(), kRemovedText + (c.usersFiles.empty() ? std::string() : kept)) << c.name;
    }
}

// A running program, like dismantor itself: it cannot be opened for
// writing (so it is never emptied under the running process), and the
// lines after it are still removed.
TEST(UninstallRun, AFileInUseIsNotEmptiedAndTheRemovalGoesOn)
{
    test::TempDir dir;
    const std::string install = dir.file("orvanta");
    fs::create_directories(install);
    const std::string running = install + "/helper";
    fs::copy_file("/bin/cat", running);
    // Taken before the removal, to compare with the running program's size afterwards.
    const auto size = fs::file_size(running);
    test::PutFile(install + "/format.dat", "catalog");
    test::PutFile(install + "/Format/full.png", "picture");

    int input[2];
    int execed[2];  // closed by a successful exec: the program is then running
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], 0);
        // The child must drop its copy of the write end, or cat would never see the end of its
        // input.
        close(input[1]);
        close(execed[0]);
        execl(running.c_str(), running.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    // While the parent held this end open, the read below would wait forever.
    close(execed[1]);
    char byte;
    // Zero bytes means that the pipe was closed. A failed exec closes it too, through _exit, so
    // the check of the exe link below tells the two apart.
    EXPECT_EQ(read(execed[0], &byte, 1), 0);
    close(execed[0]);
    // cat waits for its input, which only this test can end.
    const std::string exe = "/proc/" + std::to_string(child) + "/exe";
    std::error_code ec;
    // This comes before the removal, because Linux marks the link's target as deleted once the
    // file's name is gone.
    ASSERT_EQ(fs::read_symlink(exe, ec), running);

    UninstallRun run({kUninstallListHeader, running, install + "/Format", install + "/format.dat"}, install, nullptr);
    RunAll(run);
    // The /proc link reaches the running file itself, whether or not its name is still in the
    // folder.
    EXPECT_EQ(fs::file_size(exe), size) << "the running program was emptied";
    EXPECT_TRUE(fs::exists(install + "/Format/full.png")) << "a folder named as a file is skipped";
    EXPECT_FALSE(fs::exists(install + "/format.dat"));

    // Closing the last write end lets cat finish, and its exit code 0 shows that the removal did
    // not disturb it.
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(UninstallRun, AListWithOnlyItsHeaderStillRemovesTheEntry)
{
    int entryRemovals = 0;
    // The callback stands for removing the desktop entry and counts how often the run asks for it.
    UninstallRun run({kUninstallListHeader}, "/nonexistent/orvanta", [&] { ++entryRemovals; });
    EXPECT_EQ(run.StepCount(), 0);
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(run.FirstWaitMs(), UninstallRun::kStartWaitMs);
    const auto step = run.RemoveNext();
    EXPECT_EQ(step.position, 0);
    // A further call after the end must not remove the entry a second time.
    run.RemoveNext();
    EXPECT_EQ(entryRemovals, 1);
}

TEST(UninstallRun, TheFirstWaitIncludesTheOneBeforeAFolderLine)
{
    // The wait follows from the list alone, so the folder need not exist. No step comes before the
    // first line to carry its folder wait, so that is added to the starting wait.
    UninstallRun run({kUninstallListHeader, "<SDIR>/nonexistent/orvanta"}, "/nonexistent/orvanta", nullptr);
    EXPECT_EQ(run.FirstWaitMs(), UninstallRun::kStartWaitMs + UninstallRun::kFolderWaitMs);
}

}  // namespace
}  // namespace orvanta
