/*
 * Shows the downloaded videos as a scrolling list of rows and carries out the actions on them.
 * DownloadedRows holds no state of its own: it passes painting and mouse events to
 * TForm_downloadfile, which turns points into rows and areas using the scroll position. Showing
 * the window queues Scan, which fills DownloadedList through the prober; closing it clears the
 * flag so that the next showing scans again. The row actions work on selected_, so a press sets
 * the selection before it starts one. Whatever shortens the list must also bring selected_ and
 * scroll_ back into range, since Entry throws on a bad index.
 */
#include "download/windows/downloaded_files_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cstdio>
#include <filesystem>

#include "widgets/dialog_chrome.h"
#include "download/download_record.h"
#include "download/downloaded_list.h"
#include "download/http_url.h"
#include "download/windows/picture_bitmap.h"
#include "download/windows/window_font.h"
#include "info/message_box.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"

namespace orvanta {

namespace {

constexpr QPoint kRowsAt(13, 30);
constexpr int kRowWidth = 870;
// Seven rows are not enough when the top one is nearly scrolled away: with 85-pixel rows and 84
// pixels hidden, drawing starts at y = -79 and seven rows end at 516, short of the box's 568.
constexpr int kMostRowsDrawn = 8;

// The download record is keyed by this bare file name, not by the full path.
std::string NameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// An area button of a row: a rounded box with its icon.
void AreaButton(QPainter& p, QRect box, const QImage& icon)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(palette::kLine));
    p.setBrush(QColor(palette::kCanvas));
    // The half-pixel inset puts the one-pixel outline on pixel centres, so its straight edges stay
    // sharp under antialiasing.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    // QRect::center() rounds down for an even size, hence the + 1. In a box 34 wide at x = 796 the
    // centre is 812, so a 16-pixel icon starts at 805 and has 9 pixels free on both sides. A
    // picture that did not load leaves the box empty.
    if (!icon.isNull())
        p.drawImage(box.center().x() - icon.width() / 2 + 1, box.center().y() - icon.height() / 2 + 1, icon);
}

}  // namespace

// --- the paint box -------------------------------------------------------

DownloadedRows::DownloadedRows(TForm_downloadfile& window) : QWidget(&window), window_(window)
{
    setObjectName(QStringLiteral("PaintBox1"));
    // Without tracking, Qt sends moves only while a button is held, and the hints, the hand cursor
    // and the fade would not follow the pointer.
    setMouseTracking(true);
    setGeometry(QRect(kRowsAt, QSize(874, 568)));
}

void DownloadedRows::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    window_.paintRows(p);
}

void DownloadedRows::mouseMoveEvent(QMouseEvent* event)
{
    window_.mouseAt(event->position().toPoint());
}

void DownloadedRows::mousePressEvent(QMouseEvent* event)
{
    window_.pressAt(event->position().toPoint(), event->button());
}

void DownloadedRows::mouseDoubleClickEvent(QMouseEvent* event)
{
    window_.doubleClickAt(event->position().toPoint());
}

void DownloadedRows::wheelEvent(QWheelEvent* event)
{
    // 30 pixels a notch, up for a forward turn.
    const int notches = event->angleDelta().y() / 120;
    window_.scrollBy(-notches * 30);
}

void DownloadedRows::leaveEvent(QEvent*)
{
    // A point with a negative x counts as off the rows, so this resets the cursor, hides the hint
    // and lets a lit picture fade.
    window_.mouseAt(QPoint(-1, -1));
}

// --- the window ----------------------------------------------------------

TForm_downloadfile::TForm_downloadfile(DownloadedFilesSetup setup, QWidget* parent)
    : PictureDialog(QSize(900, 600), QStringLiteral("Download File"), QString(), 20, parent), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("Form_downloadfile"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PaintBox1 = new DownloadedRows(*this);
    play_ = ProgramPicture(QStringLiteral("skins/row_play.png"))
                .scaled(104, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    removeIcon_ = ProgramPicture(QStringLiteral("skins/icon_remove.png"));
    folderIcon_ = ProgramPicture(QStringLiteral("skins/icon_folder.png"));
    convertIcon_ = ProgramPicture(QStringLiteral("skins/icon_video.png"));
    fadeTimer_.setInterval(50);
    connect(&fadeTimer_, &QTimer::timeout, this, &TForm_downloadfile::fadeTick);
    buildMenu();
    // The paint box was created later and would otherwise lie above the close box wherever the two
    // overlap.
    CloseBox()->raise();
}

TForm_downloadfile::~TForm_downloadfile() = default;

void TForm_downloadfile::buildMenu()
{
    Row_menu = new QMenu(this);
    Row_menu->setObjectName(QStringLiteral("Row_menu"));
    // Passing this as the context object ends the connections with the window, so no handler runs
    // on a destroyed one.
    const auto item = [this](const char* caption, auto handler) {
        connect(Row_menu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, handler);
    };
    item(" Preview", [this] {
        if (selected_ >= 0)
            emit previewRequested(Entry(selected_).SourceFile);
    });
    // true marks the call as coming from the menu: if the file is deleted too, its tasks stay in
    // the task list. The delete area of a row passes false and removes them.
    item(" Remove", [this] { DeleteSelected(true); });
    item(" Open File Location", [this] { OpenFolderOfSelected(); });
    item(" Source File Information", [this] {
        if (selected_ >= 0)
            emit sourceInfoRequested(Entry(selected_).SourceFile);
    });
    item(" Copy URL", [this] { CopyUrlOfSelected(); });
    item(" Go to Source Page", [this] { GoToSourcePageOfSelected(); });
    item(" Clear", [this] { ClearAll(); });
}

void TForm_downloadfile::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    // The zero timer puts the scan off until control is back in the event loop, so showing the
    // window does not wait for the probing.
    if (!scanned_)
        QTimer::singleShot(0, this, &TForm_downloadfile::Scan);
}

