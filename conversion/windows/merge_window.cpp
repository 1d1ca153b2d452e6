/*
 * Runs the modal window in which videos are gathered into merge missions. Buttons and the mouse on
 * MergeBoard edit one shared MergeMissions object, and a repaint follows each change. ShowOver
 * must prepare each opening: it syncs the missions with the tasks and keeps a copy. OK hands the
 * missions to AcceptMissions together with the current profile, while reject puts the copy back if
 * the user declines to save. closing_ tells reject that the decision has already been made.
 */
#include "conversion/windows/merge_window.h"

#include <QPainter>
#include <QPainterPath>

#include "conversion/merge_groups.h"
#include "core/thumbnail.h"
#include "widgets/dialog_chrome.h"
#include "conversion/windows/merge_board.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"
#include "widgets/picture_strip.h"

namespace orvanta {

namespace {

// The board is 809 x 516, so 51 pixels remain on either side of it in the 911 wide window, room
// for the arrow buttons. It ends at y = 552, 8 pixels above the footer.
constexpr int kBoardLeft = 51;
constexpr int kBoardTop = 36;
constexpr int kFooterTop = 560;
constexpr int kButtonTop = 575;
constexpr int kArrowSize = 24;
constexpr int kDragBand = 20;

enum class Arrow { Up, Down, Left, Right };

// A four-frame strip of a small arrow button in the house look: normal,
// hover (lighter, accent edge), pressed (darker, 1 px lower), disabled.
QImage ArrowStrip(Arrow arrow)
{
    QImage strip(kArrowSize * kStripFrameCount, kArrowSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the rounded corners are never painted over, so the
    // strip must be cleared first.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < kStripFrameCount; ++frame) {
        const int x = frame * kArrowSize;
        QColor fill(palette::kTab), edge(palette::kLine), glyph(palette::kText);
        if (frame == kFrameHover) {
            fill = QColor(palette::kTabHover);
            edge = QColor(palette::kAccent);
        } else if (frame == kFramePressed) {
            fill = QColor(palette::kLine);
        } else if (frame == kFrameDisabled) {
            fill = QColor(palette::kDisabledFill);
            glyph = QColor(palette::kDisabledText);
        }
        p.setPen(edge);
        p.setBrush(fill);
        // The half-pixel inset centres the one-pixel outline on pixel rows and columns: it runs
        // from 0.5 to 23.5 and so stays inside its own 24-pixel frame instead of bleeding into the
        // next one.
        p.drawRoundedRect(QRectF(x + 0.5, 0.5, kArrowSize - 1, kArrowSize - 1), 4, 4);
        const double cx = x + kArrowSize / 2.0;
        // The pressed glyph is centred on 13 instead of 12, which makes the arrow seem to sink
        // while its box stays put.
        const double cy = kArrowSize / 2.0 + (frame == kFramePressed ? 1 : 0);
        QPainterPath path;
        switch (arrow) {
        case Arrow::Up:
            path.moveTo(cx - 5, cy + 3), path.lineTo(cx + 5, cy + 3), path.lineTo(cx, cy - 3);
            break;
        case Arrow::Down:
            path.moveTo(cx - 5, cy - 3), path.lineTo(cx + 5, cy - 3), path.lineTo(cx, cy + 3);
            break;
        case Arrow::Left:
            path.moveTo(cx + 3, cy - 5), path.lineTo(cx + 3, cy + 5), path.lineTo(cx - 3, cy);
            break;
        case Arrow::Right:
            path.moveTo(cx - 3, cy - 5), path.lineTo(cx - 3, cy + 5), path.lineTo(cx + 3, cy);
            break;
        }
        path.closeSubpath();
        // fillPath leaves the pen out, so the triangle doesn't get the edge colour as an outline.
        p.fillPath(path, glyph);
    }
    return strip;
}

TGlintButton* Button(QWidget* parent, const char* name, const QImage& strip, int x, int y, const QString& tip)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(strip);
    button->move(x, y);
    button->setToolTip(tip);
    return button;
}

TGlintButton* Captioned(QWidget* parent, const char* name, const QString& caption, int x, const QString& tip)
{
    // The caption is drawn into a blank strip at run time, so one picture serves all the captioned
    // buttons, which also share one top.
    const QImage plain = ProgramPicture(QStringLiteral("skins/btn_plain_80x26.png"));
    return Button(parent, name, CaptionedStrip(plain, caption, false), x, kButtonTop, tip);
}

QImage FromBitmap(const Bitmap& bitmap)
{
    // This QImage only refers to the bitmap's memory, using the bitmap's own stride. Any depth
    // other than 32 is read as three bytes per pixel.
    QImage image(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.stride,
                 bitmap.bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    // The deep copy detaches the picture from the bitmap, which may be freed while the board still
    // shows it.
    return image.copy();
}

Bitmap ToBitmap(const QImage& image)
{
    // Converting first fixes the layout at three bytes per pixel, whatever format the picture came
    // in.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    Bitmap bitmap(bgr.width(), bgr.height());
    // Rows are copied one at a time because the two strides need not agree: QImage pads a row to a
    // multiple of four bytes, so 130 pixels take 390 bytes of a 392-byte row.
    for (int y = 0; y < bgr.height(); ++y)
        std::copy_n(bgr.constScanLine(y), static_cast<size_t>(bgr.width()) * 3,
                    bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.stride));
    return bitmap;
}

}  // namespace

