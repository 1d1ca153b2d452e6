#pragma once
// What the conversion run asks of the windows around it. The main window
// implements it with its controls; the CLI with stderr; tests with a script.

#include <functional>
#include <string>

namespace orvanta {

class RunUi {
public:
    virtual ~RunUi() = default;

    virtual void ShowNotice(const std::string& text) = 0;
    // True when the user confirmed.
    virtual bool AskQuestion(const std::string& text) = 0;
    // Closes a question that is still open, as declined.
    virtual void CloseQuestion() {}

    // Hourglass cursor and the "Analyzing..." window while tasks are queued.
    virtual void SetQueueing(bool on) = 0;
    // The start button shown (idle) or the cancel button (running).
    virtual void ShowRunning(bool running) = 0;
    // Every editing control of the main window disabled, their states kept.
    virtual void SaveAndDisableControls() = 0;
    virtual void RestoreControls() = 0;
    virtual void ShowWaitWindow(bool on) = 0;
    // The modal subtitle wait window: runs until CloseSubtitleWait.
    virtual void RunSubtitleWait() = 0;
    virtual void SetSubtitleProgress(int percent) = 0;
    virtual void CloseSubtitleWait() = 0;
    // The once-a-second timer that updates the remaining times.
    virtual void SetProgressTimer(bool on) = 0;
    virtual void RepaintList() = 0;
    // Stops the preview player and hides the profile menu before a run.
    virtual void PrepareForRun() = 0;
    // Plays the completion sound without waiting.
    virtual void PlaySound(const std::string& file) = 0;
    // Closes the main window on the next timer tick (the program ends).
    virtual void CloseMainWindowSoon() = 0;
    // The run's parts have ended and their join waits: the window calls
    // join from its Timer_merge once the end event has unwound; without a
    // timer it is called at once.
    virtual void StartMergeTimer(std::function<void()> join) { join(); }
    // A batch or a merge has ended with text ("2 tasks has been finished.");
    // openOutput shows what it wrote. The window notifies the desktop when
    // the user is in another program.
    virtual void ReportFinished(const std::string& text, std::function<void()> openOutput)
    {
        (void)text;
        (void)openOutput;
    }
};

}  // namespace orvanta
