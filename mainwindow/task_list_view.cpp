/*
 * Draws the task list and turns mouse, keyboard and menu input into changes of the tasks or
 * signals to the main window. Input handlers update the view's state and then call PaintList,
 * which sets the scroll range, composes the visible rows into surface_ and schedules the copy to
 * the screen. Hover fades take the same path through a timer. A slot may remove tasks while a
 * signal is handled, so references to a task must not be used after a removal request.
 */
#include "mainwindow/task_list_view.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "mainwindow/task_list_menu.h"
#include "mainwindow/track_dropdown.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"
#include "widgets/focus_frame.h"
#include "widgets/glint_scroll_bar.h"

namespace orvanta {

namespace {

std::string SkinsFolder()
{
    return ProgramFolder() + "skins/";
}

// The bar is placed in the parent's coordinates with the list's own top and height, so that the
// two stand side by side.
TGlintScrollBar* MakeScrollBar(QWidget* parent)
{
    auto* bar = new TGlintScrollBar(parent);
    const std::string folder = SkinsFolder();
    auto picture = [&](const char* name) { return QImage(QString::fromStdString(folder + name)); };
    bar->setPicture_Button1(picture("scroll_up.png"));
    bar->setPicture_Button2(picture("scroll_down.png"));
    bar->setPicture_Space(picture("scroll_track.png"));
    bar->setPicture_Bar(picture("scroll_thumb.png"));
    bar->setBH1(kScrollBarWidth);
    bar->setBSPACH(kListHeight - 2 * kScrollBarWidth);
    bar->setGeometry(kScrollBarLeft, kListTop, kScrollBarWidth, kListHeight);
    return bar;
}

// Indexed by the edit icon's number as EditIconOf returns it, so the order here must follow that
// numbering.
constexpr const char* kHints[kEditIconCount] = {"Clip", "Crop", "Effect"};

}  // namespace

TaskListView::TaskListView(QWidget* parent, TGlintScrollBar* scrollBar)
    : TMYPaintBox(parent),
      pictures_(RowPictures::Load(SkinsFolder())),
      painter_(pictures_),
      surface_(kListWidth, kListHeight, QImage::Format_RGB32),
      row_(kRowWidth, kRowHeight, QImage::Format_RGB32)
{
    setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The scroll bar and the drop-down lie outside the view's own rectangle and would be clipped
    // as its children, so they go into the parent when there is one.
    QWidget* host = parent != nullptr ? parent : this;
    scrollBar_ = scrollBar != nullptr ? scrollBar : MakeScrollBar(host);
    connect(scrollBar_, &TGlintScrollBar::changed, this, [this] { PaintList(); });
    dropdown_ = new TrackDropdown(host);
    connect(dropdown_, &TrackDropdown::chosen, this, &TaskListView::DropdownChosen);
    menu_ = new TaskListMenu(SkinsFolder(), this);
    connect(menu_, &TaskListMenu::itemChosen, this, &TaskListView::RowMenuChosen);
    fadeTimer_.setInterval(HoverFade::kIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &TaskListView::FadeTick);
    // A new QImage holds undefined pixels, so the background is composed before a first paint can
    // copy it. Calling the two steps directly leaves out the painted() signal, which PaintList
    // would emit.
    ApplyScrollRange();
    ComposeSurface();
}

TaskListView::~TaskListView() = default;

// The list stays the caller's and must outlive its use here. Null is allowed: Count() is then 0
// and the background alone is drawn.
void TaskListView::setTasks(TaskList* tasks)
{
    tasks_ = tasks;
    PaintList();
}

void TaskListView::setConverting(bool converting)
{
    converting_ = converting;
    PaintList();
}

// Kept here as well as in the menu, because RowMenuChosen checks the flag itself before it clears
// anything.
void TaskListView::setClearEnabled(bool enabled)
{
    clearEnabled_ = enabled;
    menu_->SetClearEnabled(enabled);
}

int TaskListView::Position() const
{
    return scrollBar_->Position();
}

void TaskListView::ApplyScrollRange()
{
    // The bar refuses a visible height above its maximum and a maximum
    // below its visible height, so the maximum goes first; its changed()
    // signal must not start a nested paint meanwhile.
    const ScrollRange range = ScrollRangeFor(Count());
    applyingRange_ = true;
    scrollBar_->setMaxHeight(range.MaxHeight);
    scrollBar_->setShowHeight(range.ShowHeight);
    applyingRange_ = false;
}

// The range is set before composing, so that the rows are drawn at the position the bar holds
// afterwards. While ApplyScrollRange changes the bar, its changed() signal leads back here and is
// dropped by the flag; without that the calls would nest.
void TaskListView::PaintList()
{
    if (applyingRange_)
        return;
    ApplyScrollRange();
    ComposeSurface();
    update();
    emit painted();
}

void TaskListView::ComposeSurface()
{
    QPainter surface(&surface_);
    // The background replaces the old pixels outright, which wipes the previous picture; rows and
    // icons are then blended over it.
    surface.setCompositionMode(QPainter::CompositionMode_Source);
    surface.drawImage(0, 0, pictures_.ListBackground);
    surface.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Every change of the list repaints: tasks that left it leave the
    // selection before a new task can take their place in memory.
    if (tasks_ != nullptr)
        selection_.Prune(*tasks_);
    const int n = Count();
    if (n == 0)
        return;  // the empty-list logo covers the area
    const int position = Position();
    // Rows outside the visible part are not composed, so the cost of a repaint does not grow with
    // the length of the list.
    const VisibleRows rows = VisibleRowsFor(position, n);
    for (int i = 0; i < rows.Count; ++i) {
        const int r = rows.First + i;
        const int y = rows.FirstTop + i * kRowHeight;
        const TDVDItem& task = tasks_->At(r);
        // Selected rows share the look of the current row. The icon states are one set for the
        // whole list, so the row must also match iconRow_ to count as the one under the mouse.
        const RowLook look{r == tasks_->CurrentTask || Selected(r), converting_, r == iconRow_, icons_,
                           TitlesOf(task)};
        painter_.Compose(row_, task, look);
        surface.drawImage(kRowLeft, y, row_);
        if (RowPreviewable(task)) {
            // Fade levels run on a scale of 255: a level of 51 draws the icon at 51 / 255 = 0.2
            // opacity. The opacity goes back to 1.0 after the icons, or the next row would be
            // drawn faded.
            surface.setOpacity(fade_.PlayLevel(r) / 255.0);
            surface.drawImage(14, y + 2, pictures_.Play);
        }
        surface.setOpacity(fade_.CloseLevel(r) / 255.0);
        surface.drawImage(706, y + 3, pictures_.Close);
        surface.setOpacity(1.0);
    }
}

// Copies the finished surface and reads no task, so an expose event needs no new composition. The
// focus frame is drawn on top and not into surface_, which lets focus changes call update() alone.
void TaskListView::PaintContents(QPainter& painter)
{
    painter.drawImage(0, 0, surface_);
    if (hasFocus() && keyboardFocus_)
        PaintFocusFrame(painter, rect());
}

// WheelPosition is asked from 0, so its result serves as the step that ScrollBy adds to the real
// position.
void TaskListView::WheelScroll(int delta)
{
    ScrollBy(WheelPosition(0, delta));
}

void TaskListView::ScrollBy(int pixels)
{
    // Hidden even when the list cannot scroll. An open drop-down is placed beside its row and
    // would not follow it.
    HideDropdown();
    if (scrollBar_->MaxHeight() <= scrollBar_->ShowHeight())
        return;
    // The bar repaints the list through its changed() signal.
    scrollBar_->setPosition(Position() + pixels);
}

void TaskListView::FadeTick()
{
    // The timer stops when the fade has nothing left to do, but the repaint still follows, so that
    // the final level reaches the screen.
    if (!fade_.Tick())
        fadeTimer_.stop();
    PaintList();
}

void TaskListView::HideDropdown()
{
    dropdown_->hide();
}

// The order matters to the listeners: aboutToClear() comes while the tasks still exist, downloads
// are told to stop before their records go, and listCleared() comes once the list is empty and
// repainted. Without hooks the downloads are not asked to stop.
void TaskListView::Clear()
{
    emit aboutToClear();
    if (tasks_ != nullptr) {
        for (int i = 0; i < tasks_->Count(); ++i)
            if (tasks_->At(i).Downloading && hooks_ != nullptr)
                hooks_->StopDownload(tasks_->At(i));
        tasks_->Clear();
        tasks_->CurrentTask = -1;
    }
    selection_.Clear();
    setClearEnabled(false);
    HideDropdown();
    // No row may keep lit icons, or a task added later at that number would show them.
    iconRow_ = -1;
    PaintList();
    emit listCleared();
}

// --- mouse ---------------------------------------------------------------

void TaskListView::mouseMoveEvent(QMouseEvent* event)
{
    MouseMoveAt(event->position().toPoint());
}

void TaskListView::mousePressEvent(QMouseEvent* event)
{
    MouseDownAt(event->position().toPoint(), event->button());
}

void TaskListView::mouseReleaseEvent(QMouseEvent* event)
{
    MouseUpAt(event->position().toPoint(), event->globalPosition().toPoint(), event->button());
}

// Starts from the plain state, with no hint, arrow cursor and no icon row, and then sets what the
// place under the mouse calls for. The play and close icons are handled first and return early, as
// the fade timer does their repainting.
void TaskListView::MouseMoveAt(QPoint at)
{
    hint_.clear();
    setCursor(Qt::ArrowCursor);
    iconRow_ = -1;
    const int r = HoverRowAt(at.y(), Position(), Count());
    if (r < 0) {
        ShowTip({});
        return;
    }
    const TDVDItem& task = tasks_->At(r);
    const RowZone zone = ZoneAt(at.x(), at.y() - RowTop(r, Position()));
    // The tick box and the track lists are closed to changes during a run and while the task is
    // downloading.
    const bool closed = converting_ || task.Downloading;

    if (zone == RowZone::CheckBox && !closed)
        setCursor(Qt::PointingHandCursor);
    const bool overPlay = zone == RowZone::Thumbnail && !converting_ && RowPreviewable(task);
    const bool overClose = zone == RowZone::Close && !converting_;
    if (overPlay || overClose) {
        ShowTip({});
        setCursor(Qt::PointingHandCursor);
        fade_.OnClose = overClose;
        fade_.Hover = true;
        fade_.Row = r;
        // At the high level there is nothing left to fade in, so the timer stays off.
        if (fade_.Level < HoverFade::kHighLevel)
            fadeTimer_.start();
        return;
    }

    QString tip;
    const int over = EditIconOf(zone);
    // The other icons go back to normal. An icon on a row that cannot be edited keeps its stored
    // state, but iconRow_ is still -1, so no row is drawn as the icon row. A converted task that
    // passes RowEditable gets the hint and the lit icon but keeps the arrow cursor.
    for (int i = 0; i < kEditIconCount; ++i) {
        if (i != over) {
            icons_[static_cast<size_t>(i)] = kIconNormal;
        } else if (RowEditable(task, converting_)) {
            icons_[static_cast<size_t>(i)] = kIconHovered;
            iconRow_ = r;
            hint_ = tip = QString::fromLatin1(kHints[i]);
            if (!task.Converted)
                setCursor(Qt::PointingHandCursor);
        }
    }
    if ((zone == RowZone::Audio || zone == RowZone::Subtitle) && !closed) {
        setCursor(Qt::PointingHandCursor);
        // The whole track name, which the box may have cut.
        tip = QString::fromStdString(TaskRowPainter::TrackBoxLabel(task, zone == RowZone::Audio, TitlesOf(task)));
    }
    ShowTip(tip);
    PaintList();
    // Leaving the icons turns the fade around; the timer runs again until the level is back at its
    // low end.
    fade_.Hover = false;
    if (fade_.Level > HoverFade::kLowLevel)
        fadeTimer_.start();
}

// The tooltip of the place under the mouse: kept while it stays the same
// (hiding it on every move would let it go), hidden where there is none.
void TaskListView::ShowTip(const QString& tip)
{
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), tip, this);
}

