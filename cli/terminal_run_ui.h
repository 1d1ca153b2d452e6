#pragma once
// The conversion run's window requests, answered on a terminal.

#include "platform/event_loop.h"
#include "cli/progress_view.h"
#include "conversion/run_ui.h"
#include "platform/dbus/desktop_sleep_inhibitor.h"

namespace orvanta::cli {

class TerminalRunUi : public RunUi {
public:
    TerminalRunUi(EventLoop& loop, ProgressView& view, const TaskList& tasks);

    void ShowNotice(const std::string& text) override;
    // Questions are answered yes: the CLI asks only when the user pressed
    // Ctrl+C ("Cancel conversion?"), and never asks about the output folder.
    bool AskQuestion(const std::string& text) override;
    void SetQueueing(bool) override {}
    // The machine does not sleep while the run converts.
    void ShowRunning(bool running) override;
    void SaveAndDisableControls() override {}
    void RestoreControls() override {}
    void ShowWaitWindow(bool) override {}
    void RunSubtitleWait() override;
    void SetSubtitleProgress(int percent) override;
    void CloseSubtitleWait() override { subtitleWaitOpen_ = false; }
    void SetProgressTimer(bool on) override { timerOn_ = on; }
    void RepaintList() override;
    void PrepareForRun() override {}
    void PlaySound(const std::string&) override {}
    void CloseMainWindowSoon() override {}

    bool ProgressTimerOn() const { return timerOn_; }
    int NoticeCount() const { return notices_; }

private:
    EventLoop& loop_;
    ProgressView& view_;
    const TaskList& tasks_;
    DesktopSleepInhibitor sleep_;
    bool subtitleWaitOpen_ = false;
    bool timerOn_ = false;
    int notices_ = 0;
};

// A notice as lines: the system's texts break lines with "\r".
std::string NoticeLines(const std::string& text);

}  // namespace orvanta::cli
