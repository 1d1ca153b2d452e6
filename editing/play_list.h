#pragma once
// The list the preview window plays from: the task list, or (later) the
// downloaded-videos list. An item is a source file with its duration and,
// for a task, the task itself (its tracks and subtitles).

#include <cstdint>
#include <string>

#include "core/task_record.h"

namespace orvanta {

struct PlayItem {
    std::string SourceFile;
    int64_t Duration = 0;
    TDVDItem* Task = nullptr;  // null for items that are no task
};

class PlayList {
public:
    virtual ~PlayList() = default;
    virtual int Count() const = 0;
    // index within 0 .. Count() - 1.
    virtual PlayItem Item(int index) const = 0;
};

class TaskPlayList final : public PlayList {
public:
    explicit TaskPlayList(TaskList& tasks) : tasks_(tasks) {}
    int Count() const override { return tasks_.Count(); }
    PlayItem Item(int index) const override
    {
        TDVDItem& task = tasks_[index];
        return {task.SourceFile, task.Duration, &task};
    }

private:
    TaskList& tasks_;
};

}  // namespace orvanta