QImage MergeGroupPicture()
{
    QImage picture(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    picture.fill(QColor(palette::kHeaderBottom));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Three frames of film running into one.
    const QColor light(palette::kHeaderText);
    p.setPen(QPen(light, 2));
    // Without a brush the film frames stay hollow, so the outline of each shows through the next
    // one. They step by 12 and 9 pixels and end at x = 84, just short of the arrow that starts at
    // 88.
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k)
        p.drawRoundedRect(QRectF(18 + k * 12, 20 + k * 9, 42, 30), 3, 3);
    p.setPen(QPen(QColor(palette::kAccent), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(88, 44), QPointF(112, 44));
    p.drawLine(QPointF(104, 36), QPointF(112, 44));
    p.drawLine(QPointF(104, 52), QPointF(112, 44));
    QFont font(palette::kFontFamily);
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(light);
    p.drawText(QRect(0, 76, kThumbnailWidth, 16), Qt::AlignCenter, QStringLiteral("MERGE"));
    return picture;
}

// The tasks and missions in setup must not be null, as they are used without a check; the
// callbacks may be left empty. setup has been moved from by the time the body runs, so only setup_
// may be used there.
TForm_merge::TForm_merge(MergeWindowSetup setup, QWidget* parent)
    : PictureDialog(QSize(kWidth, kHeight), QStringLiteral("Merge"), QString(), kDragBand, parent),
      setup_(std::move(setup))
{
    setObjectName(QStringLiteral("Form_merge"));
    // The board is given the missions object itself, not a copy. That object must outlive the
    // window, and later changes have to be made in place for the board to see them.
    PaintBox1 = new MergeBoard(*setup_.missions, this);
    PaintBox1->move(kBoardLeft, kBoardTop);
    connect(PaintBox1, &MergeBoard::edited, this, &TForm_merge::edited);

    // Left: the tile rows; right: the bars and the selected mission's videos.
    const int left = (kBoardLeft - kArrowSize) / 2;
    // The arrows are centred in the side margins: left is (51 - 24) / 2 = 13, and right is 51 +
    // 809 + 13 = 873.
    const int right = kBoardLeft + 809 + (kBoardLeft - kArrowSize) / 2;
    list_up_button = Button(this, "list_up_button", ArrowStrip(Arrow::Up), left, kBoardTop + 4,
                            QStringLiteral("Earlier rows of videos"));
    list_down_button = Button(this, "list_down_button", ArrowStrip(Arrow::Down), left, kBoardTop + 288,
                              QStringLiteral("Later rows of videos"));
    bars_up_button = Button(this, "bars_up_button", ArrowStrip(Arrow::Up), right, kBoardTop + 322,
                            QStringLiteral("Earlier merge items"));
    bars_down_button = Button(this, "bars_down_button", ArrowStrip(Arrow::Down), right, kBoardTop + 352,
                              QStringLiteral("Later merge items"));
    videos_left_button = Button(this, "videos_left_button", ArrowStrip(Arrow::Left), right, kBoardTop + 430,
                                QStringLiteral("The selected item's earlier videos"));
    videos_right_button = Button(this, "videos_right_button", ArrowStrip(Arrow::Right), right, kBoardTop + 460,
                                 QStringLiteral("The selected item's later videos"));
    connect(list_up_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollTiles(-1); });
    connect(list_down_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollTiles(1); });
    connect(bars_up_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollBars(-1); });
    connect(bars_down_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollBars(1); });
    connect(videos_left_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollMissionVideos(-1); });
    connect(videos_right_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollMissionVideos(1); });

    merge_button = Captioned(this, "merge_button", QStringLiteral("New item"), 20,
                             QStringLiteral("A new merge item from the selected videos"));
    add_button = Captioned(this, "add_button", QStringLiteral("Add"), 108,
                           QStringLiteral("Add the selected videos to the selected item"));
    remove_button = Captioned(this, "remove_button", QStringLiteral("Remove"), 196,
                              QStringLiteral("Take the selected videos out of their item"));
    split_button = Captioned(this, "split_button", QStringLiteral("Split"), 284,
                             QStringLiteral("Dissolve the selected item"));
    prev_button = Captioned(this, "prev_button", QStringLiteral("Previous"), 400, QStringLiteral("Earlier merge items"));
    next_button = Captioned(this, "next_button", QStringLiteral("Next"), 488, QStringLiteral("Later merge items"));
    OK_BUTTON = Button(this, "OK_BUTTON", ProgramPicture(QStringLiteral("skins/btn_ok.png")), 711, kButtonTop - 2,
                       QStringLiteral("Merge the items"));
    cancel_button = Button(this, "cancel_button", ProgramPicture(QStringLiteral("skins/btn_cancel.png")), 807,
                           kButtonTop - 2, QStringLiteral("Cancel"));
    SetDefaultButton(OK_BUTTON);
    connect(merge_button, &TGlintButton::clicked, this, &TForm_merge::merge_buttonClick);
    connect(add_button, &TGlintButton::clicked, this, &TForm_merge::add_buttonClick);
    connect(remove_button, &TGlintButton::clicked, this, &TForm_merge::remove_buttonClick);
    connect(split_button, &TGlintButton::clicked, this, &TForm_merge::split_buttonClick);
    // Previous and Next move the same bars as the small arrows, but three at a time instead of
    // one.
    connect(prev_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollBars(-3); });
    connect(next_button, &TGlintButton::clicked, this, [this] { PaintBox1->ScrollBars(3); });
    connect(OK_BUTTON, &TGlintButton::clicked, this, &TForm_merge::OK_BUTTONClick);
    connect(cancel_button, &TGlintButton::clicked, this, &TForm_merge::cancel_buttonClick);
}

