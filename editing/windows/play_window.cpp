/*
 * Runs the modal player: a borderless dialog that plays one entry of a play list at a time, with
 * transport buttons, a seek slider, volume and full screen. play_buttonClick loads the file into
 * the host's decoder, and what that finds sets fileMode_. With video, the player's position events
 * pull pictures through PlayerPosition and paintDecodedFrame into frame_, which paintFrame draws
 * on PaintBox1; without, PLAY_WINDOW shows instead. fullScreen_, maximised_ and panelFills_
 * together decide which controls show and how they are placed. Closing ends in done(), which stops
 * the player and restores the idle look.
 */
#include "editing/windows/play_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <utility>

#include "editing/play_rules.h"
#include "editing/play_streams.h"
#include "editing/windows/picture_view.h"
#include "editing/windows/seek_slider.h"
#include "info/picture_dialog.h"
#include "info/skin_button.h"
#include "platform/qt/player_canvas.h"
#include "platform/qt/window_mover.h"
#include "platform/qt/window_resizer.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"
#include "widgets/glint_label.h"
#include "widgets/house_palette.h"
#include "widgets/paint_box.h"

namespace orvanta {

namespace {

// Shared by the play/pause swap and by the swap of the maximise and restore buttons.
constexpr int kSwapDelayMs = 300;
// How long after a slider release the position events leave the slider alone, so that it does not
// jump while playback settles at the new place.
constexpr int kRecentSeekMs = 5000;
constexpr int kCornerEllipse = 11;
const QColor kLabelText(196, 202, 216);

// The widget takes its picture's own size. A stretched one gets its real geometry later, from
// layoutControls or placeVolume.
TGlintImage* Picture(QWidget* parent, const char* name, const char* picture, bool stretch = false)
{
    auto* image = new TGlintImage(parent);
    image->setObjectName(QLatin1String(name));
    image->setPicture(ProgramPicture(QStringLiteral("skins/") + QLatin1String(picture)));
    image->setStretch(stretch);
    image->resize(image->Picture().size());
    return image;
}

TGlintLabel* TimeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment)
{
    auto* label = new TGlintLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTransparent(true);
    label->setFontColor(kLabelText);
    QFont font(palette::kFontFamily);
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setCaption(text);
    return label;
}

// Guards the casts to QMouseEvent in dragVolume and eventFilter: just these four types may be cast
// there.
bool IsMouseEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

QString ClockText(int64_t t)
{
    return QString::fromStdString(FormatClock(t));
}

const QString kCaption = QStringLiteral("Play");
// Room kept at the left of the title bar for the title picture; the file's name starts after it.
constexpr int kTitlePictureWidth = 80;

}  // namespace

// The order matters: buildControls makes the widgets that the mover, the resizer, setMenu and
// layoutControls then use. The host and its player are held by reference, so they have to outlive
// the window.
TForm_play::TForm_play(PlayerHost& host, std::function<void(bool)> showWait, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), host_(host),
      player_(host.Player()), pictures_(host.Decoder()), showWait_(std::move(showWait))
{
    setObjectName(QStringLiteral("Form_play"));
    setWindowTitle(kCaption);
    setModal(true);
    setMinimumSize(kMinWidth, kMinHeight);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(kClientWidth, kClientHeight);
    buildControls();
    mover_ = new WindowMover(*this, kTitleHeight);
    // Where the window follows the grip by itself, the grip is hidden until
    // the release puts it back in the corner.
    auto* resizer = new WindowResizer(*Image9, Qt::BottomEdge | Qt::RightEdge);
    // While gripDragging_ is set, layoutControls leaves the grip where it is, although each resize
    // lays out the other controls anew.
    connect(resizer, &WindowResizer::followStarted, this, [this] {
        gripDragging_ = true;
        Image9->setPicture(QImage());
    });
    connect(resizer, &WindowResizer::followEnded, this, [this] {
        gripDragging_ = false;
        Image9->setPicture(gripPicture_);
        Image9->move(width() - Image9->width(), height() - Image9->height());
    });
    host_.AddListener(this);

    S_H_Timer1.setSingleShot(true);
    S_H_Timer1.setInterval(kSwapDelayMs);
    connect(&S_H_Timer1, &QTimer::timeout, this, &TForm_play::S_H_Timer1Timer);
    seek_timer.setSingleShot(true);
    seek_timer.setInterval(kRecentSeekMs);
    connect(&seek_timer, &QTimer::timeout, this, &TForm_play::seek_timerTimer);
    clickTimer_.setSingleShot(true);
    // A single click takes effect after the system's double-click time, so that a second click can
    // still turn it into a full-screen switch.
    clickTimer_.setInterval(QApplication::doubleClickInterval());
    connect(&clickTimer_, &QTimer::timeout, this, &TForm_play::pictureClicked);
    setMenu(true, false, false);
    layoutControls();
}

TForm_play::~TForm_play()
{
    // The window leaves the host's listeners before the stop, so that the host no longer has it as
    // a listener while it is being torn down.
    host_.RemoveListener(this);
    // The player draws into PLAY_WINDOW: it stops before the canvas goes.
    player_.Stop(true);
}

