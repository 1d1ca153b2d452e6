/*
 * Opens the trim and source information windows when the task list asks for them. Both handlers
 * ignore the row number they are given and work on the task list's current task. The trim window
 * is also registered as a listener of the main window's player, so this object must be destroyed
 * while that player still exists.
 */
#include "mainwindow/editing_windows.h"

#include "editing/player_host.h"
#include "editing/windows/source_info_window.h"
#include "editing/windows/trim_window.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/task_list_view.h"

namespace orvanta {

EditingWindows::EditingWindows(TKelvary& window, TaskListView& list, TFFDecoder& prober,
                               std::function<void()> repaint)
    : window_(window), repaint_(std::move(repaint))
{
    clip_ = new TForm_clip(window.Services().tips, &window);
    info_ = new TForm_INFO(prober, window.Services().shell, &window);
    // The trim window drives the main window's one player and follows its events.
    clip_->SetPlayer(&window.Player().Player());
    window.Player().AddListener(clip_);
    connect(&list, &TaskListView::trimRequested, this, &EditingWindows::OpenTrim);
    connect(&list, &TaskListView::sourceInfoRequested, this, &EditingWindows::OpenInfo);
}

EditingWindows::~EditingWindows()
{
    // Unregister before deleting, or the player host would keep a pointer to a destroyed listener.
    // Deleting the windows here also takes them off their Qt parent, so they are not deleted
    // twice.
    window_.Player().RemoveListener(clip_);
    delete clip_;
    delete info_;
}

void EditingWindows::OpenTrim(int)
{
    // The list made the row current before asking.
    TDVDItem* task = window_.Tasks().Current();
    // Trimming changes the task, so it is refused during a conversion; OpenInfo has no such test
    // because it just reads the source path.
    if (task == nullptr || window_.Converting())
        return;
    clip_->ShowFor(&window_, *task);
    if (repaint_)
        repaint_();
}

void EditingWindows::OpenInfo(int)
{
    const TDVDItem* task = window_.Tasks().Current();
    if (task == nullptr || task->SourceFile.empty())
        return;
    info_->ShowFor(&window_, task->SourceFile);
}

}  // namespace orvanta
