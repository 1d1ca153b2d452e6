/*
 * Keeps the ordered task list and converts between microseconds and clock text. The list owns its
 * records, while CurrentTask is a plain index and ActiveTask a raw pointer to one of them. Each
 * method that removes rows therefore resets ActiveTask when its record leaves the list and brings
 * CurrentTask back into range.
 */
#include "core/task_record.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/number_text.h"

namespace orvanta {

TaskPtr NewTask()
{
    return std::make_unique<TDVDItem>();
}

void ResetProgress(TDVDItem& task)
{
    task.ProgressPercent = 0;
    task.ProgressTime = 0;
    task.ProgressTotal = 0;
    task.ElapsedTime = 0;
    task.ProgressText.clear();
}

void DisposeTask(TaskPtr task)
{
    // Everything a task owns is held by value or unique_ptr, merge parts
    // included, so releasing the record releases all of it.
    task.reset();
}

int TaskList::Add(TaskPtr task)
{
    // Growing the vector moves only the owning pointers, not the records, so ActiveTask stays
    // valid.
    items_.push_back(std::move(task));
    return Count() - 1;
}

int TaskList::IndexOfSource(const std::string& path) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->SourceFile == path)
            return i;
    return -1;
}

bool TaskList::RemoveCurrent(TaskRemovalHooks* hooks)
{
    if (CurrentTask < 0 || CurrentTask >= Count())
        return false;
    TDVDItem& task = At(CurrentTask);
    // The hooks run while the record is still alive and in the list, since they receive the task
    // or its fields.
    if (hooks) {
        if (task.Downloading)
            hooks->StopDownload(task);
        if (task.MergeFlag)
            hooks->ForgetMergeGroup(task.MergePartIndex);
        else
            hooks->ForgetMergeSource(task.SourceFile);
    }
    if (ActiveTask == &task)
        ActiveTask = nullptr;
    // Leaves a null slot behind, which the erase on the next line must remove before the list is
    // read again.
    DisposeTask(std::move(items_[static_cast<size_t>(CurrentTask)]));
    items_.erase(items_.begin() + CurrentTask);
    clampCurrent();
    return true;
}

void TaskList::Clear()
{
    items_.clear();
    CurrentTask = -1;
    ActiveTask = nullptr;
}

TaskPtr TaskList::Take(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    TaskPtr task = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    if (ActiveTask == task.get())
        ActiveTask = nullptr;
    clampCurrent();
    return task;
}

int TaskList::RemoveTasksBySource(const std::string& path, bool conversionRunning)
{
    if (conversionRunning)
        return 0;
    int removed = 0;
    // Walks backwards so that an erase shifts only rows already visited.
    for (int i = Count() - 1; i >= 0; --i) {
        if (items_[static_cast<size_t>(i)]->SourceFile != path)
            continue;
        if (ActiveTask == items_[static_cast<size_t>(i)].get())
            ActiveTask = nullptr;
        items_.erase(items_.begin() + i);
        ++removed;
    }
    clampCurrent();
    return removed;
}

// Removing the last of three rows moves the selection from 2 to 1; emptying the list gives -1, the
// mark for no selection.
void TaskList::clampCurrent()
{
    if (CurrentTask >= Count())
        CurrentTask = Count() - 1;
}

std::string FormatClock(int64_t t)
{
    // Fractions of a second are cut, not rounded: 3725900000 gives "01:02:05".
    const int64_t seconds = t / 1000000;
    char text[32];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 60 / 60),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return text;
}

int64_t ParseClock(const std::string& text)
{
    // Eight characters is the least that "hh:mm:ss" takes, so "1:02:03" is refused. "01:02:03.5"
    // gives 3723500000.
    if (text.size() <= 7)
        return -1;
    std::string_view rest(text);
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t colon = rest.find(':');
        const std::string_view part = i < 2 ? rest.substr(0, colon) : rest;
        if ((i < 2 && colon == std::string_view::npos) || !ReadDecimalNumber(part, parts[i]))
            return -1;
        if (i < 2)
            rest.remove_prefix(colon + 1);
    }
    return std::llround(parts[0] * 3600 * 1000000) + std::llround(parts[1] * 60 * 1000000) +
           std::llround(parts[2] * 1000000);
}

std::string DecimalText(double x)
{
    return DecimalNumberText(x);
}

}  // namespace orvanta