// Creates the controls and connects them; apart from the volume pictures their places come from
// layoutControls. Two surfaces share the picture area: PLAY_WINDOW, which the player draws into,
// and PaintBox1 beneath it, which shows the decoded pictures once PLAY_WINDOW is hidden. The logo
// and the audio picture are children of PLAY_WINDOW, so they can be seen only while it is shown.
void TForm_play::buildControls()
{
    PLAY_WINDOW = new PlayerCanvas(this);
    PLAY_WINDOW->setObjectName(QStringLiteral("PLAY_WINDOW"));
    PaintBox1 = new TMYPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    connect(PaintBox1, &TMYPaintBox::paint, this, &TForm_play::paintFrame);
    PaintBox1->lower();
    Image5 = Picture(PLAY_WINDOW, "Image5", "play_logo.png");
    Audio_picture = new TGlintImage(PLAY_WINDOW);
    Audio_picture->setObjectName(QStringLiteral("Audio_picture"));
    Audio_picture->hide();
    for (QWidget* picture : {static_cast<QWidget*>(PLAY_WINDOW), static_cast<QWidget*>(PaintBox1),
                             static_cast<QWidget*>(Image5), static_cast<QWidget*>(Audio_picture)}) {
        // Tracking delivers moves without a pressed button, which revealSlider needs to bring up
        // the slider when the cursor nears the lower edge.
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }

    Image2 = Picture(this, "Image2", "play_title.png", true);
    Image3 = Picture(this, "Image3", "play_title_text.png");
    Title_label = TimeLabel(this, "Title_label", QString(), Qt::AlignLeft);
    // Presses on the name pass through to what lies beneath it, as if the label were not there.
    Title_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    GlintButton3 = SkinButton(this, "GlintButton3", "play_btn_close.png", QRect(0, 0, 21, 21), QStringLiteral("Close"));
    GlintButton4 = SkinButton(this, "GlintButton4", "play_btn_max.png", QRect(0, 0, 21, 21), QStringLiteral("Maximise"));
    GlintButton5 =
        SkinButton(this, "GlintButton5", "play_btn_restore.png", QRect(0, 0, 21, 21), QStringLiteral("Restore"));
    GlintButton5->hide();
    connect(GlintButton3, &TGlintButton::clicked, this, [this] { close(); });
    connect(GlintButton4, &TGlintButton::clicked, this, &TForm_play::GlintButton4Click);
    connect(GlintButton5, &TGlintButton::clicked, this, &TForm_play::GlintButton5Click);

    Strip_image = Picture(this, "Strip_image", "play_strip.png", true);
    stop_button = SkinButton(this, "stop_button", "play_btn_stop.png", QRect(0, 0, 30, 30), QStringLiteral("Stop"));
    pre_button = SkinButton(this, "pre_button", "play_btn_prev.png", QRect(0, 0, 30, 30), QStringLiteral("Previous"));
    play_button = SkinButton(this, "play_button", "play_btn_play.png", QRect(0, 0, 38, 38), QStringLiteral("Play"));
    pause_button =
        SkinButton(this, "pause_button", "play_btn_pause.png", QRect(0, 0, 38, 38), QStringLiteral("Pause"));
    next_button = SkinButton(this, "next_button", "play_btn_next.png", QRect(0, 0, 30, 30), QStringLiteral("Next"));
    pause_button->hide();
    connect(stop_button, &TGlintButton::clicked, this, &TForm_play::stop_buttonClick);
    connect(pre_button, &TGlintButton::clicked, this, &TForm_play::pre_buttonClick);
    connect(play_button, &TGlintButton::clicked, this, &TForm_play::play_buttonClick);
    connect(pause_button, &TGlintButton::clicked, this, &TForm_play::pause_buttonClick);
    connect(next_button, &TGlintButton::clicked, this, &TForm_play::next_buttonClick);

    Label8 = TimeLabel(this, "Label8", QStringLiteral("00:00:00"), Qt::AlignRight);
    Label_slash = TimeLabel(this, "Label_slash", QStringLiteral("/"), Qt::AlignHCenter);
    Label7 = TimeLabel(this, "Label7", QStringLiteral("00:00:00"), Qt::AlignLeft);

    Image11 = Picture(this, "Image11", "play_volume.png");
    Image13 = Picture(this, "Image13", "play_volume_fill.png", true);
    Image12 = Picture(this, "Image12", "play_volume_knob.png");
    Image12->setCursor(Qt::SizeHorCursor);
    Image12->installEventFilter(this);
    Image14 = Picture(this, "Image14", "play_sound_on.png");
    Image15 = Picture(this, "Image15", "play_sound_off.png");
    Image14->setToolTip(QStringLiteral("Mute"));
    Image15->setToolTip(QStringLiteral("Sound on"));
    Image15->hide();
    connect(Image14, &TGlintImage::clicked, this, &TForm_play::Image14Click);
    connect(Image15, &TGlintImage::clicked, this, &TForm_play::Image15Click);
    Image9 = Picture(this, "Image9", "play_grip.png");
    // Kept because the grip's picture is emptied during a drag that the window follows by itself,
    // and has to be put back at its end.
    gripPicture_ = Image9->Picture();
    Image9->setCursor(Qt::SizeFDiagCursor);

    jd_bar = new TSeekSlider(this);
    // Hidden until the cursor comes near the lower edge of the picture; revealSlider shows it.
    jd_bar->hide();
    connect(jd_bar, &TSeekSlider::changedWhileHeld, this, &TForm_play::jd_barChange);
    connect(jd_bar, &TSeekSlider::released, this, &TForm_play::jd_barRelease);
    connect(jd_bar, &TSeekSlider::mouseLeft, jd_bar, &QWidget::hide);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Play_item = PopupMenu1->addAction(QStringLiteral("Play"), this, &TForm_play::play_buttonClick);
    Pause_item = PopupMenu1->addAction(QStringLiteral("Pause"), this, &TForm_play::pause_buttonClick);
    Stop_item = PopupMenu1->addAction(QStringLiteral("Stop"), this, &TForm_play::stop_buttonClick);
    FullScreen_item = PopupMenu1->addAction(QStringLiteral("Full screen"), this, [this] {
        if (!fullScreen_)
            FullScreenSwitch(false);
    });
    // Maximised without full screen, the item brings the window back to its
    // size, as the restore button does.
    ExitFullScreen_item = PopupMenu1->addAction(QStringLiteral("Exit full screen"), this, [this] {
        if (fullScreen_)
            FullScreenSwitch(false);
        else if (maximised_)
            GlintButton5Click();
    });

    // Offsets of the volume pictures from the next button, as placed at creation.
    const int nextLeft = (kClientWidth - 38) / 2 + 38 + 8;
    // nextLeft repeats layoutControls' sum for the next button at the creation size. Keeping the
    // volume track as an offset from that button lets the whole group move with the centred
    // transport buttons when the window is resized. The sound picture stands 26 pixels left of the
    // track.
    volumeOffsetFromNext_ = kVolumeBaseAtCreation - nextLeft;
    soundOffsetFromNext_ = volumeOffsetFromNext_ - 26;
    // Has to come before the first layoutControls, which reads the knob's distance from
    // volumeBase_ and carries it over to the new base.
    placeVolume(KnobLeftForVolume(player_.AudioVolume(), volumeBase_));
}

