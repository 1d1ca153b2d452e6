/*
 * Words the question asked before a restore and the notice shown for lost sources, and sorts the
 * stored tasks into those that come back and the paths that are gone.
 */
#include "core/task_list_recovery.h"

namespace orvanta {

std::string RestoreQuestion(int taskCount)
{
    return "Restore the " + std::to_string(taskCount) + (taskCount == 1 ? " task" : " tasks") +
           " of the last session?";
}

RecoveredTasks RecoverTasks(std::vector<TaskPtr> stored, const std::function<bool(const std::string&)>& exists)
{
    RecoveredTasks result;
    for (TaskPtr& task : stored) {
        if (task->MergeFlag && task->MergeParts.empty())
            continue;  // a group without parts has nothing to convert
        std::vector<std::string> gone;
        // A group's own SourceFile is not looked at, only those of its parts.
        if (!task->MergeFlag && !exists(task->SourceFile))
            gone.push_back(task->SourceFile);
        for (const TaskPtr& part : task->MergeParts)
            if (!exists(part->SourceFile))
                gone.push_back(part->SourceFile);
        // One missing part holds back the whole group: with the second of three parts gone, no
        // task comes back and only that part's path is listed. A path missing from two tasks is
        // listed twice.
        if (gone.empty())
            result.tasks.push_back(std::move(task));
        else
            result.missing.insert(result.missing.end(), gone.begin(), gone.end());
    }
    return result;
}

std::string MissingSourcesNotice(const std::vector<std::string>& missing)
{
    if (missing.empty())
        return {};
    std::string text = missing.size() == 1 ? "This source file is missing and was left out:"
                                           : "These source files are missing and were left out:";
    for (const std::string& source : missing)
        text += "\r" + source;
    return text;
}

}  // namespace orvanta
