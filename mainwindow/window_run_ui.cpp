/*
 * Carries out what a conversion run asks of the main window: a call reaches a window, a timer or a
 * desktop service held here, or goes on to one of the callbacks. A window given as null turns its
 * calls into nothing, and AskQuestion then answers false. The wait cursor follows queueing_, which
 * the destructor reads too. A merge's join is stored first and runs when its timer fires.
 */
#include "mainwindow/window_run_ui.h"

#include <QApplication>

#include <utility>

#include "mainwindow/control_lock.h"
#include "info/message_box.h"
#include "info/subtitle_wait_window.h"
#include "info/wait_window.h"
#include "platform/qt/sound_player.h"

namespace orvanta {

namespace {
// Calling an empty std::function throws std::bad_function_call, so a callback that was not set is
// skipped.
void Call(const std::function<void()>& f)
{
    if (f)
        f();
}
}  // namespace

WindowRunUi::WindowRunUi(ControlLock& lock, MessageBox* tips, TForm_wait* wait, TForm_sub_wait* subtitleWait,
                         RunUiHooks hooks, QObject* parent)
    : QObject(parent), lock_(lock), tips_(tips), wait_(wait), subtitleWait_(subtitleWait), hooks_(std::move(hooks)),
      sound_(new SoundPlayer(this))
{
    Timer1.setInterval(kTimer1Interval);
    connect(&Timer1, &QTimer::timeout, this, [this] { Call(hooks_.remainingTimes); });
    Timer_close.setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop, so the window is not closed
    // from inside the call that asked for it.
    Timer_close.setInterval(0);
    connect(&Timer_close, &QTimer::timeout, this, [this] { Call(hooks_.closeWindow); });
    Timer_merge.setSingleShot(true);
    Timer_merge.setInterval(500);
    connect(&Timer_merge, &QTimer::timeout, this, [this] { Call(join_); });
}

WindowRunUi::~WindowRunUi()
{
    // Override cursors belong to the application, so one left set would outlive this object.
    if (queueing_)
        QApplication::restoreOverrideCursor();
}

void WindowRunUi::ShowNotice(const std::string& text)
{
    if (tips_ != nullptr)
        tips_->Notice(text);
}

bool WindowRunUi::AskQuestion(const std::string& text)
{
    return tips_ != nullptr && tips_->Confirm(text);
}

void WindowRunUi::CloseQuestion()
{
    if (tips_ != nullptr)
        tips_->Dismiss();
}

void WindowRunUi::SetQueueing(bool on)
{
    // Qt stacks override cursors: two settings would need two restores. Ignoring an unchanged
    // state keeps them paired.
    if (on == queueing_)
        return;
    queueing_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    ShowWaitWindow(on);
}

void WindowRunUi::ShowRunning(bool running)
{
    if (running)
        sleep_.Hold("Converting videos");
    else
        sleep_.Release();
    if (hooks_.showRunning)
        hooks_.showRunning(running);
}

void WindowRunUi::SaveAndDisableControls()
{
    lock_.SaveAndDisable();
}

void WindowRunUi::RestoreControls()
{
    lock_.Restore();
}

void WindowRunUi::ShowWaitWindow(bool on)
{
    if (wait_ == nullptr)
        return;
    wait_->setVisible(on);
    // Lets the window paint before the caller goes on working; user input stays queued meanwhile.
    if (on)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowRunUi::RunSubtitleWait()
{
    if (subtitleWait_ != nullptr)
        subtitleWait_->RunModal();
}

void WindowRunUi::SetSubtitleProgress(int percent)
{
    if (subtitleWait_ != nullptr)
        subtitleWait_->SetProgress(percent);
}

void WindowRunUi::CloseSubtitleWait()
{
    if (subtitleWait_ != nullptr)
        subtitleWait_->Finish();
}

void WindowRunUi::SetProgressTimer(bool on)
{
    if (on)
        Timer1.start();
    else
        Timer1.stop();
}

void WindowRunUi::RepaintList()
{
    Call(hooks_.repaintList);
}

void WindowRunUi::PrepareForRun()
{
    Call(hooks_.prepareForRun);
}

void WindowRunUi::PlaySound(const std::string& file)
{
    sound_->Play(file);
}

void WindowRunUi::CloseMainWindowSoon()
{
    Timer_close.start();
}

void WindowRunUi::ReportFinished(const std::string& text, std::function<void()> openOutput)
{
    if (QApplication::activeWindow() == nullptr)
        notifier_.Notify("Orvanta", text, std::move(openOutput));
}

void WindowRunUi::StartMergeTimer(std::function<void()> join)
{
    // A second call within the 500 ms replaces the join and restarts the wait, so the earlier join
    // does not run.
    join_ = std::move(join);
    Timer_merge.start();
}

}  // namespace orvanta
