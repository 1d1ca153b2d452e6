#pragma once
// The task list of the main window: a paint box of owner-drawn rows with
// its scroll bar, the audio/subtitle drop-down list and the row menu. It
// holds no task data: every paint reads the tasks. What needs other windows
// (editors, preview, removal with the window's hooks, the subtitle dialog)
// is asked of the main window through signals. Under the keyboard it acts
// as a desktop list (see task_list_keys.h): the selected rows show the
// current row's background, and the focus frame surrounds the list while
// the keyboard is used on it.

#include <QImage>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/task_record.h"
#include "core/task_row_layout.h"
#include "mainwindow/task_list_keys.h"
#include "mainwindow/task_row_painter.h"
#include "widgets/paint_box.h"

namespace orvanta {

class Shell;
class TGlintScrollBar;
class TaskListMenu;
class TrackDropdown;

class TaskListView : public TMYPaintBox {
    Q_OBJECT

public:
    // Pictures come from the program folder's skins/. Without a scroll bar
    // the view makes one beside itself in parent (at 734,115 when placed at
    // 1,115); the drop-down list also lives in parent.
    explicit TaskListView(QWidget* parent = nullptr, TGlintScrollBar* scrollBar = nullptr);
    ~TaskListView() override;

    void setTasks(TaskList* tasks);
    void setConverting(bool converting);
    bool Converting() const { return converting_; }
    // The hooks asked to stop download threads when the list is cleared.
    void setRemovalHooks(TaskRemovalHooks* hooks) { hooks_ = hooks; }
    // The desktop for "Open File Location" and "Go to Source Page".
    void setShell(Shell* shell) { shell_ = shell; }
    // The row menu's "Clear" follows the clear button.
    void setClearEnabled(bool enabled);
    // The stream titles of a task's source, for its track labels (null:
    // none known).
    void setTrackTitles(std::function<const StreamTitles*(const TDVDItem&)> titles) { titles_ = std::move(titles); }

    // Composes the visible rows off-screen and shows them in one copy.
    void PaintList();
    // The main window's wheel hook: hides the drop-down list and scrolls
    // by 30 when the list is taller than its visible height.
    void WheelScroll(int delta);
    // Moves the scroll position by pixels (negative: up), within its range.
    void ScrollBy(int pixels);
    // One step of the 50 ms close/preview fade.
    void FadeTick();
    // The clear button: disposes every task (download threads are asked to
    // stop first) and empties the list.
    void Clear();
    void HideDropdown();

    // A drop-down entry clicked, a row menu item chosen.
    void DropdownChosen(int index);
    void RowMenuChosen(RowMenuItem item);
    // A key of task_list_keys.h on the list; false when it means nothing here.
    bool KeyAction(ListKey key, bool extend);
    // The selected rows, top to bottom (the current row when no other).
    std::vector<int> SelectedRows() const;

    // State, for the main window and tests.
    TGlintScrollBar* ScrollBar() const { return scrollBar_; }
    TrackDropdown* Dropdown() const { return dropdown_; }
    TaskListMenu* RowMenu() const { return menu_; }
    const HoverFade& Fade() const { return fade_; }
    bool FadeTimerActive() const { return fadeTimer_.isActive(); }
    int IconRow() const { return iconRow_; }
    const IconStates& Icons() const { return icons_; }
    const QString& Hint() const { return hint_; }
    const QImage& Surface() const { return surface_; }

signals:
    void currentRowChanged(int row);
    void checkToggled(int row, bool checked);
    // The close icon or the menu's "Remove": the main window removes the
    // current task with its hooks and repaints.
    void removeRequested(int row);
    // The thumbnail or the menu's "Preview": prepare an embedded subtitle
    // when needed, stop the player, open the preview window.
    void previewRequested(int row);
    // Editor windows for the current task, shown modally; the view resets
    // the icon when the slot returns.
    void trimRequested(int row);
    void cropRequested(int row);
    void effectsRequested(int row);
    void sourceInfoRequested(int row);
    // "Add subtitle" chosen: the open dialog and the loading; cancelling or
    // failing sets SubtitleIndex back to 0, a loaded file SubtitleCursor to 0.
    void addSubtitleRequested(int row);
    // Before the tasks are disposed (stop the player) and after (logo back,
    // clear and start buttons disabled, merge lists and settings emptied).
    void aboutToClear();
    void listCleared();
    // PaintList composed the rows again: whatever changed a task before
    // has happened (the saved task list follows it).
    void painted();

protected:
    void PaintContents(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Position() const;
    int Count() const { return tasks_ == nullptr ? 0 : tasks_->Count(); }
    void ApplyScrollRange();
    void ComposeSurface();
    void MouseMoveAt(QPoint at);
    void MouseDownAt(QPoint at, Qt::MouseButton button);
    void MouseUpAt(QPoint at, QPoint global, Qt::MouseButton button);
    void OpenEditor(int icon);
    void ShowDropdown(int row, bool audio);
    void ShowTip(const QString& tip);
    const StreamTitles* TitlesOf(const TDVDItem& task) const { return titles_ ? titles_(task) : nullptr; }
    void OpenFileLocation(const TDVDItem& task);
    void MoveCurrentTo(int row, bool extend);
    void RemoveSelected();
    void TickSelected();
    void SetCurrentRow(int row);
    bool Selected(int row) const;

    RowPictures pictures_;
    TaskRowPainter painter_;
    TaskList* tasks_ = nullptr;
    TaskRemovalHooks* hooks_ = nullptr;
    Shell* shell_ = nullptr;
    TGlintScrollBar* scrollBar_ = nullptr;
    TrackDropdown* dropdown_ = nullptr;
    TaskListMenu* menu_ = nullptr;
    bool converting_ = false;
    bool clearEnabled_ = true;
    bool applyingRange_ = false;

    HoverFade fade_;
    QTimer fadeTimer_;
    int iconRow_ = -1;
    IconStates icons_{};
    QString hint_;
    RowSelection selection_;
    std::function<const StreamTitles*(const TDVDItem&)> titles_;
    bool keyboardFocus_ = false;  // the focus frame shows

    QImage surface_;  // the list as last composed, copied to the screen
    QImage row_;      // one row at a time
};

}  // namespace orvanta
