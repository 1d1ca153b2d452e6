#pragma once
// TForm_clip, "Trim": chooses the section of one task's source that is
// converted. A 900 x 600 borderless, stay-on-top, modal window with the
// preview panel play_window (the main window's player draws into it), a
// track with the start and end markers and the range between them, the
// progress of the playback, play / pause / stop / play section, one-second
// marker stepping, Reset, the volume knob and the sound button; OK stores
// the section in the task, Cancel (and the close box) asks to save when
// something changed. The logic lives in editing/trim_session.h.

#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "editing/player_host.h"
#include "editing/trim_session.h"
#include "info/picture_dialog.h"

class QLabel;

namespace orvanta {

struct TDVDItem;
class DragHandle;
class MessageBox;
class PlayerCanvas;
class TFFPlayer;
class TGlintButton;
class TrimPlayer;

class TForm_clip : public PictureDialog, public PlayerListener {
    Q_OBJECT

public:
    // tips asks "Do you want to save changes?"; null: changes are dropped.
    explicit TForm_clip(MessageBox* tips, QWidget* parent = nullptr);
    ~TForm_clip() override;

    // The main window's player, which draws into play_window; null: the
    // preview stays black and the controls work on the stored times alone.
    void SetPlayer(TFFPlayer* player);
    // Another player in its place (tests).
    void SetPlayer(std::unique_ptr<TrimPlayer> player);
    // Shows the window modally, centred on owner, for task.
    int ShowFor(const QWidget* owner, TDVDItem& task);

    // The main window's player events while the window shows.
    void PositionStep(int64_t position);
    void FileOpened();
    // PlayerListener: the host passes them on while the window shows.
    bool PlayerListening() const override;
    void PlayerFileOpened() override { FileOpened(); }
    void PlayerPosition(int64_t position) override { PositionStep(position); }

    const TrimSession& Session() const { return session_; }
    PlayerCanvas* play_window = nullptr;
    DragHandle* GlintButton_start = nullptr;
    DragHandle* GlintButoon_end = nullptr;
    QWidget* Image_clip = nullptr;
    QWidget* Image_play = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    TGlintButton* Play_Button = nullptr;
    TGlintButton* pause_button = nullptr;
    TGlintButton* stop_button = nullptr;
    TGlintButton* GlintButton4 = nullptr;  // "Play section"
    TGlintButton* GlintButton2 = nullptr;  // "Previous frame"
    TGlintButton* GlintButton3 = nullptr;  // "Next frame"
    TGlintButton* rest_button = nullptr;
    TGlintButton* OK_button = nullptr;
    TGlintButton* cancel_button = nullptr;
    DragHandle* Image_volume_button = nullptr;
    QWidget* Image_volume = nullptr;
    TGlintButton* audio_have = nullptr;
    TGlintButton* audio_mute = nullptr;
    QLabel* Panel_wait = nullptr;

public slots:
    // The close box and Escape act like Cancel.
    void reject() override;
    // Every close stops the player and waits for it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormActivate();
    void Play_ButtonClick();
    void pause_buttonClick();
    void stop_buttonClick();
    void GlintButton4Click();
    void StepClick(bool forward);
    void rest_buttonClick();
    void OK_buttonClick();
    void cancel_buttonClick();
    void MarkerPressed(TrimMarker marker, int globalX);
    void MarkerMoved(int globalX);
    void MarkerReleased();
    void VolumeMoved(int globalX);
    void SetMute(bool on);
    // The deferred swap of the play and pause buttons (S_H_Timer1).
    void SwapLater(TGlintButton* show, TGlintButton* hide);
    bool Playing() const;
    void ShowSection();

    MessageBox* tips_ = nullptr;
    std::unique_ptr<TrimPlayer> player_;
    TDVDItem* task_ = nullptr;
    TrimSession session_;
    bool initialised_ = false;
    bool stepping_ = false;
    bool closing_ = false;
    // The task's TrimSet when the window opened: Reset clears it at once,
    // and a Cancel that saves nothing gives it back.
    bool openedTrimSet_ = false;
    int volumeLastX_ = 0;
    QTimer S_H_Timer1;
    TGlintButton* toShow_ = nullptr;
    TGlintButton* toHide_ = nullptr;
};

}  // namespace orvanta
