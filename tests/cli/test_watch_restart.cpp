// What the watch record does for a restart: after a kill -9 in the middle
// of a batch, what was converted is not converted again and what was not
// is; a file that failed is tried again only once it changed; an output
// that was complete when the command died counts as converted.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/cli/watch_run.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::WatchRun;

class WatchRestart : public test::WatchFixture {
protected:
    test::ProgramResult Once() const
    {
        return home.Run({"watch", "--once", "--json", "--profile", mp4, "--out", out, in});
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // The done events of source name in a run's stdout.
    static int DoneLines(const std::string& text, const std::string& name)
    {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            n += line.find("\"event\":\"done\"") != std::string::npos && line.find("/" + name) != std::string::npos;
        return n;
    }

    std::string Record() const { return test::ReadFile(out + "/.orvanta-watch.ini"); }
};

TEST_F(WatchRestart, AKillDuringABatchAndARestartConvertWhatWasLeftAndNothingTwice)
{
    const std::string clip = test::MakeMp4(media, "clip.mp4", 1.0, 162, 98);
    for (const char* name : {"a1.mp4", "a2.mp4", "z4.mp4", "z5.mp4"})
        fs::copy_file(clip, in + "/" + name);
    // The third in name order is held at its middle while the gate exists.
    fs::rename(test::MakeGatedClip(media, "gated_3.mp4"), in + "/gated_3.mp4");
    const std::string gate = media.file("gate");
    test::WriteFile(gate, "held\n");
    {
        WatchRun run(home, {"--json", "--parallel", "1", "--profile", mp4, "--out", out, in},
                     test::ReadGateEnvironment(gate, "gated_"));
        run.WaitForLine({"\"event\":\"done\"", "a1.mp4"});
        run.WaitForLine({"\"event\":\"done\"", "a2.mp4"});
        EXPECT_TRUE(run.WaitForFile(gate + ".held")) << "gated_3 never reached the gate";
        run.Signal(SIGKILL);
        EXPECT_EQ(run.Wait(), 128 + SIGKILL);
        EXPECT_EQ(run.Count({"z4.mp4"}), 0) << "z4 was to wait for gated_3";
    }
    fs::remove(gate);

    const auto r = Once();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"a1.mp4", "a2.mp4"})
        EXPECT_EQ(Count(r.out, name), 0) << name << " was converted again\n" << r.out;
    for (const char* name : {"gated_3.mp4", "z4.mp4", "z5.mp4"})
        EXPECT_EQ(DoneLines(r.out, name), 1) << name << "\n" << r.out;
    // One whole output per source, none twice, no temporary file left.
    std::set<std::string> names;
    for (const std::string& n : test::AllNames(out))
        names.insert(n);
    EXPECT_EQ(names, (std::set<std::string>{".orvanta-watch.ini", "a1_mp4_Output_1.mp4", "a2_mp4_Output_1.mp4",
                                            "gated_3_mp4_Output_1.mp4", "z4_mp4_Output_1.mp4",
                                            "z5_mp4_Output_1.mp4"}));
    for (const std::string& f : test::VisibleFiles(out))
        EXPECT_TRUE(test::Ffprobe(f).ok) << f;
    EXPECT_EQ(Count(Record(), "Result=converted"), 5) << Record();
}

TEST_F(WatchRestart, AConvertingEntryCountsAsConvertedOnlyWhenItsOutputIsThere)
{
    fs::copy_file(test::MakeMp4(media, "clip.mp4", 1.0, 162, 98), in + "/clip.mp4");
    ASSERT_EQ(Once().exitCode, 0);
    const std::string converted = Record();
    const std::string output = out + "/clip_mp4_Output_1.mp4";
    ASSERT_TRUE(test::FileExists(output));
    // As a kill between the output's naming and the record's writing leaves it.
    std::string converting = converted;
    converting.replace(converting.find("Result=converted"), 16, "Result=converting");

    test::WriteFile(out + "/.orvanta-watch.ini", converting);
    auto r = Once();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.out, "\"event\":\"queued\""), 0) << r.out;
    EXPECT_EQ(Count(Record(), "Result=converted"), 1) << Record();

    // Killed before the output was complete: converted again.
    test::WriteFile(out + "/.orvanta-watch.ini", converting);
    fs::remove(output);
    r = Once();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.out, "\"event\":\"done\""), 1) << r.out;
    EXPECT_TRUE(test::Ffprobe(output).ok);
}

TEST_F(WatchRestart, ABrokenFileIsRecordedOnceAndTriedAgainOnlyWhenTouched)
{
    test::MakeRandomBytes(media, "in/broken.mp4", 4096);
    test::WriteFile(in + "/notes.mp4", "not a video\r\ncaf\xe9\r\n");
    auto r = Once();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Count(r.out, "\"event\":\"failed\""), 2) << r.out;
    EXPECT_EQ(Count(r.out, "\"reason\":\"\""), 0) << "every failure says why\n" << r.out;
    EXPECT_EQ(Count(Record(), "Result=failed"), 2) << Record();
    EXPECT_EQ(Count(Record(), "Reason=Failed to import files."), 2) << Record();

    r = Once();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, "\"event\":\"failed\""), 0) << r.out;

    // Touched: a new version, tried again; the other stays settled.
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (in + "/broken.mp4").c_str(), times, 0), 0);
    r = Once();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Count(r.out, "\"event\":\"failed\""), 1) << r.out;
    EXPECT_NE(r.out.find("broken.mp4"), std::string::npos) << r.out;

    // While watching: settled at the first look, tried again once touched.
    WatchRun run(home, {"--json", "--profile", mp4, "--out", out, in});
    run.WaitForLine({"\"event\":\"watching\""});
    fs::copy_file(test::MakeMp4(media, "clip.mp4", 1.0, 162, 98), in + "/marker.mp4");
    run.WaitForLine({"\"event\":\"done\"", "marker.mp4"});
    EXPECT_EQ(run.Count({"\"event\":\"failed\""}), 0) << run.Out();
    // As touch does it: both times (the kernel tells a new modification
    // time alone as a write, which says nothing of the file being complete).
    const timespec later[2] = {{1700000100, 0}, {1700000100, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (in + "/broken.mp4").c_str(), later, 0), 0);
    run.WaitForLine({"\"event\":\"failed\"", "broken.mp4"});
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 130);
    EXPECT_EQ(test::VisibleFiles(out).size(), 1u);
}

}  // namespace
}  // namespace orvanta
