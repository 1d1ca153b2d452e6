/*
 * Answers a conversion run's window requests with lines on stderr, the progress view and the sleep
 * inhibitor; the subtitle wait runs the event loop inside the request until CloseSubtitleWait
 * clears the shared flag.
 */
#include "cli/terminal_run_ui.h"

#include <cstdio>

namespace orvanta::cli {

std::string NoticeLines(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone "\r" and a "\r\n" pair each give one line break: "a\r\nb\rc" becomes three lines,
        // with no empty one between them.
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TerminalRunUi::TerminalRunUi(EventLoop& loop, ProgressView& view, const TaskList& tasks)
    : loop_(loop), view_(view), tasks_(tasks)
{
}

void TerminalRunUi::ShowNotice(const std::string& text)
{
    ++notices_;
    view_.Suspend();
    std::fprintf(stderr, "%s\n", NoticeLines(text).c_str());
}

void TerminalRunUi::ShowRunning(bool running)
{
    if (running)
        sleep_.Hold("Converting videos");
    else
        sleep_.Release();
}

bool TerminalRunUi::AskQuestion(const std::string&)
{
    return true;
}

void TerminalRunUi::RunSubtitleWait()
{
    // The flag goes up before the loop runs, because a lowered flag is the loop's condition for
    // ending.
    subtitleWaitOpen_ = true;
    std::fprintf(stderr, "Extracting subtitles...\n");
    loop_.RunUntil([this] { return !subtitleWaitOpen_; }, {}, std::chrono::milliseconds(200));
}

void TerminalRunUi::SetSubtitleProgress(int) {}

void TerminalRunUi::RepaintList()
{
    view_.Draw(tasks_);
}

}  // namespace orvanta::cli
