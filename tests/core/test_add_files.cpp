/*
 * Runs AddFiles, DropFiles and FinishAdding on a real TaskList, with the window and the probing
 * replaced by recorders. RecordingUi turns each window call into a string, so one comparison of
 * its log checks both which calls were made and their order. FakeSources stands in for the probe:
 * it notes the names it is asked for and adds a task unless the name is listed as bad. The last
 * test uses a real SourceProbe on a generated clip instead, to check that known files are
 * recognized by what a real probe stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/add_files.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using Log = std::vector<std::string>;

// Writes down what the window is asked to do, in order.
class RecordingUi : public AddFilesUi {
public:
    void BeginBusy() override { log.push_back("busy"); }
    void EndBusy() override { log.push_back("idle"); }
    void ProcessEvents() override { log.push_back("events"); }
    void ShowNotice(const std::string& text) override { log.push_back("notice:" + text); }
    // Logs the selection as it is at the time of the call, so a log entry also proves that
    // CurrentTask was set before the list was shown.
    void ShowAddedTasks(TaskList& list) override { log.push_back("shown:" + std::to_string(list.CurrentTask)); }
    Log log;
};

// Adds a task for every name except the ones listed as bad, and counts the calls.
struct FakeSources {
    std::set<std::string> bad;
    Log probed;
    // Not owned. It must point to the list under test before the adder is called; the tests set it
    // as the third initializer.
    TaskList* list = nullptr;

    SourceAdder adder()
    {
        // The lambda keeps a pointer to this object, so the FakeSources must outlive the adder it
        // returns.
        return [this](const std::string& name) {
            // Noted before the check for bad names, so that probed also holds the refused ones.
            probed.push_back(name);
            if (bad.count(name))
                return false;
            TaskPtr task = NewTask();
            task->SourceFile = name;
            list->Add(std::move(task));
            return true;
        };
    }
};

TaskPtr TaskFor(const std::string& source)
{
    TaskPtr task = NewTask();
    task->SourceFile = source;
    return task;
}

std::vector<std::string> Numbered(const std::string& prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i) + ".avi");
    return names;
}

TEST(AddFiles, AddsNewFilesSkipsKnownOnesAndFinishes)
{
    TaskList list;
    list.Add(TaskFor("/v/a.mp4"));
    FakeSources sources{{}, {}, &list};
    RecordingUi ui;
    // a.mp4 is in the list from the start and the second b.mp4 is known once the first has been
    // added, so two of the four names are probed.
    const AddFilesResult result =
        AddFiles({"/v/a.mp4", "/v/b.mp4", "/v/b.mp4", "/v/c.mp4"}, list, sources.adder(), ui);

    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(sources.probed, (Log{"/v/b.mp4", "/v/c.mp4"}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CurrentTask, 2);
    EXPECT_TRUE(list[0].Checked);
    // One "events" for each of the four names, skipped ones included. The tasks now have indexes 0
    // to 2, hence "shown:2".
    EXPECT_EQ(ui.log, (Log{"busy", "events", "events", "events", "events", "idle", "shown:2"}));
}

TEST(AddFiles, EachFailureIsFollowedByItsReasonOnALineOfItsOwn)
{
    FailedFiles failed;
    failed.Add("/in/a.avi", "/in/a.avi: Permission denied");
    failed.Add("/in/b.avi");
    // Line breaks inside a reason become spaces, which keeps the reason on one line. A failure
    // added without a reason, like b.avi, gets no indented line.
    failed.Add("/in/c.avi", "two\nlines\rhere");
    EXPECT_EQ(failed.NoticeText(), "Failed to import files.\r\r/in/a.avi\r    /in/a.avi: Permission denied\r"
                                   "/in/b.avi\r/in/c.avi\r    two lines here\r");
}

TEST(AddFiles, NoticeNamesNineFailuresThenDots)
{
    const std::string nine = "Failed to import files.\r\r/in/f1.avi\r/in/f2.avi\r/in/f3.avi\r/in/f4.avi\r"
                             "/in/f5.avi\r/in/f6.avi\r/in/f7.avi\r/in/f8.avi\r/in/f9.avi\r";
    const struct {
        int failures;
        std::string notice;
    } cases[] = {
        {1, "Failed to import files.\r\r/in/f1.avi\r"},
        {2, "Failed to import files.\r\r/in/f1.avi\r/in/f2.avi\r"},
        {9, nine},
        {10, nine + "......"},
        {14, nine + "......"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        TaskList list;
        const std::vector<std::string> names = Numbered("/in/f", c.failures);
        // Each name is listed as bad, so the task list stays empty and no "shown" entry can follow
        // the notice.
        FakeSources sources{{names.begin(), names.end()}, {}, &list};
        RecordingUi ui;
        const AddFilesResult result = AddFiles(names, list, sources.adder(), ui);
        EXPECT_EQ(result.failed, c.failures);
        EXPECT_EQ(sources.probed.size(), names.size());
        // Stops here if the log is too short, since the next check indexes the entry before the
        // last.
        ASSERT_GE(ui.log.size(), 2u);
        // The notice comes after the window is given back; an empty list shows nothing more.
        EXPECT_EQ(ui.log[ui.log.size() - 2], "idle");
        EXPECT_EQ(ui.log.back(), "notice:" + c.notice);
    }
}

TEST(AddFiles, DialogFilesFailWithTheirFolderAndTheRestIsAdded)
{
    TaskList list;
    FakeSources sources{{"/in/bad.avi"}, {}, &list};
    RecordingUi ui;
    AddFiles({"/in/good.avi", "/in/bad.avi", "/in/notes.txt"}, list, sources.adder(), ui);
    // Text files are only refused unprobed when dropped.
    EXPECT_EQ(sources.probed, (Log{"/in/good.avi", "/in/bad.avi", "/in/notes.txt"}));
    EXPECT_EQ(list.Count(), 2);
    // The notice comes before the list is shown, so it is the last entry but one. The two good
    // files have indexes 0 and 1.
    EXPECT_EQ(ui.log.end()[-2], "notice:Failed to import files.\r\r/in/bad.avi\r");
    EXPECT_EQ(ui.log.back(), "shown:1");
}

TEST(DropFiles, OnlyTextFilesFailUnprobedAndChangeNothing)
{
    TaskList list;
    list.Add(TaskFor("/v/a.mp4"));
    list.CurrentTask = 0;
    FakeSources sources{{}, {}, &list};
    RecordingUi ui;
    // The extension is matched whatever its case, and the notice gives dropped files without their
    // folder, unlike the notice of AddFiles.
    const AddFilesResult result = DropFiles({"/home/me/notes.txt", "/home/me/README.TXT"}, list, sources.adder(), ui);

    EXPECT_EQ(result.failed, 2);
    EXPECT_TRUE(sources.probed.empty());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list[0].Checked);  // FinishAdding did not run
    EXPECT_EQ(ui.log, (Log{"busy", "events", "events", "idle",
                           "notice:Failed to import files.\r\rnotes.txt\rREADME.TXT\r"}));
}

TEST(DropFiles, FinishesUnlessEveryDroppedFileFailed)
{
    // Finishing depends on failures, not on additions: a drop of known files adds nothing and
    // still finishes, while an empty drop does not.
    const struct {
        const char* what;
        std::vector<std::string> dropped;
        std::set<std::string> bad;
        bool finished;
        std::string notice;
    } cases[] = {
        {"one of two fails", {"/d/good.mkv", "/d/x/bad.mkv"}, {"/d/x/bad.mkv"}, true, "\r\rbad.mkv\r"},
        {"all fail", {"/d/bad.mkv", "/d/notes.txt"}, {"/d/bad.mkv"}, false, "\r\rbad.mkv\rnotes.txt\r"},
        {"all known already", {"/v/a.mp4"}, {}, true, ""},
        {"nothing dropped", {}, {}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskList list;
        list.Add(TaskFor("/v/a.mp4"));
        FakeSources sources{c.bad, {}, &list};
        RecordingUi ui;
        DropFiles(c.dropped, list, sources.adder(), ui);
        const auto notice =
            std::find_if(ui.log.begin(), ui.log.end(), [](const std::string& s) { return s.starts_with("notice:"); });
        // No notice in the log counts as an empty string, so the rows without a notice are checked
        // too.
        EXPECT_EQ(notice == ui.log.end() ? "" : *notice,
                  c.notice.empty() ? "" : "notice:Failed to import files." + c.notice);
        EXPECT_EQ(ui.log.back().starts_with("shown:"), c.finished);
    }
}

TEST(AddFiles, WindowIsGivenBackWhenAddingThrows)
{
    TaskList list;
    RecordingUi ui;
    const SourceAdder failing = [](const std::string&) -> bool { throw std::runtime_error("out of memory"); };
    EXPECT_THROW(AddFiles({"/v/a.mp4", "/v/b.mp4"}, list, failing, ui), std::runtime_error);
    // The first file throws after its "events", so the second is never reached, yet "idle" is
    // still logged: EndBusy has to run while the exception passes through.
    EXPECT_EQ(ui.log, (Log{"busy", "events", "idle"}));
    EXPECT_THROW(DropFiles({"/v/a.mp4"}, list, failing, ui), std::runtime_error);
    // The log goes on from the first call, so just its last entry is compared.
    EXPECT_EQ(ui.log.back(), "idle");
}

TEST(FinishAdding, SelectsTheLastTaskAndTicksTheFirst)
{
    RecordingUi ui;
    TaskList list;
    // With no tasks there is nothing to select: the window is not called and CurrentTask keeps its
    // -1.
    FinishAdding(list, ui);
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(list.CurrentTask, -1);

    for (const char* name : {"/a", "/b", "/c"})
        list.Add(TaskFor(name));
    // Starts from the first task, so that the move to index 2 can be seen.
    list.CurrentTask = 0;
    FinishAdding(list, ui);
    EXPECT_EQ(list.CurrentTask, 2);
    EXPECT_TRUE(list[0].Checked);
    EXPECT_FALSE(list[1].Checked);
    EXPECT_EQ(ui.log, (Log{"shown:2"}));
}

TEST(AddFiles, SameFileTwiceKeepsOneTask)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture());
    TFormat profile;
    profile.Name = "MP4";
    TaskList list;
    // Captures by reference: probe, profile and list must live as long as the adder is used.
    const SourceAdder add = [&](const std::string& name) { return probe.AddSourceFile(name, profile, 0, list); };
    RecordingUi ui;
    // The second name in the same call is already known through the task just added; the drop
    // afterwards finds that task again.
    EXPECT_EQ(AddFiles({clip, clip}, list, add, ui).added, 1);
    EXPECT_EQ(DropFiles({clip}, list, add, ui).added, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].SourceFile, clip);
    EXPECT_EQ(list[0].OutputName, "clip_mp4_Output_1");
    // Both calls finish and show the list, even though the drop added nothing.
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "shown:0"), 2);
}

}  // namespace
}  // namespace orvanta
