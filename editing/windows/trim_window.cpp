/*
 * Drives a modal trimming dialog. Clicks and drags become calls on session_, which holds the
 * section, and on player_, which runs the preview; ShowSection then copies the session's state
 * back to the markers, range bar and length label. ShowFor lends the window a task, the show event
 * runs FormActivate, and OK and Cancel both end in done, which stops the player and readies the
 * window for its next task. Playback positions arrive through PositionStep, which moves the
 * progress and pauses when the session asks for it. The visibility of pause_button doubles as the
 * playing state, so swapping the two buttons changes behaviour as well as looks.
 */
#include "editing/windows/trim_window.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>

#include "core/task_record.h"
#include "editing/ff_trim_player.h"
#include "editing/trim_section.h"
#include "editing/windows/drag_handle.h"
#include "info/message_box.h"
#include "platform/qt/player_canvas.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"

namespace orvanta {

namespace {

constexpr int kDragBand = 20;
constexpr QRect kPlayWindow(1, 33, 898, 411);
constexpr int kMarkerTop = 476;
constexpr int kRangeTop = 477;
constexpr int kRangeHeight = 11;
// The progress line lies within the height of the range bar: 481 to 485 inside 477 to 488. Moving
// one of the two means moving the other.
constexpr int kProgressTop = 481;
constexpr int kProgressHeight = 4;
constexpr int kTimeTop = 452;
constexpr int kControlsTop = 500;
constexpr int kVolumeKnobTop = 510;
constexpr int kVolumeFillTop = 515;
// While this delay runs, the old button is still visible, and Playing() answers from that.
constexpr int kSwapDelayMs = 300;
constexpr int64_t kMicroseconds = 1000000;
constexpr QRgb kSectionBlue = qRgb(160, 196, 240);
const char* const kSaveQuestion = "Do you want to save changes?";

QWidget* Bar(QWidget* parent, const char* name, QRgb colour)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAttribute(Qt::WA_StyledBackground);
    // QColor::name() gives the "#rrggbb" form that a style sheet accepts; kSectionBlue, for
    // example, becomes #a0c4f0.
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(colour).name()));
    return bar;
}