// The space between title bar and control strip, or the whole window in full screen. The height is
// held at 0 or more, so a very low window gives an empty area and not a negative one.
QRect TForm_play::pictureArea() const
{
    if (panelFills_)
        return rect();
    return QRect(0, kTitleHeight, width(), std::max(0, height() - kTitleHeight - kStripHeight));
}

// Places the controls for the present size. It may run at any time after buildControls, since the
// volume is carried over as the knob's distance from its base. In full screen the two picture
// surfaces are left to the code that made them fill the window.
void TForm_play::layoutControls()
{
    const int w = width();
    const int h = height();
    const QRect picture = pictureArea();
    if (!panelFills_) {
        PLAY_WINDOW->setGeometry(picture);
        PaintBox1->setGeometry(picture);
    }
    centrePictures();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: an area with top 30 and
    // height 300 has bottom() 329, and the slider's lower edge then meets row 330.
    jd_bar->setGeometry(picture.left(), picture.bottom() + 1 - TSeekSlider::kHeight, picture.width(),
                        TSeekSlider::kHeight);

    Image2->setGeometry(0, 0, w, kTitleHeight);
    Image3->move(0, 0);
    Title_label->setGeometry(kTitlePictureWidth, 0, std::max(0, w - 42 - 8 - kTitlePictureWidth), kTitleHeight);
    GlintButton3->move(w - 21, 0);
    GlintButton4->move(w - 42, 0);
    GlintButton5->move(w - 42, 0);

    const int strip = h - kStripHeight;
    Strip_image->setGeometry(0, strip, w, kStripHeight);
    // The play button is centred and the others follow from it, 8 pixels apart. With a width of
    // 900 play stands at 431, previous at 393, stop at 355 and next at 477.
    const int playLeft = (w - 38) / 2;
    play_button->move(playLeft, strip + (kStripHeight - 38) / 2);
    pause_button->move(playLeft, strip + (kStripHeight - 38) / 2);
    pre_button->move(playLeft - 8 - 30, strip + (kStripHeight - 30) / 2);
    stop_button->move(pre_button->x() - 8 - 30, strip + (kStripHeight - 30) / 2);
    next_button->move(playLeft + 38 + 8, strip + (kStripHeight - 30) / 2);
    Label8->setGeometry(6, strip + 16, 58, 18);
    Label_slash->setGeometry(64, strip + 16, 10, 18);
    Label7->setGeometry(74, strip + 16, 60, 18);

    // Read before volumeBase_ changes; taken afterwards, the distance would mix the old knob place
    // with the new base and the knob would show another volume.
    const int knobOffset = Image12->x() - volumeBase_;
    volumeBase_ = next_button->x() + volumeOffsetFromNext_;
    Image11->move(volumeBase_, strip + (kStripHeight - Image11->height()) / 2);
    Image14->move(next_button->x() + soundOffsetFromNext_, strip + (kStripHeight - Image14->height()) / 2);
    Image15->move(Image14->pos());
    placeVolume(volumeBase_ + knobOffset);
    if (!gripDragging_)
        Image9->move(w - Image9->width(), h - Image9->height());
    Image9->raise();
    // Tests fullScreen_ and not panelFills_: on the way into full screen the resize arrives while
    // panelFills_ is still false, and a mask set here would undo the clearMask of FullScreenSwitch
    // and round the corners of the full screen.
    if (!fullScreen_)
        setMask(RoundedWindowRegion(size(), kCornerEllipse));
}

