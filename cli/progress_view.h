#pragma once
// Progress bars of the queued tasks on stderr: redrawn in place on a
// terminal, one line per change otherwise.

#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta::cli {

class ProgressView {
public:
    explicit ProgressView(bool terminal);

    // The tasks to show, by list index.
    void SetRows(std::vector<int> listIndexes);
    void Draw(const TaskList& tasks);
    // Leaves the last drawing on screen and moves below it.
    void Finish();

    // One row: "  42% [########------------] name  Remaining time: 00:00:05".
    static std::string RowText(const TDVDItem& task, const std::string& name);

private:
    bool terminal_;
    std::vector<int> rows_;
    std::vector<std::string> lastLines_;
    int drawnLines_ = 0;
};

}  // namespace orvanta::cli
