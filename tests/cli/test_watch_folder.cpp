// orvanta-cli watch on a real folder: files dropped at once, files still
// being written (held open by the test, released when it says so), files
// moved in or renamed from their temporary names, --done and the
// arguments it refuses.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/cli/watch_run.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::WatchRun;

class WatchFolder : public test::WatchFixture {
protected:
    void SetUp() override
    {
        WatchFixture::SetUp();
        fs::create_directory(staging);
        // An odd frame and a short length: cheap, and not a size that fits by luck.
        clip = test::MakeMp4(media, "clip.mp4", 1.0, 162, 98);
    }

    std::vector<std::string> Args(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> args{"--json", "--parallel", "4", "--profile", mp4, "--out", out};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(in);
        return args;
    }

    // Every visible output is a whole clip as ffprobe reads it.
    void ExpectWholeOutputs(size_t count) const
    {
        const auto files = test::VisibleFiles(out);
        ASSERT_EQ(files.size(), count);
        for (const std::string& f : files) {
            const test::ProbedFile probed = test::Ffprobe(f);
            ASSERT_TRUE(probed.ok) << f;
            ASSERT_NE(probed.first("video"), nullptr) << f;
            EXPECT_EQ(probed.first("video")->width, 162) << f;
            EXPECT_NEAR(probed.duration, 1.0, 0.15) << f;
        }
    }

    static void Stop(WatchRun& run)
    {
        run.Signal(SIGINT);
        EXPECT_EQ(run.Wait(), 130) << run.Err();
    }

    std::string staging = media.file("staging");
    std::string clip;
};

TEST_F(WatchFolder, TwentyFilesDroppedAtOnceAreAllConverted)
{
    WatchRun run(home, Args());
    run.WaitForLine({"\"event\":\"watching\""});
    for (int i = 0; i < 20; ++i) {
        // Names as people give them: blanks, Latin-1 bytes, brackets.
        const std::string name = i % 4 == 0   ? "caf\xe9 n\xb0" + std::to_string(i) + ".mp4"
                                 : i % 4 == 1 ? "Holiday (" + std::to_string(i) + ").mp4"
                                              : "clip_" + std::to_string(i) + ".mp4";
        fs::copy_file(clip, in + "/" + name);
    }
    for (int done = 0; done < 20; ++done)
        ASSERT_FALSE(run.WaitForLine({"\"event\":\"done\"", "\"task\":" + std::to_string(done) + ","}).empty());
    EXPECT_EQ(run.Count({"\"event\":\"queued\""}), 20);
    EXPECT_EQ(run.Count({"\"event\":\"failed\""}), 0) << run.Out();
    Stop(run);
    ExpectWholeOutputs(20);
}

