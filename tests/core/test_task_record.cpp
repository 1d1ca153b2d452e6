/*
 * Checks how task records are created and disposed of, how TaskList keeps its indexes and pointers
 * right when rows go, and how clock and decimal texts are written and read. Tasks are handed over
 * by moving a TaskPtr into the list or into DisposeTask, so a test does not touch the pointer
 * afterwards. RemoveCurrent works on the row named by CurrentTask, which the tests set first, and
 * reports to optional hooks. The clock functions share one unit, microseconds.
 */
#include <gtest/gtest.h>

#include "core/task_record.h"

namespace orvanta {
namespace {

// Fills the lists and allocates a thumbnail so that removing or disposing of the task has owned
// data to release.
TaskPtr TaskFor(const std::string& source)
{
    TaskPtr t = NewTask();
    t->SourceFile = source;
    t->AudioTracks = {"None"};
    t->SubtitleTracks = {"None", "Add subtitle"};
    t->Thumbnail = std::make_unique<Bitmap>(130, 99);
    return t;
}

TEST(TaskRecord, NewTaskIsEmpty)
{
    TaskPtr t = NewTask();
    EXPECT_EQ(t->FrameWidth, 0);
    EXPECT_FALSE(t->Checked);
    EXPECT_TRUE(t->SourceFile.empty());
    EXPECT_EQ(t->Thumbnail, nullptr);
    EXPECT_TRUE(t->MergeParts.empty());
    EXPECT_EQ(t->DownloadThread, nullptr);
}

TEST(TaskRecord, DisposingAGroupReleasesItsParts)
{
    TaskPtr group = TaskFor("group");
    group->MergeFlag = true;
    for (int i = 0; i < 3; ++i)
        group->MergeParts.push_back(TaskFor("part" + std::to_string(i)));
    group->SubtitleEntries.resize(4);
    // The group owns its three parts through MergeParts, so disposing of it must release them and
    // their bitmaps too. The moved-from pointer is not used again.
    DisposeTask(std::move(group));  // the sanitizer run checks nothing leaks
    SUCCEED();
}

// Notes the arguments of each callback for the test to compare. Strings are copied, since the task
// passed to StopDownload is about to be removed and a kept reference could dangle.
struct RecordingHooks : TaskRemovalHooks {
    void StopDownload(TDVDItem& task) override { stopped.push_back(task.SourceFile); }
    void ForgetMergeGroup(int32_t index) override { groups.push_back(index); }
    void ForgetMergeSource(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> stopped, sources;
    std::vector<int32_t> groups;
};

TEST(TaskList, RemovingTheCurrentTask)
{
    TaskList list;
    // An empty list has nothing to remove and must say so instead of indexing a row.
    EXPECT_FALSE(list.RemoveCurrent());
    for (const char* s : {"a", "b", "c"})
        list.Add(TaskFor(s));

    // Removing the last row while it is current selects the new last row.
    list.CurrentTask = 2;
    ASSERT_TRUE(list.RemoveCurrent());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.CurrentTask, 1);

    // A middle row keeps the index, which now names the next row.
    list.CurrentTask = 0;
    ASSERT_TRUE(list.RemoveCurrent());
    EXPECT_EQ(list.CurrentTask, 0);
    EXPECT_EQ(list[0].SourceFile, "b");

