/*
 * Turns key presses into list actions, works out which row a move key leads to and which scroll
 * position shows it, and keeps the set of selected rows. RowSelection stores task addresses rather
 * than row numbers and is handed the list whenever rows matter, so Prune has to run before the
 * address of a departed task can be used again.
 */
#include "mainwindow/task_list_keys.h"

#include <algorithm>

#include "core/task_row_layout.h"

namespace orvanta {

ListKey ListKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Up: return ListKey::Up;
    case Qt::Key_Down: return ListKey::Down;
    case Qt::Key_Home: return ListKey::Home;
    case Qt::Key_End: return ListKey::End;
    case Qt::Key_PageUp: return ListKey::PageUp;
    case Qt::Key_PageDown: return ListKey::PageDown;
    case Qt::Key_A: return control ? ListKey::SelectAll : ListKey::None;
    case Qt::Key_Delete: return ListKey::Remove;
    case Qt::Key_Space: return ListKey::Tick;
    case Qt::Key_Return:
    case Qt::Key_Enter: return control ? ListKey::None : ListKey::Preview;  // Ctrl+Return starts the run
    default: return ListKey::None;
    }
}

bool MovesCurrentRow(ListKey key)
{
    switch (key) {
    case ListKey::Up:
    case ListKey::Down:
    case ListKey::Home:
    case ListKey::End:
    case ListKey::PageUp:
    case ListKey::PageDown: return true;
    default: return false;
    }
}

// A move past either end stops there: PageDown from row 8 of 10 gives 8 + 4 = 12, clamped to 9,
// and PageUp from row 2 gives -2, clamped to 0.
int RowAfterMove(ListKey key, int current, int count)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return key == ListKey::End ? count - 1 : 0;
    int row = current;
    switch (key) {
    case ListKey::Up: row = current - 1; break;
    case ListKey::Down: row = current + 1; break;
    case ListKey::Home: row = 0; break;
    case ListKey::End: row = count - 1; break;
    case ListKey::PageUp: row = current - kRowsPerPage; break;
    case ListKey::PageDown: row = current + kRowsPerPage; break;
    default: break;
    }
    return std::clamp(row, 0, count - 1);
}

int PositionShowing(int row, int position)
{
    const int top = kListTopMargin + row * kRowHeight;  // the row's top at position 0
    // A row cut at the top lands below the margin, so row 0 gives position 0; a row cut at the
    // bottom ends flush with the visible height.
    if (top - position < 0)
        return top - kListTopMargin;
    if (top + kRowHeight - position > kListHeight)
        return top + kRowHeight - kListHeight;
    return position;
}

void RowSelection::SelectOnly(const TaskList& tasks, int row)
{
    tasks_.clear();
    anchor_ = nullptr;
    if (row < 0 || row >= tasks.Count())
        return;
    anchor_ = &tasks.At(row);
    tasks_.insert(anchor_);
}

void RowSelection::ExtendTo(const TaskList& tasks, int row)
{
    if (row < 0 || row >= tasks.Count())
        return;
    int from = -1;
    // The anchor is looked up by address, as rows above it may have come or gone since it was set.
    // It does not move, so the range can shrink again: anchor 3 extended to 5 and then to 4 leaves
    // rows 3 and 4.
    for (int i = 0; i < tasks.Count() && from < 0; ++i)
        if (&tasks.At(i) == anchor_)
            from = i;
    if (from < 0) {  // the anchor left the list
        SelectOnly(tasks, row);
        return;
    }
    tasks_.clear();
    for (int i = std::min(from, row); i <= std::max(from, row); ++i)
        tasks_.insert(&tasks.At(i));
}

void RowSelection::SelectAll(const TaskList& tasks)
{
    tasks_.clear();
    for (int i = 0; i < tasks.Count(); ++i)
        tasks_.insert(&tasks.At(i));
    // An existing anchor stays, so a later Shift move still extends from it.
    if (anchor_ == nullptr && tasks.Count() > 0)
        anchor_ = &tasks.At(0);
}

void RowSelection::Clear()
{
    tasks_.clear();
    anchor_ = nullptr;
}

void RowSelection::Prune(const TaskList& tasks)
{
    // Addresses are compared but not followed, since a stored task may already be destroyed.
    std::unordered_set<const TDVDItem*> kept;
    bool anchorKept = false;
    for (int i = 0; i < tasks.Count(); ++i) {
        const TDVDItem* task = &tasks.At(i);
        if (tasks_.count(task) != 0)
            kept.insert(task);
        anchorKept = anchorKept || task == anchor_;
    }
    if (!anchorKept)
        anchor_ = nullptr;
    tasks_ = std::move(kept);
}

bool RowSelection::Contains(const TaskList& tasks, int row) const
{
    if (row < 0 || row >= tasks.Count())
        return false;
    return tasks_.count(&tasks.At(row)) != 0;
}

std::vector<int> RowSelection::Rows(const TaskList& tasks) const
{
    std::vector<int> rows;
    for (int i = 0; i < tasks.Count(); ++i)
        if (Contains(tasks, i))
            rows.push_back(i);
    if (rows.empty() && tasks.CurrentTask >= 0 && tasks.CurrentTask < tasks.Count())
        rows.push_back(tasks.CurrentTask);
    return rows;
}

}  // namespace orvanta