// Handles a press in a fixed order: selection and current row first, then the zone that was hit.
// Later steps and the slots they call can therefore rely on CurrentTask being the pressed row.
void TaskListView::MouseDownAt(QPoint at, Qt::MouseButton button)
{
    HideDropdown();
    // The focus frame belongs to keyboard use, so a press takes it away although the list keeps
    // the focus.
    keyboardFocus_ = false;
    const int r = RowAt(at.y(), Position(), Count());
    if (r < 0)
        return;
    // A right press keeps a selection it falls in, for the row menu.
    if (button != Qt::RightButton || !Selected(r))
        selection_.SelectOnly(*tasks_, r);
    SetCurrentRow(r);
    if (button != Qt::LeftButton)
        PaintList();  // the row under the press shows as selected before its menu opens
    TDVDItem& task = tasks_->At(r);
    const RowZone zone = ZoneAt(at.x(), at.y() - RowTop(r, Position()));

    if (button == Qt::LeftButton) {
        if (zone == RowZone::Close && !converting_) {
            emit removeRequested(r);
            PaintList();
            return;  // the row may be gone
        }
        if (zone == RowZone::CheckBox && !converting_ && !task.Downloading) {
            task.Checked = !task.Checked;
            emit checkToggled(r, task.Checked);
        }
        const int icon = EditIconOf(zone);
        // SetCurrentRow has already run, so Current() is the pressed task itself.
        if (icon >= 0 && !IconClickBlocked(tasks_->Current(), task)) {
            icons_[static_cast<size_t>(icon)] = kIconPressed;
            setCursor(Qt::PointingHandCursor);
        }
        // Painted before the preview is requested, so that the new current row and tick are on
        // screen before the slot starts its work.
        PaintList();
        if (zone == RowZone::Thumbnail && !converting_ && RowPreviewable(task)) {
            emit previewRequested(r);
            return;
        }
    }
    if (converting_ || task.Downloading)
        return;
    if (zone == RowZone::Audio)
        ShowDropdown(r, true);
    else if (zone == RowZone::Subtitle)
        ShowDropdown(r, false);
}

