#pragma once
// A RunUi for tests that drive a whole run: notices are kept, questions are
// declined, and the subtitle wait window is modal (it runs the loop) until
// the run closes it, as the window's is.

#include <string>
#include <vector>

#include "conversion/run_ui.h"
#include "platform/event_loop.h"

namespace orvanta::test {

class QuietRunUi : public RunUi {
public:
    explicit QuietRunUi(EventLoop& loop) : loop_(loop) {}
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    bool AskQuestion(const std::string&) override { return false; }
    void SetQueueing(bool) override {}
    void ShowRunning(bool) override {}
    void SaveAndDisableControls() override {}
    void RestoreControls() override {}
    void ShowWaitWindow(bool) override {}
    void RunSubtitleWait() override
    {
        waitShown = waiting = true;
        loop_.RunUntil([this] { return !waiting; }, {}, std::chrono::milliseconds(20));
    }
    void SetSubtitleProgress(int) override {}
    void CloseSubtitleWait() override { waiting = false; }
    void SetProgressTimer(bool) override {}
    void RepaintList() override {}
    void PrepareForRun() override {}
    void PlaySound(const std::string&) override {}
    void CloseMainWindowSoon() override {}

    std::vector<std::string> notices;
    bool waiting = false, waitShown = false;

private:
    EventLoop& loop_;
};

}  // namespace orvanta::test
