#pragma once
// Taking back the tasks a session that did not end cleanly left in
// TaskList.ini: the question asked at start-up, which tasks can come back
// (those whose source files, every part's for a merge group, are still
// there) and the notice that names the sources that went missing.

#include <functional>
#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta {

// "Restore the N tasks of the last session?" (one task: "the 1 task").
std::string RestoreQuestion(int taskCount);

struct RecoveredTasks {
    std::vector<TaskPtr> tasks;        // in their order, ready to append
    std::vector<std::string> missing;  // the sources that are gone, in order
};

// Splits the stored tasks into those that come back and the missing
// sources of those that cannot; exists tells whether a file is there.
RecoveredTasks RecoverTasks(std::vector<TaskPtr> stored, const std::function<bool(const std::string&)>& exists);

// The notice naming the missing sources, one a line; empty for none.
std::string MissingSourcesNotice(const std::vector<std::string>& missing);

}  // namespace orvanta