void TForm_downloadfile::done(int result)
{
    scanned_ = false;
    fadeTimer_.stop();
    PictureDialog::done(result);
}

void TForm_downloadfile::Scan()
{
    // Without a prober the flag stays clear. With one, setup_.profile must be set as well, because
    // it is called below without a test.
    if (scanned_ || setup_.probe == nullptr)
        return;
    // Set before the wait hook and the probing, so that a second call arriving meanwhile returns
    // at once.
    scanned_ = true;
    if (setup_.wait)
        setup_.wait(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<std::string> reported =
        ScanDownloadFolder(setup_.folder, DownloadedList, ProbeWith(*setup_.probe, setup_.profile()));
    QApplication::restoreOverrideCursor();
    if (setup_.wait)
        setup_.wait(false);
    // The notice comes after the wait window and the wait cursor are gone, so neither is in its
    // way.
    if (!reported.empty() && setup_.tips != nullptr)
        setup_.tips->Notice(RecognizingNotice(reported));
    if (!DownloadedList.empty())
        selected_ = Count() - 1;
    PaintBox1->update();
}

void TForm_downloadfile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintDialogChrome(p, size(), windowTitle(), height());
}

QImage TForm_downloadfile::rowPicture(const TDVDItem& entry, bool selected) const
{
    QImage row(kRowWidth, kDownloadedRowHeight, QImage::Format_RGB32);
    QPainter p(&row);
    p.fillRect(row.rect(), QColor(selected ? palette::kAccentPale : palette::kWhite));
    p.setPen(QColor(selected ? palette::kAccent : palette::kTab));
    p.drawRect(0, 0, kRowWidth - 1, kDownloadedRowHeight - 2);
    if (entry.Thumbnail)
        p.drawImage(QRect(8, 3, 104, 78), BitmapImage(*entry.Thumbnail));
    // 14 pixels high as a cell, the letters 12.
    p.setFont(HouseFont(12));
    p.setPen(QColor(palette::kText));
    const QFontMetrics metrics(p.font());
    const QString label = QStringLiteral("File Name :");
    p.drawText(QRect(QPoint(120, 5), QPoint(600, 19)), Qt::AlignLeft | Qt::AlignTop, label);
    // The name starts at 175 or 6 pixels after the label, whichever is further right: a label 60
    // wide gives 186 and leaves 554 pixels before the name is cut with dots.
    const int nameLeft = std::max(175, 120 + metrics.horizontalAdvance(label) + 6);
    p.setFont(HouseFont(12, true));
    p.drawText(QRect(QPoint(nameLeft, 5), QPoint(740, 30)), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(p.font()).elidedText(QString::fromStdString(NameOf(entry.SourceFile)), Qt::ElideRight,
                                                 740 - nameLeft));
    p.setFont(HouseFont(12));
    p.drawText(120, 25 + metrics.ascent(), QString::fromStdString("Format     : " + entry.SourceFormat));
    p.drawText(120, 41 + metrics.ascent(), QString::fromStdString("Duration   : " + entry.DurationText));
    p.drawText(120, 57 + metrics.ascent(),
               QString::fromStdString("Resolution: " + std::to_string(entry.SourceWidth) + " x " +
                                      std::to_string(entry.SourceHeight)));
    // Presses are matched to these boxes by DownloadedAreaAt, not by the drawing, so a box moved
    // here must be moved there too.
    AreaButton(p, QRect(850, 4, 18, 18), removeIcon_);
    AreaButton(p, QRect(796, 25, 34, 36), folderIcon_);
    AreaButton(p, QRect(752, 25, 34, 36), convertIcon_);
    return row;
}

