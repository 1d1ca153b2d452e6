/*
 * Writes the task list to a file while the program runs and offers the stored tasks back at the
 * next start. Everything hangs on keeping_: until OfferLastSession has run, change notices are
 * ignored and the file stays untouched. From then on a notice arms the timer, whose timeout calls
 * save(), until EndCleanly removes the file and turns keeping off again.
 */
#include "mainwindow/task_list_keeper.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/task_list_recovery.h"
#include "info/message_box.h"

namespace orvanta {

TaskListKeeper::TaskListKeeper(TaskList& tasks, const std::string& programDir, QObject* parent)
    : QObject(parent), tasks_(tasks), store_(programDir)
{
    // With interval 0 the timeout waits for the event loop, so a burst of changes within one event
    // ends in a single write.
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(0);
    connect(&saveTimer_, &QTimer::timeout, this, &TaskListKeeper::save);
}

void TaskListKeeper::OfferLastSession(const TaskListRestoreHooks& hooks)
{
    if (keeping_)
        return;
    std::vector<TaskPtr> stored = store_.Load();
    keeping_ = true;
    tips_ = hooks.tips;
    if (stored.empty() || hooks.tips == nullptr || !hooks.tips->Confirm(RestoreQuestion(int(stored.size())))) {
        store_.Remove();
        ListChanged();
        return;
    }
    // An error while testing a path counts as a missing source, because the error_code overload
    // returns false instead of throwing.
    RecoveredTasks recovered = RecoverTasks(std::move(stored), [](const std::string& file) {
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    });
    for (TaskPtr& task : recovered.tasks) {
        if (hooks.picture) {
            task->Thumbnail = hooks.picture(*task);
            for (TaskPtr& part : task->MergeParts)
                part->Thumbnail = hooks.picture(*part);
        }
        tasks_.Add(std::move(task));
    }
    if (!tasks_.Empty() && tasks_.CurrentTask < 0)
        tasks_.CurrentTask = 0;
    if (hooks.shown)
        hooks.shown();
    // Saved now: the file holds what came back, not what went missing.
    save();
    if (!recovered.missing.empty())
        hooks.tips->Notice(MissingSourcesNotice(recovered.missing));
}

void TaskListKeeper::ListChanged()
{
    if (keeping_ && !saveTimer_.isActive())
        saveTimer_.start();
}

void TaskListKeeper::EndCleanly()
{
    saveTimer_.stop();
    if (keeping_)
        store_.Remove();
    keeping_ = false;
}

void TaskListKeeper::save()
{
    if (!keeping_ || store_.Save(tasks_))
        return;
    // errno is read first, before building the message can change it.
    const std::string reason = std::strerror(errno);
    // Said once: the program goes on, only a crash would lose the list.
    if (!failureShown_ && tips_ != nullptr) {
        failureShown_ = true;
        tips_->Notice("The task list cannot be saved to " + store_.Path() + ".\r" + reason);
    }
}

}  // namespace orvanta
