#pragma once
// The row menu of the task list: its items with their icons, shown or
// hidden by the rules of core/task_row_layout for the current task.

#include <QMenu>

#include <array>
#include <string>

#include "core/task_row_layout.h"

class QAction;

namespace orvanta {

class TaskListMenu : public QMenu {
    Q_OBJECT

public:
    // Icons are read from skinsFolder (ending in "/").
    explicit TaskListMenu(const std::string& skinsFolder, QWidget* parent = nullptr);

    // Shows exactly the items the rules allow.
    void ApplyVisibility(bool converting, bool currentDownloading);
    // "Clear" follows the clear button.
    void SetClearEnabled(bool enabled);

    QAction* Action(RowMenuItem item) const { return actions_[static_cast<size_t>(item)]; }

signals:
    void itemChosen(orvanta::RowMenuItem item);

private:
    std::array<QAction*, kRowMenuItemCount> actions_{};
};

}  // namespace orvanta