TEST_F(WatchFolder, AFileHeldOpenForWritingIsTakenOnlyOnceClosed)
{
    const std::string bytes = test::ReadFile(clip);
    const std::string head = bytes.substr(0, bytes.size() / 2);
    const auto openWriter = [&](const std::string& name) {
        // Close-on-exec: the command must not inherit the test's writers.
        const int fd = ::open((in + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_EQ(::write(fd, head.data(), head.size()), ssize_t(head.size()));
        return fd;
    };
    // One writer already there at the start (the first look sees it), one
    // that starts while the command watches.
    const int early = openWriter("early.mp4");
    WatchRun run(home, Args());
    run.WaitForLine({"\"event\":\"watching\""});
    const int late = openWriter("late.mp4");
    // A complete file after them: once it is converted, both have been
    // looked at and left alone.
    fs::copy_file(clip, in + "/marker.mp4");
    run.WaitForLine({"\"event\":\"done\"", "marker.mp4"});
    EXPECT_EQ(run.Count({"early.mp4"}), 0) << run.Out();
    EXPECT_EQ(run.Count({"late.mp4"}), 0) << run.Out();

    for (int fd : {early, late}) {
        const std::string tail = bytes.substr(head.size());
        EXPECT_EQ(::write(fd, tail.data(), tail.size()), ssize_t(tail.size()));
        ::close(fd);
    }
    run.WaitForLine({"\"event\":\"done\"", "early.mp4"});
    run.WaitForLine({"\"event\":\"done\"", "late.mp4"});
    EXPECT_EQ(run.Count({"\"event\":\"failed\""}), 0) << run.Out();
    Stop(run);
    ExpectWholeOutputs(3);
}

TEST_F(WatchFolder, FilesMovedInOrRenamedFromTemporaryNamesAreTakenOnce)
{
    struct Case {
        std::string first;  // where it is written (and closed)
        std::string final;  // the name it is moved to in the folder
    };
    const std::vector<Case> cases = {
        {staging + "/moved.mp4", in + "/moved.mp4"},
        {in + "/renamed.mp4.part", in + "/renamed.mp4"},
        {in + "/downloaded.mp4.crdownload", in + "/downloaded.mp4"},
        {in + "/copied.tmp", in + "/copied.mp4"},
        {in + "/.hidden.mp4", in + "/shown.mp4"},
    };
    WatchRun run(home, Args());
    run.WaitForLine({"\"event\":\"watching\""});
    for (const Case& c : cases)
        fs::copy_file(clip, c.first);
    fs::copy_file(clip, in + "/marker1.mp4");
    run.WaitForLine({"\"event\":\"done\"", "marker1.mp4"});
    // Written and closed under a temporary name: not taken.
    for (const char* part : {".part", ".crdownload", ".tmp\"", ".hidden"})
        EXPECT_EQ(run.Count({part}), 0) << part << "\n" << run.Out();

    for (const Case& c : cases)
        fs::rename(c.first, c.final);
    for (const Case& c : cases)
        run.WaitForLine({"\"event\":\"done\"", "\"source\":\"" + c.final + "\""});
    fs::copy_file(clip, in + "/marker2.mp4");
    run.WaitForLine({"\"event\":\"done\"", "marker2.mp4"});
    for (const Case& c : cases)
        EXPECT_EQ(run.Count({"\"event\":\"queued\"", "\"source\":\"" + c.final + "\""}), 1) << c.final;
    Stop(run);
    ExpectWholeOutputs(cases.size() + 2);
}

TEST_F(WatchFolder, DoneMovesConvertedSourcesBesideWhatIsThere)
{
    const std::string done = media.file("done");
    fs::create_directory(done);
    test::WriteFile(done + "/a.mp4", "an older a.mp4");
    fs::copy_file(clip, in + "/a.mp4");
    fs::copy_file(clip, in + "/b.mp4");
    const auto r = home.Run({"watch", "--once", "--profile", mp4, "--out", out, "--done", done, in});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(test::AllNames(in).empty());
    EXPECT_EQ(test::ReadFile(done + "/a.mp4"), "an older a.mp4");
    EXPECT_EQ(test::ReadFile(done + "/a_(new_1).mp4"), test::ReadFile(clip));
    EXPECT_EQ(test::ReadFile(done + "/b.mp4"), test::ReadFile(clip));
    ExpectWholeOutputs(2);
    // Moved away, the sources need no entry any more.
    EXPECT_EQ(test::ReadFile(out + "/.orvanta-watch.ini").find("Name="), std::string::npos);
}

TEST_F(WatchFolder, ASecondWatchOnTheSameOutputFolderRefusesToStart)
{
    WatchRun run(home, Args());
    run.WaitForLine({"\"event\":\"watching\""});
    fs::create_directory(staging + "/other");
    const auto second = home.Run({"watch", "--once", "--profile", mp4, "--out", out, staging + "/other"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another watch writes into"), std::string::npos) << second.err;
    Stop(run);
    // Once the first has ended, the folder is free again.
    EXPECT_EQ(home.Run({"watch", "--once", "--profile", mp4, "--out", out, staging + "/other"}).exitCode, 0);
}

TEST_F(WatchFolder, RefusedArguments)
{
    const std::vector<std::vector<std::string>> cases = {
        {"watch", "--profile", "0"},
        {"watch", "--out", out, in + "/missing"},
        {"watch", "--out", in, in},
        {"watch", "--out", in + "/../in/", in},
        {"watch", "--out", out, "--done", in, in},
        {"watch", "--parallel", "0", "--out", out, in},
        {"watch", "--profile", "99999", "--out", out, in},
        {"watch", "--out", out, in, staging},
        {"watch", "--frobnicate", in},
    };
    for (const auto& args : cases) {
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << "\n" << r.err;
        EXPECT_NE(r.err.find("orvanta-cli watch: "), std::string::npos) << r.err;
    }
    EXPECT_TRUE(test::AllNames(out).empty()) << "a refused watch records nothing";
}

}  // namespace
}  // namespace orvanta