// Puts the knob at knobLeft, limited to its track, and stretches the fill up to it. The knob's
// distance from volumeBase_ is the volume as the window holds it: dragVolume turns it into the
// player's value and layoutControls preserves it.
void TForm_play::placeVolume(int knobLeft)
{
    const int strip = height() - kStripHeight;
    knobLeft = ClampKnobLeft(knobLeft, volumeBase_);
    Image12->move(knobLeft, strip + (kStripHeight - Image12->height()) / 2);
    Image13->setGeometry(volumeBase_ + 4, Image12->y(), std::max(0, knobLeft - volumeBase_), Image12->height());
    // The fill lies under part of the knob, so the knob goes back on top.
    Image12->raise();
}

// ------------------------------------------------------------ the list

void TForm_play::centrePictures()
{
    Image5->move((PLAY_WINDOW->width() - Image5->width()) / 2, (PLAY_WINDOW->height() - Image5->height()) / 2);
    Audio_picture->move((PLAY_WINDOW->width() - Audio_picture->width()) / 2,
                        (PLAY_WINDOW->height() - Audio_picture->height()) / 2);
}

// Selects an item without touching playback. The list is kept by pointer and not owned, so it has
// to stay alive for as long as the window may use it; null is allowed and means that there is
// nothing to play.
void TForm_play::SetPlayList(PlayList* list, int index)
{
    list_ = list;
    index_ = index;
    showDuration();
}

void TForm_play::showDuration()
{
    // No list or an index outside it gives 0, which also keeps play_buttonClick from starting
    // anything. The same value scales the slider in both directions.
    duration_ = list_ && index_ >= 0 && index_ < list_->Count() ? list_->Item(index_).Duration : 0;
    Label7->setCaption(ClockText(duration_));
    showTitle();
}

// "Play - name.ext" in the window's title; the name also after the title
// picture, which has no room for it.
void TForm_play::showTitle()
{
    const bool item = list_ && index_ >= 0 && index_ < list_->Count();
    const QString file = item ? QString::fromStdString(list_->Item(index_).SourceFile) : QString();
    const QString name = QFileInfo(file).fileName();
    setWindowTitle(name.isEmpty() ? kCaption : kCaption + QStringLiteral(" - ") + name);
    Title_label->setCaption(name);
    Title_label->setToolTip(name);
}

// A file without video plays under its picture from the list (the music
// picture when the item has none); null hides it.
void TForm_play::showAudioPicture(const PlayItem* item)
{
    if (item == nullptr) {
        Audio_picture->hide();
        return;
    }
    // Both the task and its thumbnail may be missing, and a thumbnail may turn into a null image;
    // each case leads to the music picture below.
    QImage picture = item->Task && item->Task->Thumbnail ? ImageOf(*item->Task->Thumbnail) : QImage();
    if (picture.isNull())
        picture = ProgramPicture(QStringLiteral("skins/row_music.png"));
    Audio_picture->setPicture(picture);
    Audio_picture->resize(picture.size());
    // The new picture may differ in size from the last one, so its place is worked out again.
    centrePictures();
    Audio_picture->setVisible(!picture.isNull());
}

// Changes the item and asks the player to stop without waiting for it. Nothing is started here;
// play_buttonClick does that for the new index.
void TForm_play::HandOver(PlayList* list, int index)
{
    SetPlayList(list, index);
    player_.Stop(false);
}

