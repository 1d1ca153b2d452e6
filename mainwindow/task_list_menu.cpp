/*
 * Builds a menu with one action for each RowMenuItem value, in the order of the values, and
 * reports a choice as that value through itemChosen. The actions are stored under the same values,
 * so showing, hiding and enabling them need no search.
 */
#include "mainwindow/task_list_menu.h"

#include <QAction>
#include <QIcon>

namespace orvanta {

namespace {

// Null marks a separator for the constructor. An item added without a case here would appear as a
// dividing line and never emit itemChosen.
const char* IconFile(RowMenuItem item)
{
    switch (item) {
    case RowMenuItem::Preview:
        return "icon_preview.png";
    case RowMenuItem::Remove:
        return "icon_remove.png";
    case RowMenuItem::Clear:
        return "icon_clear.png";
    case RowMenuItem::Edit:
        return "icon_edit.png";
    case RowMenuItem::OpenFileLocation:
        return "icon_folder.png";
    case RowMenuItem::SourceInfo:
        return "icon_info.png";
    case RowMenuItem::CopyUrl:
        return "icon_copy.png";
    case RowMenuItem::GoToSourcePage:
        return "icon_web.png";
    default:
        return nullptr;
    }
}

}  // namespace

TaskListMenu::TaskListMenu(const std::string& skinsFolder, QWidget* parent) : QMenu(parent)
{
    for (int i = 0; i < kRowMenuItemCount; ++i) {
        const auto item = static_cast<RowMenuItem>(i);
        const char* icon = IconFile(item);
        QAction* action = icon == nullptr ? addSeparator() : addAction(QString::fromStdString(RowMenuCaption(item)));
        if (icon != nullptr) {
            action->setIcon(QIcon(QString::fromStdString(skinsFolder + icon)));
            connect(action, &QAction::triggered, this, [this, item] { emit itemChosen(item); });
        }
        // Separators are stored as well, so ApplyVisibility can pass over every slot without a
        // null test and hide a divider like an item.
        actions_[static_cast<size_t>(i)] = action;
    }
}

void TaskListMenu::ApplyVisibility(bool converting, bool currentDownloading)
{
    for (int i = 0; i < kRowMenuItemCount; ++i)
        actions_[static_cast<size_t>(i)]->setVisible(
            RowMenuItemVisible(static_cast<RowMenuItem>(i), converting, currentDownloading));
}

void TaskListMenu::SetClearEnabled(bool enabled)
{
    Action(RowMenuItem::Clear)->setEnabled(enabled);
}

}  // namespace orvanta
