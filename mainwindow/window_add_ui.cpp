#include "mainwindow/window_add_ui.h"

#include <QApplication>
#include <QCoreApplication>

#include "mainwindow/control_lock.h"
#include "info/message_box.h"
#include "info/wait_window.h"

namespace orvanta {

WindowAddUi::WindowAddUi(ControlLock& lock, TForm_wait* wait, MessageBox* tips,
                         std::function<void(TaskList&)> showTasks)
    : lock_(lock), wait_(wait), tips_(tips), showTasks_(std::move(showTasks))
{
}

void WindowAddUi::BeginBusy()
{
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lock_.SaveAndDisable();
    if (wait_ != nullptr)
        wait_->show();
}

void WindowAddUi::EndBusy()
{
    lock_.Restore();
    if (wait_ != nullptr)
        wait_->hide();
    QApplication::restoreOverrideCursor();
    busy_ = false;
}

void WindowAddUi::ProcessEvents()
{
    // Keeps the wait window's animation moving between two probes; input is
    // held back so that nothing can change the list meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowAddUi::ShowNotice(const std::string& text)
{
    if (tips_ != nullptr)
        tips_->Notice(text);
}

void WindowAddUi::ShowAddedTasks(TaskList& list)
{
    if (showTasks_)
        showTasks_(list);
}

}  // namespace orvanta