// The press has already made the row current, so the menu rules are asked about that task. popup()
// returns at once; the choice arrives later through itemChosen.
void TaskListView::MouseUpAt(QPoint at, QPoint global, Qt::MouseButton button)
{
    const int r = RowAt(at.y(), Position(), Count());
    if (r < 0)
        return;
    if (button == Qt::RightButton) {
        const TDVDItem* current = tasks_->Current();
        menu_->ApplyVisibility(converting_, current != nullptr && current->Downloading);
        menu_->popup(global);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const int icon = EditIconOf(ZoneAt(at.x(), at.y() - RowTop(r, Position()), true));
    if (icon < 0 || IconClickBlocked(tasks_->Current(), tasks_->At(r)))
        return;
    icons_[static_cast<size_t>(icon)] = kIconHovered;
    iconRow_ = r;
    setCursor(Qt::PointingHandCursor);
    // During a run a click that is not blocked still lights the icon, but no editor opens.
    if (!converting_)
        OpenEditor(icon);
}

// Paints the lit icon, lets the slot run its modal window and then resets the icon. This needs a
// direct connection, since a queued slot would start after the reset. The row number is copied
// first, and no task is touched after the signal.
void TaskListView::OpenEditor(int icon)
{
    PaintList();
    const int current = tasks_->CurrentTask;
    // The slots show their windows modally: the icon stays lit meanwhile.
    switch (static_cast<EditIcon>(icon)) {
    case EditIcon::Trim:
        emit trimRequested(current);
        break;
    case EditIcon::Crop:
        emit cropRequested(current);
        break;
    case EditIcon::Effects:
        emit effectsRequested(current);
        break;
    }
    iconRow_ = -1;
    icons_[static_cast<size_t>(icon)] = kIconNormal;
    PaintList();
}

void TaskListView::ShowDropdown(int row, bool audio)
{
    const TDVDItem& task = tasks_->At(row);
    // The drop-down lives in the parent, so the view's own x() and y() are added to the row's
    // coordinates. With the view at 1,115 the audio list opens at x = 1 + 153 = 154 and the
    // subtitle list at 1 + 296 = 297.
    const int top = y() + RowTop(row, Position()) + 100;
    const StreamTitles* titles = TitlesOf(task);
    if (audio)
        dropdown_->ShowAt(x() + 153, top, 138, task.AudioTracks, TrackLabels(task.AudioTracks, titles),
                          TrackDropdown::Mode::Audio, row);
    else
        dropdown_->ShowAt(x() + 296, top, 128, task.SubtitleTracks, TrackLabels(task.SubtitleTracks, titles),
                          TrackDropdown::Mode::Subtitle, row);
}

void TaskListView::DropdownChosen(int index)
{
    // The row is the one the list was opened for, not the current row. It is checked against the
    // count because tasks may have gone since.
    const int row = dropdown_->Row();
    if (row >= 0 && row < Count()) {
        TDVDItem& task = tasks_->At(row);
        if (dropdown_->CurrentMode() == TrackDropdown::Mode::Audio) {
            task.AudioTrackIndex = index;
        } else {
            // Stored before the signal, so that the slot can put SubtitleIndex right when no
            // subtitle gets loaded.
            task.SubtitleIndex = index;
            const auto& entries = dropdown_->Entries();
            if (index >= 0 && index < static_cast<int>(entries.size()) &&
                entries[static_cast<size_t>(index)] == "Add subtitle")
                emit addSubtitleRequested(row);
        }
    }
    PaintList();
    HideDropdown();
}

// --- keyboard ------------------------------------------------------------

void TaskListView::SetCurrentRow(int row)
{
    // Stops a repeated click on the same row from sending currentRowChanged again. The row is not
    // checked here; callers pass one that lies in the list.
    if (tasks_->CurrentTask == row)
        return;
    tasks_->CurrentTask = row;
    emit currentRowChanged(row);
}

bool TaskListView::Selected(int row) const
{
    return tasks_ != nullptr && selection_.Contains(*tasks_, row);
}

std::vector<int> TaskListView::SelectedRows() const
{
    return tasks_ == nullptr ? std::vector<int>{} : selection_.Rows(*tasks_);
}

void TaskListView::keyPressEvent(QKeyEvent* event)
{
    const ListKey key = ListKeyOf(event->key(), event->modifiers());
    // A key without meaning here goes on to the base class. Ctrl+Return is such a key, since
    // ListKeyOf maps it to None.
    if (!KeyAction(key, event->modifiers().testFlag(Qt::ShiftModifier))) {
        TMYPaintBox::keyPressEvent(event);
        return;
    }
    event->accept();
    // Brings the focus frame back after a mouse press took it away; update() is enough because the
    // rows have not changed.
    if (!keyboardFocus_) {
        keyboardFocus_ = true;
        update();
    }
}

bool TaskListView::KeyAction(ListKey key, bool extend)
{
    // A count above 0 also proves that tasks_ is not null, which the rest of the method and its
    // helpers rely on.
    if (key == ListKey::None || Count() == 0)
        return false;
    HideDropdown();
    if (MovesCurrentRow(key)) {
        MoveCurrentTo(RowAfterMove(key, tasks_->CurrentTask, Count()), extend);
        return true;
    }
    // A known key counts as used even when its action is refused, such as Delete during a run, so
    // it is not passed on.
    switch (key) {
    case ListKey::SelectAll:
        selection_.SelectAll(*tasks_);
        PaintList();
        break;
    case ListKey::Remove:
        RemoveSelected();
        break;
    case ListKey::Tick:
        TickSelected();
        break;
    case ListKey::Preview:
        if (const TDVDItem* task = tasks_->Current(); task != nullptr && !converting_ && RowPreviewable(*task))
            emit previewRequested(tasks_->CurrentTask);
        break;
    default:
        return false;
    }
    return true;
}

// Sets the selection before the current row, so that a slot of currentRowChanged already finds it
// in place. The scroll position changes just as far as the row needs to show whole.
void TaskListView::MoveCurrentTo(int row, bool extend)
{
    if (row < 0)
        return;
    if (extend)
        selection_.ExtendTo(*tasks_, row);
    else
        selection_.SelectOnly(*tasks_, row);
    SetCurrentRow(row);
    const int shown = PositionShowing(row, Position());
    if (shown != Position() && scrollBar_->MaxHeight() > scrollBar_->ShowHeight())
        scrollBar_->setPosition(shown);  // repaints through changed()
    // Needed for moves within the visible rows, where the bar does not change and so sends no
    // signal.
    PaintList();
}

// The rows go one by one, bottom first, each as its close icon removes it.
void TaskListView::RemoveSelected()
{
    if (converting_)
        return;
    const std::vector<int> rows = SelectedRows();
    // Going upwards keeps the remaining numbers valid: with rows 1, 3 and 5 selected, removing 5
    // first leaves 1 and 3 where they were. A slot may take out more than the one row, hence the
    // check against the count.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row >= Count())
            continue;
        // Set directly, without currentRowChanged, because the slot removes the current task.
        tasks_->CurrentTask = *row;
        emit removeRequested(*row);
    }
    selection_.Clear();
    // The row that is current after the removals becomes the selection and the anchor, so the next
    // key press continues from there.
    if (const int current = tasks_->CurrentTask; current >= 0 && current < Count())
        selection_.SelectOnly(*tasks_, current);
    PaintList();
}