// Plays the item and blocks in exec until the window closes. Playback starts before exec, so the
// file is opened before the dialog's own event loop runs.
int TForm_play::PlayModal(PlayList* list, int index, const QWidget* owner)
{
    // A player left in pause would make play_buttonClick resume the former file instead of opening
    // this one, so it is stopped first, with wait.
    player_.Stop(true);
    SetPlayList(list, index);
    Label8->setCaption(ClockText(0));
    play_buttonClick();
    if (owner) {
        const QRect frame = geometry();
        // Centred over the owner: half the window's own size is taken off the owner's centre
        // point.
        move(owner->geometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    return exec();
}

// ------------------------------------------------------------ transport

void TForm_play::play_buttonClick()
{
    // The duration is in microseconds and rounded to whole seconds: 499999 rounds to 0 and does
    // not play, 500000 rounds to 1 and does. The index is tested before the list is read below.
    if (std::llround(duration_ / 1e6) == 0 || !list_ || index_ < 0 || index_ >= list_->Count())
        return;
    Image5->hide();
    // Pause is the one state that continues. Any other, playing included, stops with wait and
    // opens the current item from its start.
    if (player_.State() == TPlayState::Pause) {
        player_.Resume();
    } else {
        player_.Stop(true);
        player_.SetScreenWidth(0);
        player_.SetScreenHeight(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (showWait_)
            showWait_(true);
        // A copy of the entry, used for the whole opening; the task it points to is still the
        // shared one.
        const PlayItem item = list_->Item(index_);
        player_.SetAudioHook(false);
        TFFDecoder& decoder = host_.Decoder();
        const bool loaded = decoder.LoadFile(item.SourceFile);
        // The decoder is asked before the player opens anything, because its answer decides who
        // shows the picture. With a video stream the window draws decoded pictures itself and the
        // player's video and display are disabled; otherwise the player gets them enabled. The
        // decoder keeps the file open only in the first case.
        fileMode_ = loaded && decoder.VideoStreamCount() > 0;
        const bool soundOnly = loaded && !fileMode_ && decoder.AudioStreamCount() > 0;
        if (!fileMode_)
            decoder.CloseFile();
        // Null for a file with video and for one that did not load, which hides a picture left
        // from the item before.
        showAudioPicture(soundOnly ? &item : nullptr);
        PLAY_WINDOW->setVisible(!fileMode_ || panelFills_);
        PLAY_WINDOW->Clear();
        player_.SetDisableVideo(fileMode_);
        player_.SetDisableDisplay(fileMode_);
        // The position events drive the drawing in file mode, so their interval then comes from
        // the decoder's side and not from the default.
        player_.SetPositionInterval(fileMode_ ? pictures_.PositionInterval() : kDefaultPositionIntervalMs);
        // A file that does not open leaves the picture black; the
        // controls keep working.
        player_.Open(item.SourceFile, PLAY_WINDOW, false);
        // After Open, since the size is asked of the player for the file it has just opened.
        frame_.allocate(player_.VideoWidth(), player_.VideoHeight(), 24);
        // The image has no pixels of its own: it points into frame_. Once that buffer is allocated
        // anew the old image must go before the next paint, or paintFrame would read memory that
        // may be gone.
        frameImage_ = QImage();
        chooseStreams(item);
        // Override cursors stack in Qt, so each set needs its restore. A return added between the
        // two would leave the wait cursor on the whole program.
        QApplication::restoreOverrideCursor();
        player_.SetBitsPerPixel(32);
        if (showWait_)
            showWait_(false);
        PaintBox1->update();
    }
    swapPlayPauseSoon(true);
    setMenu(false, true, true);
}

// Hands the task's choice of tracks to the player, which has to have the file open by then. An
// entry without a task keeps the streams the player chose, and the video hook is changed only when
// the choice holds a value for it.
void TForm_play::chooseStreams(const PlayItem& item)
{
    if (!item.Task)
        return;
    const PlayStreams streams = ChoosePlayStreams(*item.Task);
    if (streams.videoHook)
        player_.SetVideoHook(*streams.videoHook);
    player_.SetAudioStream(streams.audio);
    player_.SetSubtitleStream(streams.subtitle);
}

void TForm_play::pause_buttonClick()
{
    player_.Pause();
    swapPlayPauseSoon(false);
    setMenu(true, false, true);
}

void TForm_play::stop_buttonClick()
{
    // The logo is a child of PLAY_WINDOW, which is hidden while a video plays in file mode;
    // without this line Image5->show() below would bring up nothing.
    PLAY_WINDOW->show();
    player_.Stop(false);
    player_.SetScreenWidth(0);
    player_.SetScreenHeight(0);
    PLAY_WINDOW->Clear();
    showAudioPicture(nullptr);
    Image5->show();
    swapPlayPauseSoon(false);
    setMenu(true, false, false);
    Pause_item->setEnabled(false);
    FullScreen_item->setEnabled(false);
    ExitFullScreen_item->setEnabled(false);
}

// Does nothing at the first entry or without a list; there is no wrap to the last one.
void TForm_play::pre_buttonClick()
{
    if (!list_ || index_ <= 0)
        return;
    --index_;
    showDuration();
    // With wait, and before play_buttonClick: that would otherwise only resume a paused player and
    // keep playing the former file under the new title.
    player_.Stop(true);
    play_buttonClick();
}

// The counterpart of pre_buttonClick, ending at the last entry. With three entries it moves from
// index 1 to 2 and then does nothing more.
void TForm_play::next_buttonClick()
{
    if (!list_ || index_ >= list_->Count() - 1)
        return;
    ++index_;
    showDuration();
    player_.Stop(true);
    play_buttonClick();
}

// Notes which button is to show and restarts the timer. The last call wins: play followed by pause
// within 300 ms ends in one swap, with the play button showing.
void TForm_play::swapPlayPauseSoon(bool showPause)
{
    showPauseNext_ = showPause;
    S_H_Timer1.start();
}

void TForm_play::S_H_Timer1Timer()
{
    S_H_Timer1.stop();
    // In full screen both stay hidden; FullScreenSwitch chooses one from the player's state when
    // it leaves.
    pause_button->setVisible(showPauseNext_ && !fullScreen_);
    play_button->setVisible(!showPauseNext_ && !fullScreen_);
    PLAY_WINDOW->update();
}

// Sets the three transport items as given. The full-screen items follow the window's state and not
// the caller's, so they are worked out here too.
void TForm_play::setMenu(bool play, bool pause, bool stop)
{
    Play_item->setEnabled(play);
    Pause_item->setEnabled(pause);
    Stop_item->setEnabled(stop);
    setFullScreenItems();
}

void TForm_play::setFullScreenItems()
{
    // The window's own flag: without a window manager the maximised state
    // is never confirmed by one.
    const bool full = fullScreen_ || maximised_ || isMaximized();
    FullScreen_item->setEnabled(!full);
    ExitFullScreen_item->setEnabled(full);
}

// ------------------------------------------------------------ player events

bool TForm_play::PlayerListening() const
{
    return isVisible();
}

void TForm_play::PlayerFileOpened()
{
    jd_bar->SetValue(0);
    // The knob follows the volume the player has with the new file, so that the two agree.
    placeVolume(KnobLeftForVolume(player_.AudioVolume(), volumeBase_));
}

// The heartbeat of playback: shows the time, paints the next picture when one is due and moves the
// slider. jd_barChange also calls it by hand.
void TForm_play::PlayerPosition(int64_t position)
{
    Label8->setCaption(ClockText(position));
    // The tests run from left to right: without video nothing is decoded, and paintDecodedFrame is
    // reached only when FollowClock returns true. If the picture then cannot be copied, playback
    // is stopped.
    if (fileMode_ && pictures_.FollowClock(position) && !paintDecodedFrame()) {
        player_.Stop(false);
        return;
    }
    // The slider belongs to the user while it is held, during a seek and until seek_timer runs
    // out. Without these tests a position from before the seek would pull it back.
    if (!jd_bar->Held() && !seeking_ && !recentSeek_)
        jd_bar->SetValue(SeekValueFor(position, duration_));
}

void TForm_play::PlayerAudioPosition(int64_t position)
{
    Label8->setCaption(ClockText(position));
}

// The decoder's last picture into the frame bitmap, with the item's
// subtitles when it has an added file or a Matroska track, then painted.
bool TForm_play::paintDecodedFrame()
{
    // A false return leaves the image shown before in place and lets the caller decide;
    // PlayerPosition stops the player on it.
    if (!pictures_.CopyPicture(frame_))
        return false;
    const PlayItem item = list_ && index_ >= 0 && index_ < list_->Count() ? list_->Item(index_) : PlayItem{};
    if (TDVDItem* task = item.Task) {
        const int last = int(task->SubtitleTracks.size()) - 1;
        // The first test wants the last of at least two entries: with three entries last is 2, so
        // index 2 qualifies; with a single entry last is 0 and it cannot. The second takes any
        // index above 0, for MKV sources only. Other choices are not drawn here.
        if ((task->SubtitleIndex == last && last > 0) || (task->SourceFormat == "MKV" && task->SubtitleIndex > 0))
            host_.DrawSubtitles(frame_, *task, pictures_.PictureTime());
    }
    // No copy is made: the image reads frame_.pixels directly, so frame_ may not be resized while
    // the image is in use. The stride is passed because rows may be longer than their pixels.
    frameImage_ = QImage(frame_.pixels.data(), frame_.width, frame_.height, frame_.stride,
                         frame_.bitsPerPixel == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    PaintBox1->update();
    return true;
}

// At the end Play comes back, and playing starts the file anew.
void TForm_play::PlayerEnded()
{
    swapPlayPauseSoon(false);
    setMenu(true, false, true);
}

void TForm_play::paintFrame(QPainter& painter)
{
    const QRect box = PaintBox1->rect();
    // The whole box is blackened first, which gives the bars beside a picture of another shape and
    // the empty view when there is no picture.
    painter.fillRect(box, Qt::black);
    if (frameImage_.isNull() || !fileMode_)
        return;
    // Fitted into the picture area, keeping the aspect, scaled smoothly.
    const PlayRect place = FitPictureInto(frameImage_.width(), frameImage_.height(), box.width(), box.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(place.left, place.top, place.width, place.height), frameImage_);
}

// ------------------------------------------------------------ seek slider

void TForm_play::jd_barChange(int value)
{
    if (!player_.IsPaused()) {
        player_.Pause();
        pausedForSeek_ = true;
    }
    seeking_ = true;
    recentSeek_ = true;
    const int64_t position = SeekPositionFor(value, duration_);
    // To a key frame and with wait, so that each step of the drag has landed before the next; the
    // release then makes the finer seek.
    player_.Seek(position, TFFPlayer::kSeekKeyFrame, true);
    // The decoder's first picture after its seek is painted at once: the
    // position event alone would take it for one to catch up on.
    if (fileMode_ && host_.Decoder().Seek(position) && host_.Decoder().DecodeFrame())
        paintDecodedFrame();
    // The pause above does not swap the buttons, so a visible play button means that playback was
    // not running when the drag began. The time label is then brought up to date by hand. The
    // slider stays put, as seeking_ is set.
    if (play_button->isVisible())
        PlayerPosition(position);
}

void TForm_play::jd_barRelease(int value)
{
    // The final seek takes the first frame at or after the position, where the drag only went to
    // key frames, and does not wait.
    player_.Seek(SeekPositionFor(value, duration_), TFFPlayer::kSeekAnyFrame, false);
    if (pausedForSeek_) {
        player_.Resume();
        pausedForSeek_ = false;
    }
    seeking_ = false;
    // seeking_ ends at once, but recentSeek_ holds the slider for another five seconds. A new
    // release within that time starts the count again.
    seek_timer.start();
}

void TForm_play::seek_timerTimer()
{
    recentSeek_ = false;
    seek_timer.stop();
}

// Shows the slider when y, in the coordinates of over, is close to the lower edge, and hides it
// further up. A held slider stays, since a drag may well wander upwards.
void TForm_play::revealSlider(QWidget* over, int y)
{
    const int bottom = over == PLAY_WINDOW ? PLAY_WINDOW->height() : PaintBox1->height();
    if (bottom - y < kSeekRevealDistance) {
        jd_bar->show();
        jd_bar->raise();
    } else if (!jd_bar->Held()) {
        jd_bar->hide();
    }
}

// ------------------------------------------------------------ full screen

void TForm_play::FullScreenSwitch(bool fromEscape)
{
    if (!fromEscape) {
        if (player_.IsPaused())
            play_buttonClick();
        else
            pause_buttonClick();
    }
    fullScreen_ = !fullScreen_;
    // panelFills_ tells which layout is really in place. If it already matches the wanted state
    // there is nothing to rearrange.
    if (fullScreen_ == panelFills_)
        return;
    const bool entering = fullScreen_;
    if (entering) {
        // Saved before anything is hidden or resized; leaving full screen needs both values as
        // they were.
        savedPanel_ = PLAY_WINDOW->geometry();
        savedGeometry_ = geometry();
    }
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // The two picture surfaces and the seek slider stay in use in full screen. Children that
        // are windows of their own, such as the popup menu, are not part of the layout.
        if (!widget || widget == PLAY_WINDOW || widget == PaintBox1 || widget == jd_bar || widget->isWindow())
            continue;
        if (entering)
            widget->hide();
    }
    if (entering) {
        clearMask();
        setWindowState(windowState() | Qt::WindowFullScreen);
        // The geometry is set as well as the state, so that the window fills the screen even where
        // no window manager acts on the state.
        if (QScreen* screen = this->screen())
            setGeometry(screen->geometry());
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(savedGeometry_);
    }
    // From here on resizeEvent treats the window in the new way: surfaces filling it in full
    // screen, layoutControls otherwise.
    panelFills_ = entering;
    if (entering) {
        PLAY_WINDOW->setGeometry(rect());
        PaintBox1->setGeometry(rect());
        centrePictures();
    }
    player_.UpdateScreenPosition();
    if (!entering) {
        // Only controls that show in every windowed state are listed. The pairs of which one half
        // shows are set below from maximised_, the mute and the pause state.
        for (QWidget* widget : {static_cast<QWidget*>(Image2), static_cast<QWidget*>(Image3),
                                static_cast<QWidget*>(Title_label), static_cast<QWidget*>(GlintButton3),
                                static_cast<QWidget*>(Strip_image),
                                static_cast<QWidget*>(stop_button), static_cast<QWidget*>(pre_button),
                                static_cast<QWidget*>(next_button), static_cast<QWidget*>(Label8),
                                static_cast<QWidget*>(Label_slash), static_cast<QWidget*>(Label7),
                                static_cast<QWidget*>(Image11), static_cast<QWidget*>(Image12),
                                static_cast<QWidget*>(Image13), static_cast<QWidget*>(Image9)})
            widget->show();
        GlintButton4->setVisible(!maximised_);
        GlintButton5->setVisible(maximised_);
        Image14->setVisible(!player_.Mute());
        Image15->setVisible(player_.Mute());
        const bool pauseShows = !player_.IsPaused();
        pause_button->setVisible(pauseShows);
        play_button->setVisible(!pauseShows);
        PLAY_WINDOW->setGeometry(savedPanel_);
        PaintBox1->setGeometry(savedPanel_);
        PaintBox1->show();
        // Needs panelFills_ already false, or pictureArea would return the whole window and the
        // surfaces would not be placed. It also sets the rounded mask again.
        layoutControls();
    }
    setFullScreenItems();
    PaintBox1->update();
}

// Maximises onto the screen's available area, which leaves out task bars and the like. The former
// geometry is saved first, for GlintButton5Click.
void TForm_play::GlintButton4Click()
{
    normalGeometry_ = geometry();
    maximised_ = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    player_.UpdateScreenPosition();
    // The button is swapped after the click is over. Passing this as context drops the call if the
    // window is destroyed first, and fullScreen_ is read when the timer fires because it may have
    // changed by then.
    QTimer::singleShot(kSwapDelayMs, this, [this] {
        GlintButton4->hide();
        GlintButton5->setVisible(!fullScreen_);
        setFullScreenItems();
    });
}

void TForm_play::GlintButton5Click()
{
    maximised_ = false;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // Without an earlier maximise there is no saved geometry, and the window keeps the one it has.
    if (normalGeometry_.isValid())
        setGeometry(normalGeometry_);
    player_.UpdateScreenPosition();
    QTimer::singleShot(kSwapDelayMs, this, [this] {
        GlintButton5->hide();
        GlintButton4->setVisible(!fullScreen_);
        setFullScreenItems();
    });
}

// ------------------------------------------------------------ volume

void TForm_play::Image14Click()
{
    // Muting leaves the volume and the knob alone, so sound comes back as loud as it was.
    player_.SetMute(true);
    Image14->hide();
    Image15->show();
}

void TForm_play::Image15Click()
{
    player_.SetMute(false);
    Image15->hide();
    Image14->show();
}

// Moves the volume knob with the left button. True means the event was used up; false lets
// eventFilter pass it on.
bool TForm_play::dragVolume(QEvent* event)
{
    if (!IsMouseEvent(event))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = int(mouse->globalPosition().x());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        volumeDragging_ = true;
        // The distance between cursor and knob at the press, kept through the drag so that the
        // knob does not jump. Pressed at 1000 with the knob at 700 it is 300; a move to 1010 puts
        // the knob at 710. Screen coordinates are used because the knob itself moves under the
        // cursor.
        volumeGrabX_ = x - Image12->x();
        return true;
    case QEvent::MouseMove:
        if (!volumeDragging_)
            return false;
        placeVolume(x - volumeGrabX_);
        // Computed from where the knob really stands, after placeVolume has limited it, so that
        // dragging past an end of the track stays at that end's volume.
        player_.SetAudioVolume(VolumeForFill(Image12->x() - volumeBase_));
        return true;
    case QEvent::MouseButtonRelease:
        volumeDragging_ = false;
        return true;
    default: return false;
    }
}

// ------------------------------------------------------------ events

bool TForm_play::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image12)
        return dragVolume(event) || QDialog::eventFilter(watched, event);
    auto* over = qobject_cast<QWidget*>(watched);
    // The logo lies on top of PLAY_WINDOW, so the mouse over it counts as being over the canvas.
    if (watched == Image5)
        over = PLAY_WINDOW;
    if ((over == PLAY_WINDOW || over == PaintBox1) && IsMouseEvent(event)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseMove: {
            // Mapped from the screen position, because the event's own coordinates belong to the
            // watched widget, which may be the logo and not over.
            const QPoint at = over->mapFromGlobal(mouse->globalPosition().toPoint());
            revealSlider(over, at.y());
            break;
        }
        case QEvent::MouseButtonRelease:
            // The release that ends a double-click is no click of its own.
            if (mouse->button() == Qt::LeftButton && !std::exchange(doubleClickRelease_, false))
                clickTimer_.start();
            break;
        case QEvent::MouseButtonDblClick:
            if (mouse->button() == Qt::LeftButton) {
                // A double-click arrives as press, release, double-click, release. The first
                // release started the click timer, which is stopped here; the flag makes the
                // second release start none.
                clickTimer_.stop();
                doubleClickRelease_ = true;
                FullScreenSwitch(false);
                return true;
            }
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A click on the picture plays or pauses, as the button that shows does.
void TForm_play::pictureClicked()
{
    // In full screen both buttons are hidden, so their visibility says nothing there and the
    // player is asked instead.
    if (play_button->isVisible() || (fullScreen_ && player_.IsPaused()))
        play_buttonClick();
    else
        pause_buttonClick();
}

void TForm_play::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!panelFills_)
        layoutControls();
    else {
        PLAY_WINDOW->setGeometry(rect());
        PaintBox1->setGeometry(rect());
        centrePictures();
    }
    // The player is told after the surfaces have their new geometry, so that it finds the canvas
    // where it now is.
    player_.UpdateScreenPosition();
}