    // Removing the only task leaves no current task.
    ASSERT_TRUE(list.RemoveCurrent());
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.CurrentTask, -1);
}

TEST(TaskList, RemovalTellsTheDownloadAndMergeOwners)
{
    TaskList list;
    RecordingHooks hooks;
    TaskPtr download = TaskFor("");
    download->Downloading = true;
    list.Add(std::move(download));
    TaskPtr group = TaskFor("Merge Item 1");
    group->MergeFlag = true;
    // Deliberately different from the group's row, which is 1, so that the test can tell which of
    // the two numbers reaches the hook.
    group->MergePartIndex = 4;
    list.Add(std::move(group));
    list.Add(TaskFor("plain.mp4"));

    // Rows are removed from the end towards the front, so the indexes of those still to come do
    // not shift.
    list.CurrentTask = 2;
    list.RemoveCurrent(&hooks);
    list.CurrentTask = 1;
    list.RemoveCurrent(&hooks);
    list.CurrentTask = 0;
    list.RemoveCurrent(&hooks);
    EXPECT_EQ(hooks.stopped.size(), 1u);
    EXPECT_EQ(hooks.groups, std::vector<int32_t>{4});
    // The group is missing from this list because it is reported by its part index instead. The
    // download is reported twice, to StopDownload and here, with its empty source.
    EXPECT_EQ(hooks.sources, (std::vector<std::string>{"plain.mp4", ""}));
}

TEST(TaskList, RemoveTasksBySourceAndClear)
{
    TaskList list;
    for (const char* s : {"/v/a.mp4", "/v/b.mp4", "/v/a.mp4", "/V/A.MP4"})
        list.Add(TaskFor(s));
    list.CurrentTask = 3;
    // Points at a row that the call below removes; it must become null there, or it would refer to
    // a released task.
    list.ActiveTask = &list[0];

    // Nothing changes while a conversion runs.
    EXPECT_EQ(list.RemoveTasksBySource("/v/a.mp4", true), 0);
    EXPECT_EQ(list.Count(), 4);

    // The comparison is exact: the upper-case path stays.
    EXPECT_EQ(list.RemoveTasksBySource("/v/a.mp4", false), 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].SourceFile, "/v/b.mp4");
    EXPECT_EQ(list[1].SourceFile, "/V/A.MP4");
    // Rows 0 and 2 are gone, both ahead of the selected row 3, so the selection moves to 3 - 2 = 1
    // and still names the same task.
    EXPECT_EQ(list.CurrentTask, 1);
    EXPECT_EQ(list.ActiveTask, nullptr);
    EXPECT_EQ(list.IndexOfSource("/V/A.MP4"), 1);
    EXPECT_EQ(list.IndexOfSource("/v/a.mp4"), -1);

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.CurrentTask, -1);
}

TEST(Clock, FormatClock)
{
    // 3725 s are 1 h, 2 min and 5 s. Hours run on past 24, to three digits if needed, and parts of
    // a second are dropped, so 999999 us still reads as zero.
    EXPECT_EQ(FormatClock(3725000000), "01:02:05");
    EXPECT_EQ(FormatClock(360000000000), "100:00:00");
    EXPECT_EQ(FormatClock(0), "00:00:00");
    EXPECT_EQ(FormatClock(999999), "00:00:00");
}

TEST(Clock, ParseClock)
{
    struct Case {
        const char* text;
        int64_t us;
    };
    const Case cases[] = {
        {"1:2:3", -1},                   // too short
        {"00:00:10.5", 10500000},        // fractions allowed
        {"00:01:02.5", 62500000},
        {"00:xx:10", -1},                // a part that does not read
        {"01:02:05", 3725000000},
        {"100:00:00", 360000000000},
        {"00:00:00:00", -1},             // four parts
        {"0000000010", -1},              // no colons
        {"00::10.000", -1},              // an empty part
    };
    // Unreadable text gives -1, because 0 is a valid time. For "00:01:02.5" the result is (60 +
    // 2.5) x 1000000 = 62500000.
    for (const auto& c : cases)
        EXPECT_EQ(ParseClock(c.text), c.us) << c.text;
}

TEST(Clock, DecimalText)
{
    // Fifteen significant digits are kept, one before the point and fourteen after it here.
    // Trailing zeros and a bare point are left out, so 10 stays "10".
    EXPECT_EQ(DecimalText(640.0 / 480), "1.33333333333333");
    EXPECT_EQ(DecimalText(2.5), "2.5");
    EXPECT_EQ(DecimalText(29.97), "29.97");
    EXPECT_EQ(DecimalText(10), "10");
}

}  // namespace
}  // namespace orvanta