int TForm_merge::ShowOver(const QWidget* owner)
{
    // The order matters. The flag is cleared after the sync so that bringing the tiles up to date
    // doesn't count as a user's edit, and the copy is taken last so that restoring it keeps the
    // synced videos.
    SyncMergeVideos(*setup_.missions, *setup_.tasks);
    setup_.missions->SetChanged(false);
    opened_ = *setup_.missions;
    loadThumbnails();
    // The window can be shown again after it was closed; a flag left set would let Cancel skip its
    // question.
    closing_ = false;
    return ExecCentredOn(owner);
}

void TForm_merge::loadThumbnails()
{
    const auto add = [this](const TDVDItem& t) {
        // Tasks without a thumbnail, or with an empty one, are passed over.
        if (t.Thumbnail && t.Thumbnail->width > 0)
            PaintBox1->SetThumbnail(t.SourceFile, FromBitmap(*t.Thumbnail));
    };
    for (int i = 0; i < setup_.tasks->Count(); ++i) {
        const TDVDItem& t = (*setup_.tasks)[i];
        // A merge group's own row is left out, since its picture stands for the group; the videos
        // inside it are added through its parts.
        if (!t.MergeFlag)
            add(t);
        for (const auto& part : t.MergeParts)
            add(*part);
    }
}

