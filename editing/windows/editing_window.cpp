/*
 * Runs an editing window from opening to closing, while the subclass supplies the preview and the
 * reset steps. Pictures come from the opening, a timer tick or a seek; each is put into the
 * session's shown picture, then the left view, and DrawPreview derives the right view from it.
 * OpenFor must choose the task before the window shows, because the first show queues
 * FormActivate, which does nothing without one. Closing shuts the decoder and clears initialised_,
 * so the same object can be opened again.
 */
#include "editing/windows/editing_window.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>

#include "core/task_record.h"
#include "editing/windows/picture_view.h"
#include "editing/windows/position_slider.h"
#include "editing/windows/rubber_band_frame.h"
#include "info/message_box.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"

namespace orvanta {

namespace {

constexpr int kDragBand = 20;  // the window moves by its top 20 pixels
constexpr QRect kLeftView(4, 34, kPreviewViewWidth, kPreviewViewHeight);
constexpr QRect kRightView(456, 34, kPreviewViewWidth, kPreviewViewHeight);
constexpr int kSliderTop = 371;
constexpr int kTransportTop = 392;
constexpr int kFooterButtonTop = 557;
const char* const kTooShort = "The video less than 1 second, can not be edit and play.";
const char* const kLoadingFailed = "Video loading failed.";
const char* const kSaveQuestion = "Do you want to save changes?";
const QString kZeroClock = QStringLiteral("00:00:00");

TGlintButton* Button(QWidget* parent, const char* name, const char* picture, QPoint at, const QString& hint = {})
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(ProgramPicture(QStringLiteral("skins/") + QLatin1String(picture)));
    button->setAni(true);
    button->move(at);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QLabel* TimeLabel(QWidget* parent, const char* name, QRect place, Qt::Alignment alignment)
{
    auto* label = new QLabel(kZeroClock, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(PaletteSheet(QStringLiteral("color: @text; font-family: @font; font-size: 12px;")));
    return label;
}

QString Clock(int64_t us)
{
    return QString::fromStdString(FormatClock(us));
}

}  // namespace

EditingWindow::EditingWindow(EditingWindowSetup setup, EditingSession& session, const QString& caption,
                             const QString& background, int timerMs, int64_t stopSeekUs, QWidget* parent)
    : PictureDialog(QSize(kWidth, kHeight), caption, background, kDragBand, parent),
      setup_(setup),
      session_(session),
      stopSeekUs_(stopSeekUs)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    Image32 = new PictureView(this);
    Image32->setObjectName(QStringLiteral("Image32"));
    Image32->setGeometry(kLeftView);
    Image = new PictureView(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(kRightView);
    // As a child of Image32, the frame lies over the left picture and is positioned in that view's
    // coordinates.
    Frame = new RubberBandFrame(Image32);
    Frame->setObjectName(QStringLiteral("Crop_frame"));
    Frame->hide();
    connect(Frame, &RubberBandFrame::resizing, this, [this] {
        // The session hears of the move first, since SyncReset asks it for the new state. During
        // playback the preview is left to the next tick, which redraws it anyway.
        session_.FrameMoved();
        if (!Playing())
            DrawPreview();
        SyncReset();
    });

    Slider = new PositionSlider(this, kSliderTop);
    connect(Slider, &PositionSlider::dragged, this, &EditingWindow::sliderDragged);
    Label8 = TimeLabel(this, "Label8", QRect(19, kTransportTop + 4, 120, 20), Qt::AlignLeft);
    // Right-aligned in a box from 900 - 18 - 120 = 762 to 882, which leaves an 18-pixel margin.
    Label7 = TimeLabel(this, "Label7", QRect(kWidth - 18 - 120, kTransportTop + 4, 120, 20), Qt::AlignRight);

    Play_Button = Button(this, "Play_Button", "btn_edit_play.png", QPoint(412, kTransportTop), QStringLiteral("Play"));
    // Pause sits exactly on Play; showPlaying keeps one of them visible and the other hidden.
    Pause_Button =
        Button(this, "Pause_Button", "btn_edit_pause.png", QPoint(412, kTransportTop), QStringLiteral("Pause"));
    Pause_Button->hide();
    stop_button = Button(this, "stop_button", "btn_edit_stop.png", QPoint(452, kTransportTop), QStringLiteral("Stop"));
    stop_button->setEnabled(false);
    rest_button = Button(this, "rest_button", "btn_reset.png", QPoint(20, kFooterButtonTop));
    rest_button->setEnabled(false);
    OK_button = Button(this, "OK_button", "btn_ok.png", QPoint(700, kFooterButtonTop));
    cancel_button = Button(this, "cancel_button", "btn_cancel.png", QPoint(796, kFooterButtonTop));
    connect(Play_Button, &TGlintButton::clicked, this, &EditingWindow::Play_ButtonClick);
    connect(Pause_Button, &TGlintButton::clicked, this, &EditingWindow::Pause_ButtonClick);
    connect(stop_button, &TGlintButton::clicked, this, &EditingWindow::stop_buttonClick);
    connect(rest_button, &TGlintButton::clicked, this, &EditingWindow::rest_buttonClick);
    connect(OK_button, &TGlintButton::clicked, this, &EditingWindow::OK_buttonClick);
    connect(cancel_button, &TGlintButton::clicked, this, &EditingWindow::cancel_buttonClick);

    Timer_edit.setInterval(timerMs);
    connect(&Timer_edit, &QTimer::timeout, this, &EditingWindow::Timer_editTimer);
}

int EditingWindow::OpenFor(QWidget* owner)
{
    if (setup_.tasks == nullptr || setup_.tasks->Empty())
        return Rejected;
    // The corrected index is written back to the list, so the list and this window agree on the
    // task. Index 0 exists here because an empty list has already returned.
    if (setup_.tasks->CurrentTask < 0 || setup_.tasks->CurrentTask >= setup_.tasks->Count())
        setup_.tasks->CurrentTask = 0;
    // The pointer is kept for the whole dialog and written through by OK, so the task must stay in
    // place until the window closes.
    task_ = setup_.tasks->Current();
    return ExecCentredOn(owner);
}

void EditingWindow::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring a minimised window.
    // They must not restart the opening, which would reload the session and lose the working
    // values.
    if (initialised_ || event->spontaneous())
        return;
    initialised_ = true;
    // After the window has been drawn: the opening may show a notice.
    QTimer::singleShot(0, this, &EditingWindow::FormActivate);
}

void EditingWindow::showPlaying(bool playing)
{
    Play_Button->setVisible(!playing);
    Pause_Button->setVisible(playing);
}

void EditingWindow::FormActivate()
{
    // The call was queued, so the window may have been closed before it runs.
    if (task_ == nullptr || !isVisible())
        return;
    // Clears what an earlier opening left behind before any of the early returns below. A source
    // that is too short or fails to open thus shows empty views and a hidden frame that takes no
    // input.
    showPlaying(false);
    rest_button->setEnabled(false);
    Frame->hide();
    Frame->SetDeaf(true);
    Image32->ShowNothing();
    Image->ShowNothing();
    Slider->SetKnobLeft(kKnobLeftMin);
    stop_button->setEnabled(false);
    duration_ = task_->Duration;
    // Loaded ahead of the duration test and the decoder, because OK stores the session even when
    // no picture could be shown. workingLoaded follows so that the subclass can set its buttons
    // from the loaded values.
    session_.Load(*task_);
    workingLoaded();
    Label7->setText(Clock(duration_));
    Label8->setText(kZeroClock);
    if (TooShortToEdit(duration_)) {
        if (setup_.tips != nullptr)
            setup_.tips->Notice(kTooShort);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = source_.Open(task_->SourceFile);
    // The override is application-wide, so it is lifted before a failure notice appears; otherwise
    // the wait cursor would cover the notice too.
    QApplication::restoreOverrideCursor();
    if (!opened) {
        if (setup_.tips != nullptr)
            setup_.tips->Notice(kLoadingFailed);
        return;
    }
    Bitmap first;
    if (source_.NextPicture(first))
        shown().Set(first);
    if (shown().Empty())
        return;  // nothing to place a frame on
    ShowPicture();
    Frame->SetDeaf(false);
    Frame->show();
    // Placed before DrawPreview, since a subclass may build its preview from the frame, as the
    // crop window does.
    PlaceFrame(session_.OpeningFrame(*task_));
    DrawPreview();
}

void EditingWindow::PlaceFrame(const ViewFrame& frame)
{
    Frame->SetFrame(frame);
}

void EditingWindow::showLeft()
{
    Image32->Show(shown().Picture(), shown().Place());
}

void EditingWindow::ShowPicture()
{
    showLeft();
    Image->ShowFitted(shown().Picture());
}

void EditingWindow::DrawPreview()
{
    if (TooShortToEdit(duration_) || busy_ || shown().Empty())
        return;
    // While a preview is being built, a nested DrawPreview or a timer tick returns at once. The
    // flag has to be cleared again after the drawing, or playback and preview would both stay
    // frozen.
    busy_ = true;
    Image->ShowFitted(previewPicture());
    busy_ = false;
}

void EditingWindow::ShowPictureAt(int64_t positionUs)
{
    if (!source_.IsOpen())
        return;
    source_.Seek(positionUs);
    Bitmap next;
    // When nothing can be decoded at this position, both views keep the last picture.
    if (!source_.NextPicture(next))
        return;
    shown().Set(next);
    showLeft();
    DrawPreview();
}

void EditingWindow::SyncReset()
{
    rest_button->setEnabled(session_.ResetEnabled());
}

void EditingWindow::Play_ButtonClick()
{
    if (!source_.CanPlay())
        return;
    Timer_edit.start();
    showPlaying(true);
    stop_button->setEnabled(true);
}

void EditingWindow::Pause_ButtonClick()
{
    Timer_edit.stop();
    showPlaying(false);
}

void EditingWindow::stop_buttonClick()
{
    Timer_edit.stop();
    Label8->setText(kZeroClock);
    showPlaying(false);
    stop_button->setEnabled(false);
    // The picture returns to the subclass's stopSeekUs_, while the clock and the knob go to zero
    // whatever that value is. The timer was stopped first so that playback does not run on from
    // the new position.
    ShowPictureAt(stopSeekUs_);
    Slider->SetKnobLeft(kKnobLeftMin);
}

void EditingWindow::Timer_editTimer()
{
    // Tested before the decoder is asked, so a skipped tick does not use up a picture.
    if (busy_)
        return;
    Bitmap next;
    switch (source_.PlaybackTick(next)) {
    case PreviewSource::Tick::Nothing:
        return;
    case PreviewSource::Tick::Ended:
        // The end of playback takes the same path as a click on Stop, so the window returns to its
        // starting position with Play visible.
        stop_buttonClick();
        return;
    case PreviewSource::Tick::Shown:
        break;
    }
    shown().Set(next);
    showLeft();
    // The clock and the knob both follow the picture's own time instead of a count of ticks, so
    // skipped or late ticks do not make them drift.
    const int64_t time = source_.PictureTime();
    Label8->setText(Clock(time));
    DrawPreview();
    Slider->SetKnobLeft(KnobLeftFor(time, duration_));
}

void EditingWindow::sliderDragged(int fillWidth)
{
    // The timer is left alone: a drag during playback does not pause it, and a drag while paused
    // does not start it.
    ShowPictureAt(SeekTimeForFill(fillWidth, duration_));
}

void EditingWindow::rest_buttonClick()
{
    // The working values must be reset first, because SyncReset reads the button's state from the
    // session.
    resetWorking();
    SyncReset();
}

void EditingWindow::OK_buttonClick()
{
    Timer_edit.stop();
    // The frame is read from the widget at this moment, so the stored rectangle is the one on
    // screen. accept does not pass through reject, so OK never asks the save question.
    if (task_ != nullptr)
        session_.Store(Frame->Frame(), *task_);
    accept();
}

void EditingWindow::cancel_buttonClick()
{
    // Goes through the override below, so Cancel asks the same question as Escape, which QDialog
    // also sends to reject.
    reject();
}

void EditingWindow::reject()
{
    Timer_edit.stop();
    // The question appears only if there is a task and something changed. Without a message box
    // the changes are dropped silently. A yes stores the values just as OK does, yet the dialog
    // still closes through reject, so its result does not tell the caller whether anything was
    // saved.
    if (task_ != nullptr && session_.Changed() && setup_.tips != nullptr &&
        setup_.tips->Confirm(kSaveQuestion))
        session_.Store(Frame->Frame(), *task_);
    PictureDialog::reject();
}

void EditingWindow::done(int result)
{
    // QDialog brings both accept and reject here, which makes this the common place to release the
    // source. Clearing initialised_ lets the next show run FormActivate again.
    Timer_edit.stop();
    initialised_ = false;
    source_.Close();
    PictureDialog::done(result);
}

}  // namespace orvanta