void TForm_play::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // A move changes the canvas's place on the screen though not inside the window, so the player
    // has to hear of it as well.
    player_.UpdateScreenPosition();
}

void TForm_play::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc leaves full screen without touching playback; out of full
        // screen it closes the window, as it does every dialog.
        if (fullScreen_)
            FullScreenSwitch(true);
        else
            close();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_play::contextMenuEvent(QContextMenuEvent* event)
{
    // The state may have changed without the window's own buttons, so the items are brought up to
    // date just before they show.
    setFullScreenItems();
    PopupMenu1->popup(event->globalPos());
}

void TForm_play::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

// Over the main window also where no window manager keeps it on top.
void TForm_play::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// The common end of the dialog: QDialog turns a close into reject(), which calls this. It stops
// the player without waiting and puts the logo, buttons and menu back, as the same window can be
// shown again.
void TForm_play::done(int result)
{
    // First of all, so that the window gets back its saved size and controls; with true, so that
    // the switch does not start or pause playback on the way out.
    if (fullScreen_)
        FullScreenSwitch(true);
    player_.Stop(false);
    PLAY_WINDOW->show();
    PLAY_WINDOW->Clear();
    showAudioPicture(nullptr);
    Image5->show();
    // Set directly and not through the swap timer, so that the buttons are right at once.
    pause_button->hide();
    play_button->show();
    setMenu(true, false, false);
    QDialog::done(result);
}

}  // namespace orvanta
