#include "cli/progress_view.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace orvanta::cli {

namespace {
constexpr int kBarWidth = 24;
}

ProgressView::ProgressView(bool terminal) : terminal_(terminal) {}

void ProgressView::SetRows(std::vector<int> listIndexes)
{
    rows_ = std::move(listIndexes);
    lastLines_.assign(rows_.size(), std::string());
}

std::string ProgressView::RowText(const TDVDItem& task, const std::string& name)
{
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
    std::vector<std::string> lines;
    for (int index : rows_) {
        if (index < 0 || index >= tasks.Count())
            continue;
        const TDVDItem& t = tasks[index];
        lines.push_back(RowText(t, std::filesystem::path(t.SourceFile).filename().string()));
    }
    if (terminal_) {
        if (drawnLines_ > 0)
            std::fprintf(stderr, "\x1b[%dA", drawnLines_);
        for (const auto& l : lines)
            std::fprintf(stderr, "\r\x1b[2K%s\n", l.c_str());
        drawnLines_ = static_cast<int>(lines.size());
    } else {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i < lastLines_.size() && lines[i] == lastLines_[i])
                continue;
            std::fprintf(stderr, "%s\n", lines[i].c_str());
        }
    }
    lastLines_ = std::move(lines);
    std::fflush(stderr);
}

void ProgressView::Finish()
{
    drawnLines_ = 0;
}

}  // namespace orvanta::cli
