#pragma once
// Adding the files the user chose in the open dialog or dropped on the main
// window: each new name becomes a task, failures are reported together,
// and the list is made ready for the other windows.

#include <functional>
#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta {

// What the main window does around adding files.
class AddFilesUi {
public:
    virtual ~AddFilesUi() = default;
    // Hourglass cursor, the window's controls disabled (their enabled states
    // remembered), the wait window shown.
    virtual void BeginBusy() = 0;
    // Undoes BeginBusy.
    virtual void EndBusy() = 0;
    // Handles pending events, so that the wait window keeps moving.
    virtual void ProcessEvents() = 0;
    // The message box as a notice.
    virtual void ShowNotice(const std::string& text) = 0;
    // The window's share of FinishAdding once the list is set: hide the
    // empty-list logo, repaint the list, hand the current task to the
    // preview player, enable the clear and start buttons, fill the task
    // settings window.
    virtual void ShowAddedTasks(TaskList& list) = 0;
};

// Probes one file and appends its task to the list; false when it failed.
using SourceAdder = std::function<bool(const std::string& fileName)>;

struct AddFilesResult {
    int added = 0;
    int failed = 0;
};

// The names of the files that failed, gathered for the notice: the first
// nine on lines of their own, "......" once a tenth fails.
class FailedFiles {
public:
    // A reason, when known, follows the name on a line of its own.
    void Add(const std::string& name, const std::string& reason = {});
    int Count() const { return count_; }
    // "Failed to import files." followed by the gathered names.
    std::string NoticeText() const;

private:
    int count_ = 0;
    std::string names_;
};

// Files chosen in the open dialog; failures are named with their folder.
// failureReason, when given, tells why the file addSource just refused failed.
AddFilesResult AddFiles(const std::vector<std::string>& fileNames, TaskList& list, const SourceAdder& addSource,
                        AddFilesUi& ui, const std::function<std::string()>& failureReason = {});
// Files dropped on the window; text files fail unprobed, failures are named
// without their folder, and nothing more happens when every file failed.
AddFilesResult DropFiles(const std::vector<std::string>& fileNames, TaskList& list, const SourceAdder& addSource,
                         AddFilesUi& ui);

// The common end of every add: the last task becomes current, the first is
// ticked, then the window shows them. Nothing happens on an empty list.
void FinishAdding(TaskList& list, AddFilesUi& ui);

}  // namespace orvanta
