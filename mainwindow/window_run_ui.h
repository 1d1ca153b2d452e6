#pragma once
// The conversion run's user interface in the main window: the message box,
// the wait windows, the controls locked while converting, Timer1 for the
// remaining times and Timer_close for the completion actions that end the
// program. What only the window's surface knows (its buttons, the list, the
// profile menu) comes in as callbacks.

#include <QObject>
#include <QTimer>

#include <functional>

#include "conversion/run_ui.h"
#include "platform/dbus/desktop_notifier.h"
#include "platform/dbus/desktop_sleep_inhibitor.h"

namespace orvanta {

class ControlLock;
class MessageBox;
class SoundPlayer;
class TForm_sub_wait;
class TForm_wait;

struct RunUiHooks {
    std::function<void(bool running)> showRunning;
    std::function<void()> repaintList;
    std::function<void()> prepareForRun;
    std::function<void()> remainingTimes;  // Timer1's tick
    std::function<void()> closeWindow;     // Timer_close's tick
};

class WindowRunUi : public QObject, public RunUi {
    Q_OBJECT

public:
    static constexpr int kTimer1Interval = 1000;

    // Any window pointer may be null (tests without them).
    WindowRunUi(ControlLock& lock, MessageBox* tips, TForm_wait* wait, TForm_sub_wait* subtitleWait,
                RunUiHooks hooks, QObject* parent = nullptr);
    ~WindowRunUi() override;

    void ShowNotice(const std::string& text) override;
    bool AskQuestion(const std::string& text) override;
    void CloseQuestion() override;
    void SetQueueing(bool on) override;
    void ShowRunning(bool running) override;
    void SaveAndDisableControls() override;
    void RestoreControls() override;
    void ShowWaitWindow(bool on) override;
    void RunSubtitleWait() override;
    void SetSubtitleProgress(int percent) override;
    void CloseSubtitleWait() override;
    void SetProgressTimer(bool on) override;
    void RepaintList() override;
    void PrepareForRun() override;
    void PlaySound(const std::string& file) override;
    void CloseMainWindowSoon() override;
    void StartMergeTimer(std::function<void()> join) override;
    // A desktop notification when no window of the program is active.
    void ReportFinished(const std::string& text, std::function<void()> openOutput) override;

    QTimer Timer1;
    QTimer Timer_close;
    // Half a second after the parts of a merge have ended: their join.
    QTimer Timer_merge;

private:
    // The machine does not sleep while a batch or a merge converts.
    DesktopSleepInhibitor sleep_;
    DesktopNotifier notifier_;
    ControlLock& lock_;
    MessageBox* tips_;
    TForm_wait* wait_;
    TForm_sub_wait* subtitleWait_;
    RunUiHooks hooks_;
    SoundPlayer* sound_ = nullptr;
    bool queueing_ = false;
    std::function<void()> join_;
};

}  // namespace orvanta
