#pragma once
// TaskList.ini in the program folder: the window's task list kept on disk
// while the program runs, so that a crash or a power loss does not take
// the tasks with it. The file is rewritten (atomically) whenever the list's
// stored form changes and removed at a clean exit; one that is there at
// start-up was left by a session that did not end cleanly.
//
// Layout: [TaskList] Count; [TaskN] the fields of VisitStoredFields plus
// Parts and Subtitles counts; [TaskN.PartM] a merge group's parts, the same
// way; [TaskN.Subtitles] (and [TaskN.PartM.Subtitles]) one key per entry.
// Rows of downloads in progress are not kept: they have no file yet.

#include <string>
#include <vector>

#include "core/task_record.h"
#include "platform/ini_file.h"

namespace orvanta {

inline constexpr const char* kTaskListFileName = "TaskList.ini";

// The stored form of the list, and the tasks read back from it (without
// pictures; the fields VisitStoredFields leaves out are as NewTask makes
// them). Unreadable values keep NewTask's.
IniDocument TaskListDocument(const TaskList& tasks);
std::vector<TaskPtr> TasksFromDocument(const IniDocument& document);

class TaskListStore {
public:
    // programDir ends in "/".
    explicit TaskListStore(const std::string& programDir);

    const std::string& Path() const { return path_; }
    bool Exists() const;

    // Writes the list when its stored form differs from the last one this
    // store wrote; a list with nothing to keep removes the file. False when
    // the file could not be written (the old one then stays as it was).
    bool Save(const TaskList& tasks);
    // The tasks of the file, in order; none when it is missing or empty.
    std::vector<TaskPtr> Load() const;
    // The clean end: the file goes.
    void Remove();

private:
    std::string path_;
    std::string written_;  // the text written last; empty: none or removed
};

}  // namespace orvanta