// The selected rows take the opposite of the current row's tick.
void TaskListView::TickSelected()
{
    if (converting_)
        return;
    const TDVDItem* current = tasks_->Current();
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // One target value is fixed before the loop, so a mixed selection ends up uniform: with the
    // current row ticked, ticked rows are unticked and rows already unticked are passed over
    // without a signal. Without a current task the topmost selected row decides.
    const bool tick = current != nullptr ? !current->Checked : !tasks_->At(rows.front()).Checked;
    for (int row : rows) {
        TDVDItem& task = tasks_->At(row);
        if (task.Downloading || task.Checked == tick)
            continue;
        task.Checked = tick;
        emit checkToggled(row, tick);
    }
    PaintList();
}

void TaskListView::focusInEvent(QFocusEvent* event)
{
    // The frame appears when the focus came by keyboard; a click into the list gives it the focus
    // without the frame.
    keyboardFocus_ = KeyboardFocusReason(event->reason());
    update();
    TMYPaintBox::focusInEvent(event);
}

void TaskListView::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    update();
    TMYPaintBox::focusOutEvent(event);
}

// --- row menu ------------------------------------------------------------

void TaskListView::RowMenuChosen(RowMenuItem item)
{
    const int current = tasks_ == nullptr ? -1 : tasks_->CurrentTask;
    TDVDItem* task = tasks_ == nullptr ? nullptr : tasks_->Current();
    // Handled before the check for a current task, because clearing the list does not need one.
    if (item == RowMenuItem::Clear) {
        if (clearEnabled_)
            Clear();
        return;
    }
    if (task == nullptr)
        return;
    switch (item) {
    case RowMenuItem::Preview:
        if (!task->Downloading && !converting_)
            emit previewRequested(current);
        break;
    case RowMenuItem::Remove:
        // The task may be gone when the signal returns, so nothing below reads it again.
        emit removeRequested(current);
        PaintList();
        break;
    case RowMenuItem::Edit:
        emit effectsRequested(current);
        PaintList();
        break;
    case RowMenuItem::OpenFileLocation:
        OpenFileLocation(*task);
        break;
    case RowMenuItem::SourceInfo:
        emit sourceInfoRequested(current);
        break;
    case RowMenuItem::CopyUrl:
        QGuiApplication::clipboard()->setText(QString::fromStdString(task->PageUrl));
        break;
    case RowMenuItem::GoToSourcePage:
        if (shell_ != nullptr)
            shell_->OpenUrl(task->PageUrl);
        break;
    default:
        break;
    }
}

void TaskListView::OpenFileLocation(const TDVDItem& task)
{
    if (shell_ == nullptr)
        return;
    // A source that is not on disk, such as one not downloaded yet, cannot be shown in its folder,
    // so the download folder is opened instead.
    if (PathExists(task.SourceFile))
        shell_->RevealFile(task.SourceFile);
    else
        shell_->OpenFolder(ProgramFolder() + "Download_Video/");
}

}  // namespace orvanta
