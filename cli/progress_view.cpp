/*
 * Keeps a block of progress rows at the bottom of a terminal by erasing the lines drawn last and
 * printing them afresh. Each Draw reads the current task state through the list indexes given to
 * SetRows. The calls share drawnLines_, the number of live lines right above the cursor, so other
 * terminal output needs a Suspend first.
 */
#include "cli/progress_view.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace orvanta::cli {

namespace {
constexpr int kBarWidth = 24;
}

ProgressView::ProgressView(bool terminal, bool shown) : terminal_(terminal), shown_(shown) {}

void ProgressView::SetRows(std::vector<int> listIndexes)
{
    rows_.clear();
    for (int index : listIndexes)
        rows_.push_back(Row{index, false, false, {}});
}

void ProgressView::RowEnded(int listIndex)
{
    for (Row& row : rows_)
        if (row.listIndex == listIndex)
            row.ended = true;
}

std::string ProgressView::RowText(const TDVDItem& task, const std::string& name)
{
    // The clamp keeps both bar lengths from going negative, which the size_t casts would turn into
    // huge counts. At 42 percent, 42 * 24 / 100 gives 10 '#' and leaves 14 '-'.
    const int percent = std::clamp(task.ProgressPercent, 0, 100);
    const int filled = percent * kBarWidth / 100;
    char head[16];
    std::snprintf(head, sizeof head, "%4d%% [", percent);
    std::string line = head;
    line += std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kBarWidth - filled), '-');
    line += "] " + name;
    const std::string status = task.Converted ? "Done" : task.ProgressText;
    if (!status.empty())
        line += "  " + status;
    return line;
}

void ProgressView::Draw(const TaskList& tasks)
{
    if (!shown_)
        return;
    // Moves up over the live rows and clears to the end of the screen. The count must be above 0,
    // because terminals take a move of 0 as 1.
    if (terminal_ && drawnLines_ > 0)
        std::fprintf(stderr, "\x1b[%dA\r\x1b[J", drawnLines_);
    drawnLines_ = 0;
    // Rows that ended are printed first, once: they scroll away above the
    // rows still converting.
    for (const bool endedPass : {true, false}) {
        for (Row& row : rows_) {
            if (row.retired || row.ended != endedPass || row.listIndex < 0 || row.listIndex >= tasks.Count())
                continue;
            const TDVDItem& t = tasks[row.listIndex];
            const std::string line = RowText(t, std::filesystem::path(t.SourceFile).filename().string());
            if (terminal_ || line != row.lastLine)
                std::fprintf(stderr, "%s\n", line.c_str());
            row.lastLine = line;
            // An ended row is not counted in drawnLines_, so the next redraw leaves it standing.
            if (row.ended)
                row.retired = true;
            else if (terminal_)
                ++drawnLines_;
        }
    }
    std::fflush(stderr);
}

void ProgressView::Suspend()
{
    if (shown_ && terminal_ && drawnLines_ > 0) {
        std::fprintf(stderr, "\x1b[%dA\r\x1b[J", drawnLines_);
        std::fflush(stderr);
    }
    // Without this reset the next Draw would move up over lines printed since.
    drawnLines_ = 0;
}

void ProgressView::Finish()
{
    drawnLines_ = 0;
}

}  // namespace orvanta::cli
