#pragma once
// The main window's task list kept in TaskList.ini while the program runs
// (see core/task_list_store.h). At the first showing, a file left by a
// session that did not end cleanly is offered back: "Restore the N tasks
// of the last session?"; from then on the list is saved after every change
// (the list view repaints after each) and the file goes at a clean exit.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "core/task_list_store.h"

namespace orvanta {

class MessageBox;

struct TaskListRestoreHooks {
    MessageBox* tips = nullptr;
    // The row picture of a restored task (a part of a merge group included).
    std::function<std::unique_ptr<Bitmap>(const TDVDItem&)> picture;
    // The restored tasks have been appended: show them.
    std::function<void()> shown;
};

class TaskListKeeper : public QObject {
    Q_OBJECT

public:
    // programDir ends in "/".
    TaskListKeeper(TaskList& tasks, const std::string& programDir, QObject* parent = nullptr);

    // Asks about the last session's tasks when their file is there, appends
    // them on Yes (sources that went missing are named and left out) and
    // removes the file on No. Keeping starts here; before, nothing is
    // written or removed, so a start that fails leaves the file for the next.
    void OfferLastSession(const TaskListRestoreHooks& hooks);
    // The list may have changed: saved once the current event is handled. A
    // file that cannot be written is said once, with the system's reason.
    void ListChanged();
    // The clean end of the program: the file goes, and keeping stops.
    void EndCleanly();

    bool Keeping() const { return keeping_; }
    const std::string& Path() const { return store_.Path(); }

private:
    void save();

    TaskList& tasks_;
    TaskListStore store_;
    QTimer saveTimer_;
    MessageBox* tips_ = nullptr;
    bool keeping_ = false;
    bool failureShown_ = false;
};

}  // namespace orvanta
