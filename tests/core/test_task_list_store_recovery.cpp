// Taking the last session's tasks back: which come back, which sources are
// named as missing, and the texts the window shows.

#include <gtest/gtest.h>

#include <set>

#include "core/task_list_recovery.h"

namespace orvanta {
namespace {

TaskPtr Task(const std::string& source)
{
    TaskPtr t = NewTask();
    t->SourceFile = source;
    return t;
}

// The title goes into SourceFile, the same field that holds a path in a plain task, so recovery
// has to look at the group before it asks whether that file exists.
TaskPtr Group(const std::string& title, const std::vector<std::string>& parts)
{
    TaskPtr g = Task(title);
    g->MergeFlag = true;
    for (const auto& p : parts)
        g->MergeParts.push_back(Task(p));
    return g;
}

TEST(TaskListRecovery, TasksWhoseSourcesWentAreNamedAndLeftOut)
{
    // Stands in for the disk through the callback below, so the test touches no real files.
    const std::set<std::string> there = {"/v/a.mp4", "/v/c.mp4", "/v/p1.mp4", "/v/p2.mp4", "/v/q1.mp4"};
    std::vector<TaskPtr> stored;
    stored.push_back(Task("/v/a.mp4"));
    stored.push_back(Task("/v/gone.mp4"));
    // A group's title is no file; its parts are.
    stored.push_back(Group("Merge Item 1", {"/v/p1.mp4", "/v/p2.mp4"}));
    // One missing part takes the whole group out, but only that part is named; q1 is present and
    // stays off the list.
    stored.push_back(Group("Merge Item 2", {"/v/q1.mp4", "/v/q2 gone.mp4"}));
    // A group without parts is dropped silently: it adds neither a task nor a missing name.
    stored.push_back(Group("Merge Item 3", {}));
    stored.push_back(Task("/v/c.mp4"));

    const RecoveredTasks r =
        RecoverTasks(std::move(stored), [&](const std::string& file) { return there.count(file) > 0; });
    ASSERT_EQ(r.tasks.size(), 3u);
    EXPECT_EQ(r.tasks[0]->SourceFile, "/v/a.mp4");
    EXPECT_EQ(r.tasks[1]->SourceFile, "Merge Item 1");
    EXPECT_EQ(r.tasks[1]->MergeParts.size(), 2u);
    EXPECT_EQ(r.tasks[2]->SourceFile, "/v/c.mp4");
    EXPECT_EQ(r.missing, (std::vector<std::string>{"/v/gone.mp4", "/v/q2 gone.mp4"}));
    // Names are separated by a carriage return alone, and the wording changes between one file and
    // several.
    EXPECT_EQ(MissingSourcesNotice(r.missing),
              "These source files are missing and were left out:\r/v/gone.mp4\r/v/q2 gone.mp4");
    EXPECT_EQ(MissingSourcesNotice({"/v/x.mp4"}), "This source file is missing and was left out:\r/v/x.mp4");
    EXPECT_EQ(MissingSourcesNotice({}), "");
}

TEST(TaskListRecovery, TheQuestionCountsTheTasks)
{
    EXPECT_EQ(RestoreQuestion(3), "Restore the 3 tasks of the last session?");
    EXPECT_EQ(RestoreQuestion(1), "Restore the 1 task of the last session?");
}

}  // namespace
}  // namespace orvanta
