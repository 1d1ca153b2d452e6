#pragma once
// The task list under the keyboard, as users of a desktop list expect it:
// the arrows, Home, End and the page keys move the current row (Shift
// extends the selection from where it started), Ctrl+A selects every row,
// Delete removes the selected rows, Space ticks or unticks them and Enter
// previews the current row. This is the logic; the list view applies it.

#include <Qt>

#include <unordered_set>
#include <vector>

#include "core/task_record.h"

namespace orvanta {

enum class ListKey { None, Up, Down, Home, End, PageUp, PageDown, SelectAll, Remove, Tick, Preview };

// The action of a key with its modifiers (Shift only matters for moves).
ListKey ListKeyOf(int key, Qt::KeyboardModifiers modifiers);
bool MovesCurrentRow(ListKey key);

// Rows a page key moves: the rows that fit whole in the visible height.
constexpr int kRowsPerPage = 4;

// The row a move key leads to from current in a list of count rows (no
// current row: the first row, or the last for End); -1 for an empty list.
int RowAfterMove(ListKey key, int current, int count);

// The scroll position that shows row whole, changing position as little
// as possible.
int PositionShowing(int row, int position);

// The selected rows of the list: kept by task, so that rows added or
// removed elsewhere do not move the selection onto other tasks. The
// current row counts as selected when nothing else is.
class RowSelection {
public:
    // Only this row (a click, a move without Shift); it becomes the anchor.
    void SelectOnly(const TaskList& tasks, int row);
    // The rows from the anchor to row (a move with Shift).
    void ExtendTo(const TaskList& tasks, int row);
    void SelectAll(const TaskList& tasks);
    void Clear();
    // Forgets the tasks that left the list (before their records can be
    // reused by new ones).
    void Prune(const TaskList& tasks);
    bool Contains(const TaskList& tasks, int row) const;
    // The selected rows, top to bottom: the current row alone when the
    // selection holds no task of the list.
    std::vector<int> Rows(const TaskList& tasks) const;

private:
    std::unordered_set<const TDVDItem*> tasks_;
    const TDVDItem* anchor_ = nullptr;
};

}  // namespace orvanta