QLabel* TimeLabel(QWidget* parent, const char* name, QRect place, Qt::Alignment align)
{
    auto* label = new QLabel(QStringLiteral("00:00:00"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    // Callers pass the horizontal alignment only; the vertical centring is added here.
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

TGlintButton* Button(QWidget* parent, const char* name, const char* picture, QPoint at, const char* hint)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // picture is a bare file name, since the skins/ folder is put in front of it here.
    button->setPicture(ProgramPicture(QStringLiteral("skins/") + QString::fromLatin1(picture)));
    button->setAni(true);
    button->move(at);
    if (hint != nullptr)
        button->setToolTip(QString::fromLatin1(hint));
    return button;
}

// Whole seconds of a duration, rounded.
int64_t RoundedSeconds(int64_t duration)
{
    // Adding half a second before the integer division rounds to the nearest second: 499999 gives
    // 0, 500000 gives 1 and 1500000 gives 2.
    return (duration + kMicroseconds / 2) / kMicroseconds;
}

}  // namespace

TForm_clip::TForm_clip(MessageBox* tips, QWidget* parent)
    : PictureDialog(QSize(900, 600), QStringLiteral("Trim"), QStringLiteral("skins/clip_bg.png"), kDragBand, parent),
      tips_(tips), player_(std::make_unique<NoTrimPlayer>())
{
    setObjectName(QStringLiteral("Form_clip"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setStyleSheet(PaletteSheet(QStringLiteral("QLabel { color: @text; font-family: @font; font-size: 12px; }"
                                              "QLabel#Panel_wait { background: @white; border: 1px solid @line;"
                                              " font-size: 13px; }")));
    S_H_Timer1.setSingleShot(true);
    S_H_Timer1.setInterval(kSwapDelayMs);
    // Both pointers are null until the first SwapLater. The new button is shown before the old one
    // is hidden, so there is no moment with neither.
    connect(&S_H_Timer1, &QTimer::timeout, this, [this] {
        if (toShow_ != nullptr)
            toShow_->show();
        if (toHide_ != nullptr)
            toHide_->hide();
    });
    buildControls();
}

// Defined here because the header only forward-declares TrimPlayer, and the unique_ptr needs the
// complete type to delete it.
TForm_clip::~TForm_clip() = default;

void TForm_clip::buildControls()
{
    play_window = new PlayerCanvas(this);
    play_window->setObjectName(QStringLiteral("play_window"));
    play_window->setGeometry(kPlayWindow);

    Label8 = TimeLabel(this, "Label8", QRect(17, kTimeTop, 120, 18), Qt::AlignLeft);
    Label7 = TimeLabel(this, "Label7", QRect(763, kTimeTop, 120, 18), Qt::AlignRight);
    auto* sectionCaption = new QLabel(QStringLiteral("Section length:"), this);
    sectionCaption->setGeometry(330, kTimeTop, 116, 18);
    sectionCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = TimeLabel(this, "Label1", QRect(452, kTimeTop, 120, 18), Qt::AlignLeft);

    // The section in a lighter blue around the accent of the progress.
    Image_clip = Bar(this, "Image_clip", kSectionBlue);
    // Created after Image_clip, because later siblings are stacked higher in Qt; the other way
    // round the range would cover the progress. The markers follow for the same reason.
    Image_play = Bar(this, "Image_play", palette::kAccent);
    Image_play->setGeometry(trim::kTrackLeft, kProgressTop, 0, kProgressHeight);

    GlintButton_start = new DragHandle(this);
    GlintButton_start->setObjectName(QStringLiteral("GlintButton_start"));
    GlintButton_start->setPicture(ProgramPicture(QStringLiteral("skins/clip_marker_start.png")), 4);
    GlintButton_start->setToolTip(QStringLiteral("Start"));
    GlintButoon_end = new DragHandle(this);
    GlintButoon_end->setObjectName(QStringLiteral("GlintButoon_end"));
    GlintButoon_end->setPicture(ProgramPicture(QStringLiteral("skins/clip_marker_end.png")), 4);
    GlintButoon_end->setToolTip(QStringLiteral("End"));
    connect(GlintButton_start, &DragHandle::pressedAt, this, [this](int x) { MarkerPressed(TrimMarker::Start, x); });
    connect(GlintButoon_end, &DragHandle::pressedAt, this, [this](int x) { MarkerPressed(TrimMarker::End, x); });
    // Movement and release are connected without saying which marker they belong to: the press has
    // already told the session, which answers through DraggedMarker().
    for (DragHandle* marker : {GlintButton_start, GlintButoon_end}) {
        connect(marker, &DragHandle::movedTo, this, &TForm_clip::MarkerMoved);
        connect(marker, &DragHandle::released, this, &TForm_clip::MarkerReleased);
    }

    audio_have = Button(this, "audio_have", "clip_sound.png", QPoint(148, 505), "Mute");
    // Shares its place with audio_have; SetMute keeps exactly one of the two shown. Play_Button
    // and pause_button share a place in the same way.
    audio_mute = Button(this, "audio_mute", "clip_mute.png", QPoint(148, 505), "Sound on");
    audio_mute->hide();
    connect(audio_have, &TGlintButton::clicked, this, [this] { SetMute(true); });
    connect(audio_mute, &TGlintButton::clicked, this, [this] { SetMute(false); });
    Image_volume = Bar(this, "Image_volume", palette::kAccent);
    Image_volume->setGeometry(trim::kVolumeLeftMin, kVolumeFillTop, trim::kVolumeFillMax, 4);
    Image_volume_button = new DragHandle(this);
    Image_volume_button->setObjectName(QStringLiteral("Image_volume_button"));
    Image_volume_button->setPicture(ProgramPicture(QStringLiteral("skins/clip_volume_knob.png")));
    // The right end of the knob's travel stands for full volume, matching the full-width fill
    // above.
    Image_volume_button->move(trim::kVolumeLeftMax, kVolumeKnobTop);
    Image_volume_button->setToolTip(QStringLiteral("Volume"));
    connect(Image_volume_button, &DragHandle::pressedAt, this, [this](int x) { volumeLastX_ = x; });
    connect(Image_volume_button, &DragHandle::movedTo, this, &TForm_clip::VolumeMoved);

    Play_Button = Button(this, "Play_Button", "clip_play.png", QPoint(300, kControlsTop), "Play");
    pause_button = Button(this, "pause_button", "clip_pause.png", QPoint(300, kControlsTop), "Pause");
    pause_button->hide();
    stop_button = Button(this, "stop_button", "clip_stop.png", QPoint(340, kControlsTop), "Stop");
    GlintButton4 = Button(this, "GlintButton4", "clip_section.png", QPoint(380, kControlsTop), "Play section");
    GlintButton2 = Button(this, "GlintButton2", "clip_previous.png", QPoint(436, kControlsTop), "Previous frame");
    GlintButton3 = Button(this, "GlintButton3", "clip_next.png", QPoint(476, kControlsTop), "Next frame");
    rest_button = Button(this, "rest_button", "clip_reset.png", QPoint(540, kControlsTop + 2), "Reset");
    OK_button = Button(this, "OK_button", "btn_ok.png", QPoint(700, 561), nullptr);
    cancel_button = Button(this, "cancel_button", "btn_cancel.png", QPoint(796, 561), nullptr);
    connect(Play_Button, &TGlintButton::clicked, this, &TForm_clip::Play_ButtonClick);
    connect(pause_button, &TGlintButton::clicked, this, &TForm_clip::pause_buttonClick);
    connect(stop_button, &TGlintButton::clicked, this, &TForm_clip::stop_buttonClick);
    connect(GlintButton4, &TGlintButton::clicked, this, &TForm_clip::GlintButton4Click);
    connect(GlintButton2, &TGlintButton::clicked, this, [this] { StepClick(false); });
    connect(GlintButton3, &TGlintButton::clicked, this, [this] { StepClick(true); });
    connect(rest_button, &TGlintButton::clicked, this, &TForm_clip::rest_buttonClick);
    connect(OK_button, &TGlintButton::clicked, this, &TForm_clip::OK_buttonClick);
    connect(cancel_button, &TGlintButton::clicked, this, &TForm_clip::cancel_buttonClick);

    Panel_wait = new QLabel(QStringLiteral("Please wait..."), this);
    Panel_wait->setObjectName(QStringLiteral("Panel_wait"));
    Panel_wait->setAlignment(Qt::AlignCenter);
    Panel_wait->setGeometry(350, 218, 200, 40);
    Panel_wait->hide();
}

void TForm_clip::SetPlayer(TFFPlayer* player)
{
    // play_window exists by now, since the constructor builds the controls. The null player takes
    // the same route as a real one, through the other overload.
    if (player == nullptr)
        SetPlayer(std::make_unique<NoTrimPlayer>());
    else
        SetPlayer(std::make_unique<FFTrimPlayer>(*player, *play_window));
}

void TForm_clip::SetPlayer(std::unique_ptr<TrimPlayer> player)
{
    // player_ is never null: a null argument is replaced by a NoTrimPlayer, which is why the
    // handlers call it without a check.
    player_ = player != nullptr ? std::move(player) : std::make_unique<NoTrimPlayer>();
}

int TForm_clip::ShowFor(const QWidget* owner, TDVDItem& task)
{
    // The task is borrowed for the length of the modal loop only. Outside it task_ is null, which
    // is what the handlers and PositionStep test before they touch the task.
    task_ = &task;
    const int result = ExecCentredOn(owner);
    task_ = nullptr;
    return result;
}

void TForm_clip::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    // A window can get more than one show event while it is open. The flag lets only the first one
    // load the task, so later ones do not throw away the user's changes; done clears it for the
    // next ShowFor.
    if (!initialised_ && task_ != nullptr)
        FormActivate();
}

void TForm_clip::FormActivate()
{
    initialised_ = true;
    closing_ = false;
    // Taken before the user can do anything, so that Cancel has the value to put back.
    openedTrimSet_ = task_->TrimSet;
    session_.Open(*task_);
    ShowSection();
    Image_play->setGeometry(trim::kTrackLeft, kProgressTop, 0, kProgressHeight);
    Image_play->show();
    Play_Button->show();
    pause_button->hide();
    stop_button->setEnabled(true);
    Panel_wait->hide();

    player_->SetDisableVideo(false);
    player_->SetDisableDisplay(false);
    player_->SetAudioHook(true);
    Label7->setText(QString::fromStdString(FormatClock(task_->Duration)));
    Label8->setText(QStringLiteral("00:00:00"));
    // A file that does not open leaves the preview black; the controls
    // still work on the stored times.
    player_->Open(task_->SourceFile, true);
    player_->SetAudioStream(TaskAudioStream(*task_));
    player_->SetSubtitleStream(TaskSubtitleStream(*task_));

    // Player, knob and fill are set together, as the knob's position is the only record of the
    // volume that VolumeMoved works from. A volume or mute from the previous task does not carry
    // over.
    player_->SetAudioVolume(trim::kFullVolume);
    Image_volume_button->move(trim::kVolumeLeftMax, kVolumeKnobTop);
    Image_volume->resize(trim::kVolumeFillMax, Image_volume->height());
    SetMute(false);
}

void TForm_clip::ShowSection()
{
    GlintButton_start->move(session_.StartLeft(), kMarkerTop);
    GlintButoon_end->move(session_.EndLeft(), kMarkerTop);
    const trim::RangeBar range = session_.Range();
    // A negative width from the session is drawn as an empty bar.
    Image_clip->setGeometry(range.left, kRangeTop, std::max(0, range.width), kRangeHeight);
    Label1->setText(QString::fromStdString(session_.SectionText()));
}

bool TForm_clip::Playing() const
{
    // No separate flag exists, so the result lags behind a click by the swap delay: it stays false
    // for 300 ms after Play. It is also false while the window itself is hidden.
    return pause_button->isVisible();
}

void TForm_clip::SwapLater(TGlintButton* show, TGlintButton* hide)
{
    // Only the latest request survives, because start() restarts a running timer. With Play at 0
    // ms and Stop at 200 ms, the swap due at 300 never happens, and at 500 Play_Button is shown
    // and pause_button hidden.
    toShow_ = show;
    toHide_ = hide;
    S_H_Timer1.start();
}

void TForm_clip::Play_ButtonClick()
{
    // Plain playback ignores the section's end. The flag is cleared before the early return, so it
    // is off even when nothing plays.
    session_.SetPlaySection(false);
    // A source that rounds to zero seconds is not played; 400000 microseconds is such a case.
    if (task_ == nullptr || RoundedSeconds(task_->Duration) == 0)
        return;
    player_->Resume();
    stop_button->setEnabled(true);
    SwapLater(pause_button, Play_Button);
}

void TForm_clip::pause_buttonClick()
{
    player_->Pause();
    // A swap still waiting from Play would otherwise fire after this and bring the pause button
    // back over a paused player.
    S_H_Timer1.stop();
    Play_Button->show();
    pause_button->hide();
}

void TForm_clip::stop_buttonClick()
{
    // Stays disabled until Play or a newly opened task enables it again.
    stop_button->setEnabled(false);
    Image_play->resize(0, kProgressHeight);
    player_->Resume();
    player_->Seek(0, TrimPlayer::kSeekKeyFrame, true);
    player_->Pause();
    // Set once more because a position reported during the calls above would have widened the bar
    // again.
    Image_play->resize(0, kProgressHeight);
    SwapLater(Play_Button, pause_button);
}

void TForm_clip::GlintButton4Click()
{
    player_->Seek(session_.Start(), TrimPlayer::kSeekAnyFrame, true);
    Play_ButtonClick();
    // Has to come after Play_ButtonClick, which clears the flag; in the other order playback would
    // run past the section's end.
    session_.SetPlaySection(true);
}

void TForm_clip::StepClick(bool forward)
{
    if (stepping_ || task_ == nullptr)
        return;
    stepping_ = true;
    Panel_wait->show();
    Panel_wait->raise();
    // Paints at once. The seeks below keep this thread busy, so a merely scheduled paint could
    // come too late to show the wait panel.
    repaint();
    // Read once, before events run: they can swap the buttons, and the display must be switched
    // back on exactly when it was switched off here.
    const bool playing = Playing();
    if (playing)
        player_->SetDisableDisplay(true);
    // Pending events run between the seeks; the guard keeps a second click
    // from stepping inside this one.
    session_.StepMarker(*player_, forward, [] { QApplication::processEvents(); });
    if (playing)
        player_->SetDisableDisplay(false);
    Panel_wait->hide();
    ShowSection();
    stepping_ = false;
}

void TForm_clip::rest_buttonClick()
{
    if (task_ == nullptr)
        return;
    // Changes the session and is shown straight away, without closing the window; the times in the
    // session reach the task through Store on OK or on a confirmed Cancel.
    session_.Reset(*task_);
    ShowSection();
}

void TForm_clip::OK_buttonClick()
{
    if (task_ != nullptr)
        session_.Store(*task_);
    // Set before accept(), so that a reject() arriving during the close does not run the Cancel
    // path on top of it.
    closing_ = true;
    accept();
}

void TForm_clip::cancel_buttonClick()
{
    if (task_ != nullptr) {
        // The question comes only when the section changed and there is a message box to ask with.
        // No change, no message box and the answer no all lead to the else branch, which drops the
        // edits.
        if (session_.Changed() && tips_ != nullptr && tips_->Confirm(kSaveQuestion))
            session_.Store(*task_);
        else
            task_->TrimSet = openedTrimSet_;
    }
    closing_ = true;
    // Calls the base class directly: the override below would do nothing now that closing_ is set.
    QDialog::reject();
}

void TForm_clip::reject()
{
    // The close box and Escape act like Cancel.
    if (!closing_)
        cancel_buttonClick();
}

void TForm_clip::done(int result)
{
    // The player is stopped before the canvas is cleared, so it cannot draw a picture over the
    // cleared one. The timer goes too, or a late swap could alter the buttons after the close.
    player_->Stop(true);
    play_window->Clear();
    S_H_Timer1.stop();
    initialised_ = false;
    PictureDialog::done(result);
}

void TForm_clip::MarkerPressed(TrimMarker marker, int globalX)
{
    session_.PressMarker(marker, globalX);
}

void TForm_clip::MarkerMoved(int globalX)
{
    if (!session_.Dragging())
        return;
    // The progress is out of sight while the start marker is dragged; MarkerReleased shows it
    // again.
    if (session_.DraggedMarker() == TrimMarker::Start)
        Image_play->hide();
    rest_button->setEnabled(true);
    session_.MoveMarker(globalX);
    ShowSection();
}

void TForm_clip::MarkerReleased()
{
    if (!session_.Dragging())
        return;
    // Asked while the drag is still on, before ReleaseMarker is called.
    const bool start = session_.DraggedMarker() == TrimMarker::Start;
    if (start)
        Image_play->show();
    const int64_t target = session_.ReleaseMarker();
    const bool playing = Playing();
    // The seek runs on a paused player, and playback resumes below whether or not it succeeded.
    if (playing)
        player_->Pause();
    // To the frame at the marker, not to a key frame that may lie seconds
    // before it: the snap then keeps the section where the marker stands.
    if (player_->Seek(target, TrimPlayer::kSeekAnyFrame, true)) {
        // The session takes the position the player really reached, not the one asked for. Only
        // the length text follows, and the markers stay where they were dropped. After a failed
        // seek the dropped time stands.
        session_.SnapTo(player_->CurrentPosition());
        Label1->setText(QString::fromStdString(session_.SectionText()));
    }
    if (playing)
        player_->Resume();
}

void TForm_clip::VolumeMoved(int globalX)
{
    // The knob moves by the distance since the last event, not to the pointer itself, so it does
    // not jump when grabbed off its edge. If volumeLastX_ is 400 and globalX is 407, it is asked
    // to move 7 pixels right.
    const int left = trim::DragVolumeKnob(Image_volume_button->x(), globalX - volumeLastX_);
    volumeLastX_ = globalX;
    Image_volume_button->move(left, kVolumeKnobTop);
    // The fill ends at the knob's left edge, so it is empty at kVolumeLeftMin.
    Image_volume->resize(left - trim::kVolumeLeftMin, Image_volume->height());
    player_->SetAudioVolume(trim::VolumeOfKnob(left));
}

void TForm_clip::SetMute(bool on)
{
    player_->SetMute(on);
    audio_have->setVisible(!on);
    audio_mute->setVisible(on);
}

void TForm_clip::PositionStep(int64_t position)
{
    // A position can still arrive when the window is closed; there is then no task to measure it
    // against.
    if (!isVisible() || task_ == nullptr)
        return;
    const TrimPositionStep step = session_.PositionStep(position, player_->FileDuration());
    Image_play->resize(step.progressWidth, kProgressHeight);
    Label8->setText(QString::fromStdString(FormatClock(position)));
    if (step.pause) {
        player_->Pause();
        // The window shows that it stopped at the section's end.
        S_H_Timer1.stop();
        Play_Button->show();
        pause_button->hide();
    }
    if (step.sectionChanged)
        Label1->setText(QString::fromStdString(session_.SectionText()));
}

bool TForm_clip::PlayerListening() const
{
    // The same condition PositionStep checks for itself, since that method is public and can be
    // called directly.
    return isVisible() && task_ != nullptr;
}

void TForm_clip::FileOpened()
{
    if (isVisible())
        Image_play->resize(0, kProgressHeight);
}

}  // namespace orvanta