void TForm_downloadfile::paintRows(QPainter& p)
{
    p.fillRect(PaintBox1->rect(), QColor(palette::kCanvas));
    if (DownloadedList.empty()) {
        p.setFont(HouseFont(14));
        p.setPen(QColor(palette::kFineText));
        p.drawText(PaintBox1->rect(), Qt::AlignCenter, QStringLiteral("No downloaded videos yet."));
        return;
    }
    const int first = scroll_ / kDownloadedRowHeight;
    // Scrolled by 200 with 85-pixel rows, first is 2 and 30 pixels of that row are hidden, so it
    // is drawn at y = 5 - 30 = -25.
    int y = 5 - scroll_ % kDownloadedRowHeight;
    for (int r = first; r < Count() && r < first + kMostRowsDrawn; ++r, y += kDownloadedRowHeight) {
        p.drawImage(5, y, rowPicture(Entry(r), r == selected_));
        // The play picture rests at 80 of 255, about a third visible; only the hovered row uses
        // the moving fade_ value.
        p.setOpacity((r == hoverRow_ ? fade_ : 80) / 255.0);
        p.drawImage(7 + 3, y + 2, play_);
        p.setOpacity(1);
    }
}

void TForm_downloadfile::scrollBy(int pixels)
{
    const int range = DownloadedMaxHeight(Count()) - kDownloadedShowHeight;
    // When all the rows fit there is nothing to scroll, and a negative range would be an invalid
    // upper bound for the clamp.
    if (range <= 0)
        return;
    scroll_ = std::clamp(scroll_ + pixels, 0, range);
    PaintBox1->update();
}

