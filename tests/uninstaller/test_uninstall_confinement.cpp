// The removal never reaches outside the installation folder: hard links to
// files elsewhere, folder lines naming outside folders, the climb above the
// folder, and a folder swapped for a link while the removal runs. Each case
// runs with the kernel's resolution (openat2) and with the fallback walk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tests/support/media_tools.h"
#include "tests/uninstaller/tree.h"
#include "uninstaller/beneath_dir.h"
#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_run.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

using Resolver = BeneathDir::Resolver;

void RunAll(UninstallRun& run)
{
    do
        run.RemoveNext();
    while (!run.Done());
}

class Confinement : public ::testing::TestWithParam<Resolver> {
protected:
    test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Resolvers, Confinement, ::testing::Values(Resolver::Kernel, Resolver::Walk),
                         [](const auto& info) { return info.param == Resolver::Kernel ? "Openat2" : "Walk"; });

TEST_P(Confinement, FoldersBelowOpenAndLinksOnTheWayAreRefused)
{
    const std::string install = dir.file("orvanta");
    fs::create_directories(install + "/skins/qss");
    test::PutFile(install + "/format.dat", "catalog");
    fs::create_directories(dir.file("elsewhere/deep"));
    fs::create_directory_symlink(dir.file("elsewhere"), install + "/link");
    fs::create_directory_symlink("../skins", install + "/skins/back");
    const BeneathDir below(install, GetParam());
    ASSERT_TRUE(below.IsOpen());
    struct Case {
        const char* relative;
        bool opens;
    };
    const Case cases[] = {
        {"", true},           {"skins", true},           {"skins/qss", true},
        {"link", false},      {"link/deep", false},      {"skins/back", false},
        {"skins/back/qss", false}, {"format.dat", false}, {"missing", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(below.OpenFolder(c.relative)), c.opens) << c.relative;
    EXPECT_FALSE(BeneathDir(dir.file("orvanta/link"), GetParam()).IsOpen()) << "a link as the folder itself";
}

TEST(BeneathDir, PathsBelowTheFolderByTheirNames)
{
    test::TempDir dir;
    const std::string install = dir.file("orvanta");
    fs::create_directories(install);
    const BeneathDir below(install + "/");
    EXPECT_EQ(below.Folder(), install);
    struct Case {
        std::string path;
        std::optional<std::string> relative;
    };
    const Case cases[] = {
        {install, ""},
        {install + "/", ""},
        {install + "//skins/./qss/", "skins/qss"},
        {install + "/skins/../format.dat", "format.dat"},
        {install + "/..", std::nullopt},
        {install + "/../elsewhere/x", std::nullopt},
        {install + "-sibling/x", std::nullopt},
        {dir.path(), std::nullopt},
        {"orvanta/format.dat", std::nullopt},
        {"", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(below.Below(c.path), c.relative) << c.path;
    EXPECT_FALSE(BeneathDir("relative/orvanta").IsOpen());
    EXPECT_FALSE(BeneathDir(dir.file("missing")).Below(dir.file("missing/x")));
}

// A file of the installation hard-linked to one elsewhere shares its
// content: emptying it would empty the other file too.
TEST_P(Confinement, AFileHardLinkedElsewhereIsUnlinkedNeverEmptied)
{
    const std::string install = dir.file("orvanta");
    const std::string other = dir.file("elsewhere/notes.txt");
    test::PutFile(other, "secret");
    test::PutFile(install + "/orvanta", "program");
    ASSERT_EQ(link(other.c_str(), (install + "/notes.txt").c_str()), 0);
    // Held open, the program's own file shows that it is still emptied.
    const int held = open((install + "/orvanta").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    UninstallRun run({kUninstallListHeader, install + "/notes.txt", install + "/orvanta"}, install, nullptr,
                     GetParam());
    RunAll(run);
    EXPECT_EQ(test::ReadFile(other), "secret");
    EXPECT_FALSE(fs::exists(install + "/notes.txt"));
    EXPECT_FALSE(fs::exists(install + "/orvanta"));
    struct stat info {};
    ASSERT_EQ(fstat(held, &info), 0);
    EXPECT_EQ(info.st_size, 0) << "a file of one link is emptied before it goes";
    close(held);
}

// Folder lines act inside the installation folder only; the climb of
// "<SDIR>" ends with the installation folder's parent.
TEST_P(Confinement, FolderLinesStayInsideAndTheClimbEndsAtTheParent)
{
    const std::string install = dir.file("up/outer/orvanta");
    test::PutFile(dir.file("other/keep.txt"), "mine");
    fs::create_directories(dir.file("other/x/y/z"));
    fs::create_directories(dir.file("empty-outside"));
    fs::create_directories(install + "/skins/qss");
    fs::create_directory_symlink(dir.file("other/x"), install + "/link");
    UninstallRun run({kUninstallListHeader, "<SDIR>" + dir.file("other/x/y/z"), "<DIR>" + dir.file("empty-outside"),
                      "<DIR>" + install + "/../../../empty-outside", "<SDIR>" + install + "/link/y/z",
                      "<DIR>" + install + "/link/y", "<DIR>" + install + "/link", "<SDIR>" + install + "/skins/qss"},
                     install, nullptr, GetParam());
    RunAll(run);
    EXPECT_TRUE(fs::is_symlink(install + "/link")) << "a link is no folder to remove";
    fs::remove(install + "/link");
    EXPECT_EQ(test::TreeOf(dir.path()),
              (std::set<std::string>{"other/", "other/keep.txt", "other/x/", "other/x/y/", "other/x/y/z/",
                                     "empty-outside/", "up/", "up/outer/", "up/outer/orvanta/"}));
    // The climb takes the installation folder and the empty parent that
    // held it, and stops: up/ stays.
    UninstallRun again({kUninstallListHeader, "<SDIR>" + install}, install, nullptr, GetParam());
    RunAll(again);
    EXPECT_EQ(test::TreeOf(dir.path()),
              (std::set<std::string>{"other/", "other/keep.txt", "other/x/", "other/x/y/", "other/x/y/z/",
                                     "empty-outside/", "up/"}));
}

// While the removal runs, a racer keeps exchanging the installation's sub/
// with a link to an outside folder that holds files of the same names. Each
// step of the removal either meets the real sub/ or fails; whatever the
// timing, no outside file is ever deleted or changed.
TEST_P(Confinement, AFolderSwappedForALinkDuringTheRemovalNeverLeadsOutside)
{
    const std::string install = dir.file("orvanta");
    const std::string outside = dir.file("outside");
    constexpr int kFiles = 500;
    std::vector<std::string> lines = {kUninstallListHeader};
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "/f" + std::to_string(i) + ".dat";
        test::PutFile(install + "/sub" + name, "inside");
        test::PutFile(outside + name, "outside " + std::to_string(i));
        lines.push_back(install + "/sub" + name);
    }
    lines.push_back("<DIR>" + install + "/sub");
    lines.push_back("<DIR>" + install + "/swap");
    fs::create_directory_symlink(outside, install + "/swap");
    const std::string sub = install + "/sub";
    const std::string swap = install + "/swap";
    ASSERT_EQ(renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE), 0)
        << "this file system cannot exchange names: " << std::strerror(errno);

    std::atomic<bool> stop {false};
    std::atomic<long> swaps {0};
    std::thread racer([&] {
        while (!stop.load()) {
            if (renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) == 0)
                ++swaps;
        }
    });
    while (swaps.load() == 0)
        std::this_thread::yield();
    UninstallRun run(lines, install, nullptr, GetParam());
    RunAll(run);
    stop = true;
    racer.join();

    int touched = 0;
    for (int i = 0; i < kFiles; ++i) {
        const std::string file = outside + "/f" + std::to_string(i) + ".dat";
        touched += !fs::exists(file) || test::ReadFile(file) != "outside " + std::to_string(i);
    }
    EXPECT_EQ(touched, 0) << "outside files deleted or emptied";
    EXPECT_TRUE(fs::is_directory(outside));
}

// A kernel without openat2 answers ENOSYS; the removal then walks the
// folders itself and is as confined. The child process gets that kernel
// from a seccomp filter.
TEST(BeneathDir, WithoutOpenat2InTheKernelTheWalkTakesOver)
{
    test::TempDir dir;
    const std::string install = dir.file("orvanta");
    test::PutFile(install + "/skins/bg.png", "picture");
    test::PutFile(dir.file("elsewhere/bg.png"), "keep me");
    fs::create_directory_symlink(dir.file("elsewhere"), install + "/link");
    const pid_t child = fork();
    if (child == 0) {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(2);
        if (syscall(SYS_openat2, AT_FDCWD, ".", nullptr, 0) != -1 || errno != ENOSYS)
            _exit(3);
        UninstallRun run({kUninstallListHeader, install + "/link/bg.png", install + "/skins/bg.png",
                          "<DIR>" + install + "/skins"},
                         install, nullptr, Resolver::Kernel);
        RunAll(run);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no seccomp filter, 3: openat2 still answered";
    EXPECT_FALSE(fs::exists(install + "/skins"));
    EXPECT_TRUE(fs::is_symlink(install + "/link"));
    EXPECT_EQ(test::ReadFile(dir.file("elsewhere/bg.png")), "keep me");
}

}  // namespace
}  // namespace orvanta
