#pragma once
// Progress bars of the queued tasks on stderr: redrawn in place on a
// terminal, one line per change otherwise. A row that has ended is printed
// once more, with its last state, and then never again.

#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta::cli {

class ProgressView {
public:
    // shown false: nothing is drawn at all (the JSON events speak instead).
    explicit ProgressView(bool terminal, bool shown = true);

    // The tasks to show, by list index.
    void SetRows(std::vector<int> listIndexes);
    // The task at listIndex has ended: its next line is its last.
    void RowEnded(int listIndex);
    void Draw(const TaskList& tasks);
    // Takes the live rows off the terminal so that other lines can be
    // printed; the next Draw puts them back below those lines.
    void Suspend();
    // Leaves the last drawing on screen and moves below it.
    void Finish();

    // One row: "  42% [########------------] name  Remaining time: 00:00:05".
    static std::string RowText(const TDVDItem& task, const std::string& name);

private:
    struct Row {
        int listIndex = -1;
        bool ended = false;
        bool retired = false;  // its last line is printed
        std::string lastLine;
    };
    bool terminal_;
    bool shown_;
    std::vector<Row> rows_;
    int drawnLines_ = 0;
};

}  // namespace orvanta::cli
