/*
 * Composes the visible task rows into an off-screen image and turns mouse and menu input into
 * changes to the tasks or into signals. PaintList is the usual way to the screen: it refits the
 * scroll range, recomposes surface_ and requests an update, after which PaintContents just copies
 * the image. The mouse handlers map a point to a row and a zone, then adjust the hover, fade and
 * icon state that the next composition reads. The tasks are reached through the pointer given to
 * setTasks, so the list must outlive its use here.
 */
#include "mainwindow/task_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "mainwindow/task_list_menu.h"
#include "mainwindow/track_dropdown.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"
#include "widgets/glint_scroll_bar.h"

namespace orvanta {

namespace {

std::string SkinsFolder()
{
    return ProgramFolder() + "skins/";
}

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

// Indexed by edit icon, so the order has to match the indexes that EditIconOf returns.
constexpr const char* kHints[kEditIconCount] = {"Clip", "Crop", "Effect"};

}  // namespace

// painter_ is built from pictures_, so pictures_ has to stay declared before it in the class.
TaskListView::TaskListView(QWidget* parent, TGlintScrollBar* scrollBar)
    : TMYPaintBox(parent),
      pictures_(RowPictures::Load(SkinsFolder())),
      painter_(pictures_),
      surface_(kListWidth, kListHeight, QImage::Format_RGB32),
      row_(kRowWidth, kRowHeight, QImage::Format_RGB32)
{
    setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
    setMouseTracking(true);
    // Without a parent the view itself hosts the scroll bar and the drop-down list.
    QWidget* host = parent != nullptr ? parent : this;
    scrollBar_ = scrollBar != nullptr ? scrollBar : MakeScrollBar(host);
    connect(scrollBar_, &TGlintScrollBar::changed, this, [this] { PaintList(); });
    dropdown_ = new TrackDropdown(host);
    connect(dropdown_, &TrackDropdown::chosen, this, &TaskListView::DropdownChosen);
    menu_ = new TaskListMenu(SkinsFolder(), this);
    connect(menu_, &TaskListMenu::itemChosen, this, &TaskListView::RowMenuChosen);
    fadeTimer_.setInterval(HoverFade::kIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &TaskListView::FadeTick);
    ApplyScrollRange();
    // A new QImage holds uninitialised pixels, so the surface is composed once before any paint
    // event can copy it.
    ComposeSurface();
}

TaskListView::~TaskListView() = default;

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

void TaskListView::PaintList()
{
    if (applyingRange_)
        return;
    // Refitting on each paint means that a caller who adds or removes tasks needs no separate call
    // for the scroll bar.
    ApplyScrollRange();
    ComposeSurface();
    update();
}

void TaskListView::ComposeSurface()
{
    QPainter surface(&surface_);
    // Source overwrites the previous composition outright; SourceOver is restored afterwards
    // because the play and close pictures need their alpha blended.
    surface.setCompositionMode(QPainter::CompositionMode_Source);
    surface.drawImage(0, 0, pictures_.ListBackground);
    surface.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int n = Count();
    if (n == 0)
        return;  // the empty-list logo covers the area
    const int position = Position();
    const VisibleRows rows = VisibleRowsFor(position, n);
    for (int i = 0; i < rows.Count; ++i) {
        const int r = rows.First + i;
        const int y = rows.FirstTop + i * kRowHeight;
        const TDVDItem& task = tasks_->At(r);
        // The icon states are shared by the whole list; the comparison with iconRow_ tells the
        // painter whether they apply to this row.
        const RowLook look{r == tasks_->CurrentTask, converting_, r == iconRow_, icons_};
        painter_.Compose(row_, task, look);
        surface.drawImage(kRowLeft, y, row_);
        if (RowPreviewable(task)) {
            // Fade levels are divided by 255 to get Qt's opacity from 0.0 to 1.0, so a level of 51
            // draws at 0.2. The opacity goes back to 1.0 at the end of the pass, or the next row
            // would be drawn faded.
            surface.setOpacity(fade_.PlayLevel(r) / 255.0);
            surface.drawImage(14, y + 2, pictures_.Play);
        }
        surface.setOpacity(fade_.CloseLevel(r) / 255.0);
        surface.drawImage(706, y + 3, pictures_.Close);
        surface.setOpacity(1.0);
    }
}

void TaskListView::PaintContents(QPainter& painter)
{
    painter.drawImage(0, 0, surface_);
}

void TaskListView::WheelScroll(int delta)
{
    // Measured from position 0, the result is a distance, which ScrollBy then adds to the real
    // position.
    ScrollBy(WheelPosition(0, delta));
}

void TaskListView::ScrollBy(int pixels)
{
    // The drop-down is placed for one row and does not move with it, so it closes before the rows
    // shift, even when the list turns out to be too short to scroll.
    HideDropdown();
    if (scrollBar_->MaxHeight() <= scrollBar_->ShowHeight())
        return;
    // The bar repaints the list through its changed() signal.
    scrollBar_->setPosition(Position() + pixels);
}

void TaskListView::FadeTick()
{
    // The list is painted after the timer stops too, so the last fade level reaches the screen.
    if (!fade_.Tick())
        fadeTimer_.stop();
    PaintList();
}

void TaskListView::HideDropdown()
{
    dropdown_->hide();
}

void TaskListView::Clear()
{
    // The order matters: listeners hear of the clearing while the tasks still exist, downloads are
    // told to stop while their records can still be passed on, and listCleared goes out once the
    // list is empty and CurrentTask is -1.
    emit aboutToClear();
    if (tasks_ != nullptr) {
        for (int i = 0; i < tasks_->Count(); ++i)
            if (tasks_->At(i).Downloading && hooks_ != nullptr)
                hooks_->StopDownload(tasks_->At(i));
        tasks_->Clear();
        tasks_->CurrentTask = -1;
    }
    setClearEnabled(false);
    HideDropdown();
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

void TaskListView::MouseMoveAt(QPoint at)
{
    QToolTip::hideText();
    hint_.clear();
    setCursor(Qt::ArrowCursor);
    // Every move starts from no lit row; the icon loop below sets it again if the pointer is over
    // an edit icon of an editable row.
    iconRow_ = -1;
    const int r = HoverRowAt(at.y(), Position(), Count());
    if (r < 0)
        return;
    const TDVDItem& task = tasks_->At(r);
    const RowZone zone = ZoneAt(at.x(), at.y() - RowTop(r, Position()));
    // A closed row takes no changes to its check box or tracks, because it is downloading or a
    // conversion is running.
    const bool closed = converting_ || task.Downloading;

    if (zone == RowZone::CheckBox && !closed)
        setCursor(Qt::PointingHandCursor);
    const bool overPlay = zone == RowZone::Thumbnail && !converting_ && RowPreviewable(task);
    const bool overClose = zone == RowZone::Close && !converting_;
    // One HoverFade serves both pictures, so OnClose and Row record which picture of which row is
    // fading. Painting is left to the timer, which is not started when the level is already at its
    // high end.
    if (overPlay || overClose) {
        setCursor(Qt::PointingHandCursor);
        fade_.OnClose = overClose;
        fade_.Hover = true;
        fade_.Row = r;
        if (fade_.Level < HoverFade::kHighLevel)
            fadeTimer_.start();
        return;
    }

    // Icons away from the pointer go back to normal. The one under it lights up and shows its hint
    // if the row is editable; on a converted row it does so but keeps the arrow cursor.
    const int over = EditIconOf(zone);
    for (int i = 0; i < kEditIconCount; ++i) {
        if (i != over) {
            icons_[static_cast<size_t>(i)] = kIconNormal;
        } else if (RowEditable(task, converting_)) {
            icons_[static_cast<size_t>(i)] = kIconHovered;
            iconRow_ = r;
            ShowHint(i);
            if (!task.Converted)
                setCursor(Qt::PointingHandCursor);
        }
    }
    if ((zone == RowZone::Audio || zone == RowZone::Subtitle) && !closed)
        setCursor(Qt::PointingHandCursor);
    PaintList();
    // The pointer is on neither fading picture now, so the timer runs until the level has sunk
    // again.
    fade_.Hover = false;
    if (fade_.Level > HoverFade::kLowLevel)
        fadeTimer_.start();
}

void TaskListView::ShowHint(int icon)
{
    // Kept in a member so that Hint() can report the text shown; the next mouse move clears it.
    hint_ = QString::fromLatin1(kHints[icon]);
    QToolTip::showText(QCursor::pos(), hint_, this);
}

void TaskListView::MouseDownAt(QPoint at, Qt::MouseButton button)
{
    HideDropdown();
    const int r = RowAt(at.y(), Position(), Count());
    if (r < 0)
        return;
    // Any button makes the row current, which is why the row menu, opened on release of the right
    // button, can act on the current task. The signal goes out just for a real change.
    if (tasks_->CurrentTask != r) {
        tasks_->CurrentTask = r;
        emit currentRowChanged(r);
    }
    // Taken after currentRowChanged, whose slots have run by now with direct connections. They
    // must not shorten the list, since r is not checked again.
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
        if (icon >= 0 && !IconClickBlocked(tasks_->Current(), task)) {
            icons_[static_cast<size_t>(icon)] = kIconPressed;
            setCursor(Qt::PointingHandCursor);
        }
        // Composed before previewRequested, so the new selection does not wait for whatever the
        // slot does.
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

void TaskListView::MouseUpAt(QPoint at, QPoint global, Qt::MouseButton button)
{
    const int r = RowAt(at.y(), Position(), Count());
    if (r < 0)
        return;
    if (button == Qt::RightButton) {
        // RowMenuChosen works on the current task, so the visibility rules are taken from that
        // task and not from the row under the pointer.
        const TDVDItem* current = tasks_->Current();
        menu_->ApplyVisibility(converting_, current != nullptr && current->Downloading);
        menu_->popup(global);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const int icon = EditIconOf(ZoneAt(at.x(), at.y() - RowTop(r, Position()), true));
    // Checked again on release because the pointer may have moved to another row since the press.
    if (icon < 0 || IconClickBlocked(tasks_->Current(), tasks_->At(r)))
        return;
    icons_[static_cast<size_t>(icon)] = kIconHovered;
    iconRow_ = r;
    setCursor(Qt::PointingHandCursor);
    // During a conversion the icon returns to its hovered look, but no editor opens.
    if (!converting_)
        OpenEditor(icon);
}

// Relies on direct connections: the icon is reset when the emit returns, so with a queued slot it
// would go dark before the editor opened. The row index is read before the emit, and the reset
// afterwards does not touch the task, which the slot may have changed.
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
    // The drop-down normally lives in the parent, so the view's own position is added. With the
    // view at y 115 and a row top of 0 the list opens at 215, just below the track texts, which
    // end at row y 99.
    const int top = y() + RowTop(row, Position()) + 100;
    if (audio)
        dropdown_->ShowAt(x() + 153, top, 138, task.AudioTracks, TrackDropdown::Mode::Audio, row);
    else
        dropdown_->ShowAt(x() + 296, top, 128, task.SubtitleTracks, TrackDropdown::Mode::Subtitle, row);
}

void TaskListView::DropdownChosen(int index)
{
    const int row = dropdown_->Row();
    // The row was remembered when the list opened, so it is checked against the present count
    // before use.
    if (row >= 0 && row < Count()) {
        TDVDItem& task = tasks_->At(row);
        if (dropdown_->CurrentMode() == TrackDropdown::Mode::Audio) {
            task.AudioTrackIndex = index;
        } else {
            task.SubtitleIndex = index;
            // "Add subtitle" is recognised by its text, not its position, so the entry's wording
            // must stay the same as here. SubtitleIndex is already set when the signal goes out,
            // which lets the slot overwrite it.
            const auto& entries = dropdown_->Entries();
            if (index >= 0 && index < static_cast<int>(entries.size()) &&
                entries[static_cast<size_t>(index)] == "Add subtitle")
                emit addSubtitleRequested(row);
        }
    }
    PaintList();
    HideDropdown();
}

// --- row menu ------------------------------------------------------------

void TaskListView::RowMenuChosen(RowMenuItem item)
{
    const int current = tasks_ == nullptr ? -1 : tasks_->CurrentTask;
    TDVDItem* task = tasks_ == nullptr ? nullptr : tasks_->Current();
    // Handled before the null test because clearing needs no current task.
    if (item == RowMenuItem::Clear) {
        if (clearEnabled_)
            Clear();
        return;
    }
    if (task == nullptr)
        return;
    switch (item) {
    case RowMenuItem::Preview:
        // Tested again here because a download or conversion may have begun after ApplyVisibility
        // ran for the popup.
        if (!task->Downloading && !converting_)
            emit previewRequested(current);
        break;
    case RowMenuItem::Remove:
        // The slot may delete the task, so the pointer must not be used after this.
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
    // A source file that does not exist cannot be revealed, so the download folder is opened
    // instead.
    if (PathExists(task.SourceFile))
        shell_->RevealFile(task.SourceFile);
    else
        shell_->OpenFolder(ProgramFolder() + "Download_Video/");
}

}  // namespace orvanta
