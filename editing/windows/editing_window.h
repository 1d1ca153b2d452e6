#pragma once
// What the crop window and the effects window share: a borderless,
// stay-on-top, modal 900 x 600 window with the source picture on the left
// (Image32, with the dashed frame over it) and the result on the right
// (Image), its own preview decoder, the position slider, Play/Pause and
// Stop with the playback timer, the time labels, Reset, OK, Cancel and the
// close box. The working values and the preview live in the subclass's
// session; this class runs the opening, the playback and the closing.

#include <QTimer>

#include <cstdint>
#include <string>

#include "editing/editing_session.h"
#include "editing/preview_playback.h"
#include "info/picture_dialog.h"

class QLabel;

namespace orvanta {

class MessageBox;
class PictureView;
class PositionSlider;
class RubberBandFrame;
class TaskList;
struct TDVDItem;
class TGlintButton;

struct EditingWindowSetup {
    TaskList* tasks = nullptr;
    MessageBox* tips = nullptr;
};

class EditingWindow : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 600;

    // Shows the window modally over owner for the current task (the first
    // when the current one lies outside the list); its exec result.
    int OpenFor(QWidget* owner);

    // Handlers, named as the window's controls.
    void Play_ButtonClick();
    void Pause_ButtonClick();
    void stop_buttonClick();
    void rest_buttonClick();
    void OK_buttonClick();
    void cancel_buttonClick();
    void Timer_editTimer();

    PictureView* Image32 = nullptr;
    PictureView* Image = nullptr;
    RubberBandFrame* Frame = nullptr;
    PositionSlider* Slider = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    TGlintButton* Play_Button = nullptr;
    TGlintButton* Pause_Button = nullptr;
    TGlintButton* stop_button = nullptr;
    TGlintButton* rest_button = nullptr;
    TGlintButton* OK_button = nullptr;
    TGlintButton* cancel_button = nullptr;
    QTimer Timer_edit;

public slots:
    void reject() override;

protected:
    // session: the subclass's working state (bound here, used once shown).
    // stopSeekUs: where Stop puts the decoder back.
    EditingWindow(EditingWindowSetup setup, EditingSession& session, const QString& caption,
                  const QString& background, int timerMs, int64_t stopSeekUs, QWidget* parent);

    // The right view's picture for the working values and the frame.
    virtual Bitmap previewPicture() = 0;
    // Reset's own steps; the window then follows the session's state.
    virtual void resetWorking() = 0;
    // After the working values were loaded (button states).
    virtual void workingLoaded() {}

    // The right view follows the working values and the frame.
    void DrawPreview();
    // Both views show the last picture.
    void ShowPicture();
    // A picture from the decoder at positionUs, shown and previewed.
    void ShowPictureAt(int64_t positionUs);
    // Reset's enabled state follows the session's.
    void SyncReset();
    PreviewSource& Source() { return source_; }
    TDVDItem* Task() const { return task_; }
    void PlaceFrame(const ViewFrame& frame);
    bool Playing() const { return Timer_edit.isActive(); }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormActivate();
    void showLeft();
    ShownPicture& shown() { return session_.Shown(); }
    void sliderDragged(int fillWidth);
    void showPlaying(bool playing);

    EditingWindowSetup setup_;
    EditingSession& session_;
    PreviewSource source_;
    TDVDItem* task_ = nullptr;
    int64_t duration_ = 0;
    int64_t stopSeekUs_ = 0;
    bool initialised_ = false;
    bool busy_ = false;
};

}  // namespace orvanta