void TForm_merge::edited()
{
    // update only queues a repaint, so several edits in one event cost a single drawing.
    PaintBox1->update();
}

void TForm_merge::merge_buttonClick()
{
    // Zero is a valid result; only a negative one means that nothing was made and no repaint is
    // due.
    if (setup_.missions->NewMission() >= 0)
        edited();
}

void TForm_merge::split_buttonClick()
{
    if (setup_.missions->SplitSelected())
        edited();
}

void TForm_merge::add_buttonClick()
{
    if (setup_.missions->AddSelectedTo(setup_.missions->SelectedMission()))
        edited();
}

void TForm_merge::remove_buttonClick()
{
    if (setup_.missions->ReleaseSelected())
        edited();
}

void TForm_merge::OK_BUTTONClick()
{
    const TFormat* profile = setup_.profile ? setup_.profile() : nullptr;
    // Without a profile no merge task can be made, so the window closes with the rejected result.
    // The base class is called directly to get past the question in reject.
    if (!profile) {
        closing_ = true;
        QDialog::reject();
        return;
    }
    // The bitmap belongs to this function and is freed when it returns; AcceptMissions gets a
    // plain pointer, null when no group picture was set.
    std::unique_ptr<Bitmap> picture;
    if (!setup_.groupPicture.isNull())
        picture = std::make_unique<Bitmap>(ToBitmap(setup_.groupPicture));
    const MergeAccepted accepted = AcceptMissions(*setup_.missions, *setup_.tasks, *profile,
                                                  setup_.profileIndex ? setup_.profileIndex() : 0, picture.get());
    if (accepted.someIgnored && setup_.notice)
        setup_.notice(kMergeIgnoredNotice);
    // This is also called when no mission was accepted, and then turns the switch off.
    if (setup_.mergeSwitched)
        setup_.mergeSwitched(!accepted.missions.empty());
    setup_.missions->SetChanged(false);
    // Set before closing, so that a reject arriving from now on goes straight through without a
    // question.
    closing_ = true;
    accept();
}

void TForm_merge::cancel_buttonClick()
{
    // Goes through the override below, so the button asks the same question as Escape or closing
    // the window, which Qt also sends to reject.
    reject();
}

void TForm_merge::reject()
{
    if (closing_) {
        QDialog::reject();
        return;
    }
    if (setup_.missions->Changed()) {
        // Yes takes the same path as OK, which closes the window itself, hence the return. No, or
        // no question callback at all, falls through to restoring the copy made at opening.
        if (setup_.question && setup_.question("Do you want to save changes?")) {
            OK_BUTTONClick();
            return;
        }
        *setup_.missions = opened_;
    }
    closing_ = true;
    QDialog::reject();
}

void TForm_merge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintDialogChrome(p, size(), QStringLiteral("Merge"), kFooterTop);
    p.setPen(QColor(palette::kLine));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn one pixel outside the board, because the board is a child widget and
    // would cover anything painted beneath it. A one-pixel pen makes drawRect one pixel larger
    // than its size, so the lines fall at x = 50 and 860, right beside the board's 51 to 859.
    p.drawRect(kBoardLeft - 1, kBoardTop - 1, 809 + 1, 516 + 1);
}

}  // namespace orvanta