void TForm_downloadfile::mouseAt(QPoint at)
{
    const int row = DownloadedRowAt(at.y(), scroll_);
    const bool onEntry = at.x() >= 0 && row >= 0 && row < Count();
    const DownloadedArea area = onEntry ? DownloadedAreaAt(at.x(), at.y(), scroll_) : DownloadedArea::None;
    PaintBox1->setCursor(area == DownloadedArea::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const char* hint = area == DownloadedArea::Delete       ? "Delete"
                       : area == DownloadedArea::OpenFolder ? "Open folder"
                       : area == DownloadedArea::Convert    ? "Convert to ..."
                                                            : nullptr;
    if (hint != nullptr)
        QToolTip::showText(PaintBox1->mapToGlobal(at), QString::fromLatin1(hint), PaintBox1);
    else
        QToolTip::hideText();
    const int pictureRow = area == DownloadedArea::Picture ? row : -1;
    if (pictureRow != hoverRow_) {
        // A new picture takes over at once and starts from the resting level. When the pointer has
        // merely left, hoverRow_ is kept so that fadeTick can dim that row before letting go of
        // it.
        if (pictureRow >= 0) {
            hoverRow_ = pictureRow;
            fade_ = 80;
        }
        fadeTimer_.start();
    }
    if (pictureRow < 0 && hoverRow_ >= 0)
        fadeTimer_.start();
}

void TForm_downloadfile::fadeTick()
{
    // In 20 levels a tick up to 255 while hovered, back down to 80 after.
    const QPoint at = PaintBox1->mapFromGlobal(QCursor::pos());
    // The pointer's real position is asked on each tick, so the fade turns round even when no
    // mouse event arrives.
    const bool over = hoverRow_ >= 0 && DownloadedRowAt(at.y(), scroll_) == hoverRow_ &&
                      DownloadedAreaAt(at.x(), at.y(), scroll_) == DownloadedArea::Picture;
    // From 80 the ninth step reaches 260, cut to 255, so at 50 ms a tick lighting up takes about
    // 450 ms; fading back also takes nine steps.
    fade_ = std::clamp(fade_ + (over ? 20 : -20), 80, 255);
    if ((over && fade_ == 255) || (!over && fade_ == 80)) {
        fadeTimer_.stop();
        if (!over)
            hoverRow_ = -1;
    }
    PaintBox1->update();
}

void TForm_downloadfile::pressAt(QPoint at, Qt::MouseButton button)
{
    const int row = DownloadedRowAt(at.y(), scroll_);
    if (row < 0 || row >= Count())
        return;
    // Must come before the menu and the switch, as the actions read selected_. The menu's choice
    // arrives later, after popup has returned.
    selected_ = row;
    PaintBox1->update();
    if (button == Qt::RightButton) {
        Row_menu->popup(PaintBox1->mapToGlobal(at));
        return;
    }
    switch (DownloadedAreaAt(at.x(), at.y(), scroll_)) {
    case DownloadedArea::Picture:
        emit previewRequested(Entry(row).SourceFile);
        break;
    case DownloadedArea::Delete:
        DeleteSelected(false);
        break;
    case DownloadedArea::OpenFolder:
        OpenFolderOfSelected();
        break;
    case DownloadedArea::Convert:
        ConvertSelected();
        break;
    default:
        break;
    }
}

void TForm_downloadfile::doubleClickAt(QPoint at)
{
    // The first press of the double click has already set the selection. The other areas are left
    // out because that press has run their action.
    if (selected_ >= 0 && DownloadedAreaAt(at.x(), at.y(), scroll_) == DownloadedArea::None)
        emit previewRequested(Entry(selected_).SourceFile);
}

bool TForm_downloadfile::deleteFile(const std::string& path, bool removeTasks)
{
    // A file in use or already gone: its key stays, the entry goes anyway.
    if (std::remove(path.c_str()) != 0)
        return false;
    // Reached only once the file is really gone, so a failed deletion leaves its tasks and its
    // record untouched. path may refer to the list entry's own string, so callers erase the entry
    // after this returns.
    if (removeTasks && setup_.removeTasks)
        setup_.removeTasks(path);
    DownloadRecord(setup_.folder).Forget(NameOf(path));
    return true;
}

void TForm_downloadfile::removeEntry(int index)
{
    DownloadedList.erase(DownloadedList.begin() + index);
    // The entry that moves up into the gap becomes selected. Removing the last of three leaves
    // index 1 selected, and removing the only one gives -1, which means no selection.
    if (selected_ >= Count())
        selected_ = Count() - 1;
    // A shorter list may end above the old scroll position. The inner max keeps the upper bound
    // from going below 0, which std::clamp does not allow.
    scroll_ = std::clamp(scroll_, 0, std::max(0, DownloadedMaxHeight(Count()) - kDownloadedShowHeight));
    PaintBox1->update();
}

void TForm_downloadfile::DeleteSelected(bool fromMenu)
{
    // With no message box the question cannot be asked, so nothing is deleted.
    if (selected_ < 0 || setup_.tips == nullptr)
        return;
    if (setup_.tips->Show(kDeleteQuestion, kTipsQuestionWithDelete) != kTipsConfirmed)
        return;
    if (setup_.tips->DeleteSourceChecked())
        deleteFile(Entry(selected_).SourceFile, !fromMenu);
    removeEntry(selected_);
}

void TForm_downloadfile::ClearAll()
{
    if (setup_.tips == nullptr || setup_.tips->Show(kClearQuestion, kTipsQuestionWithDelete) != kTipsConfirmed)
        return;
    // Read once before the loop, so that the one answer holds for the whole list.
    const bool deleting = setup_.tips->DeleteSourceChecked();
    while (!DownloadedList.empty()) {
        if (deleting)
            deleteFile(Entry(0).SourceFile, true);
        DownloadedList.erase(DownloadedList.begin());
    }
    selected_ = -1;
    scroll_ = 0;
    PaintBox1->update();
}

void TForm_downloadfile::OpenFolderOfSelected()
{
    if (selected_ >= 0 && setup_.shell != nullptr && PathExists(Entry(selected_).SourceFile))
        setup_.shell->RevealFile(Entry(selected_).SourceFile);
}

// A file that is there but was refused is told why; only a file that is
// gone is offered to leave the list.
void TForm_downloadfile::ConvertSelected()
{
    if (selected_ < 0 || !setup_.convert)
        return;
    // A copy, so the path stays valid even if the hook changes the list.
    const std::string file = Entry(selected_).SourceFile;
    if (PathExists(file)) {
        if (const std::string refusal = setup_.convert(file); !refusal.empty() && setup_.tips != nullptr)
            setup_.tips->Notice(refusal);
        return;
    }
    if (setup_.tips != nullptr && setup_.tips->Confirm(kMissingQuestion)) {
        removeEntry(selected_);
        // Scan returns at once while the flag is set. After the rescan the last entry is selected,
        // not the neighbour of the removed one.
        scanned_ = false;
        Scan();
    }
}

std::string TForm_downloadfile::pageOfSelected() const
{
    // The record is read afresh on each call, so a page noted since the last scan is found too.
    return selected_ < 0 ? std::string() : DownloadRecord(setup_.folder).PageOf(NameOf(Entry(selected_).SourceFile));
}

void TForm_downloadfile::CopyUrlOfSelected()
{
    if (selected_ >= 0)
        QGuiApplication::clipboard()->setText(QString::fromStdString(pageOfSelected()));
}

void TForm_downloadfile::GoToSourcePageOfSelected()
{
    const std::string page = pageOfSelected();
    // Only web pages are opened, never a file or a program.
    if (IsHttpAddress(page) && setup_.shell != nullptr)
        setup_.shell->OpenUrl(page);
}

}  // namespace orvanta
