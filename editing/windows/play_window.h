#pragma once
// TForm_play: the preview player window "Play", borderless, resizable (at
// least 210 x 150), stay-on-top, black, 689 x 473 at creation. A title strip
// (21 px), the picture area, and a control strip (51 px) with stop,
// previous, play/pause and next, the time labels, the volume knob, the
// sound switch and the resize grip; a seek slider shows at the bottom of
// the picture on demand, and the picture can fill the screen.
//
// It drives the main window's player (PlayerHost). Ordinary files with
// video play in file mode: the player gives the sound and the clock while
// the host's decoder paints the pictures into PaintBox1 at each position
// event; files without video let the player draw into PLAY_WINDOW, which
// shows the item's picture (the list's thumbnail or music picture) while
// the sound plays. The window's title names the file that plays.

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>

#include <functional>

#include "editing/file_mode_pictures.h"
#include "editing/play_list.h"
#include "editing/player_host.h"
#include "engine/bitmap.h"

class QAction;
class QMenu;

namespace orvanta {

class PlayerCanvas;
class TGlintButton;
class TGlintImage;
class TGlintLabel;
class TMYPaintBox;
class TSeekSlider;
class WindowMover;

class TForm_play : public QDialog, public PlayerListener {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 689;
    static constexpr int kClientHeight = 473;
    static constexpr int kTitleHeight = 21;
    static constexpr int kStripHeight = 51;
    static constexpr int kMinWidth = 210;
    static constexpr int kMinHeight = 150;
    static constexpr int kVolumeBaseAtCreation = 456;

    // showWait shows (true) or closes (false) the wait window, not modal.
    TForm_play(PlayerHost& host, std::function<void(bool)> showWait, QWidget* parent = nullptr);
    ~TForm_play() override;

    // What the callers do before showing the window: the list and the
    // current index; the current duration and Label7 from that item.
    void SetPlayList(PlayList* list, int index);
    // FinishAdding's hand-over: the current task becomes the item, the
    // player stops (without waiting).
    void HandOver(PlayList* list, int index);
    // Stops the player, sets the list and index, plays and shows the window
    // modally, centred on owner.
    int PlayModal(PlayList* list, int index, const QWidget* owner);

    // The handlers, public so that tests reach them.
    void play_buttonClick();
    void pause_buttonClick();
    void stop_buttonClick();
    void pre_buttonClick();
    void next_buttonClick();
    void FullScreenSwitch(bool fromEscape);
    void GlintButton4Click();  // maximise
    void GlintButton5Click();  // restore
    void Image14Click();       // mute
    void Image15Click();       // sound on

    // PlayerListener.
    bool PlayerListening() const override;
    void PlayerFileOpened() override;
    void PlayerPosition(int64_t position) override;
    void PlayerAudioPosition(int64_t position) override;
    void PlayerEnded() override;

    // State, for tests.
    int CurrentIndex() const { return index_; }
    int64_t CurrentDuration() const { return duration_; }
    bool FullScreen() const { return fullScreen_; }
    bool FileMode() const { return fileMode_; }
    bool Seeking() const { return seeking_; }
    bool RecentSeek() const { return recentSeek_; }
    int VolumeBase() const { return volumeBase_; }
    const Bitmap& FrameBitmap() const { return frame_; }

    PlayerCanvas* PLAY_WINDOW = nullptr;
    TMYPaintBox* PaintBox1 = nullptr;
    TGlintImage* Image5 = nullptr;  // logo
    TGlintImage* Audio_picture = nullptr;  // the item's picture while a file without video plays
    TGlintLabel* Title_label = nullptr;  // the file's name after the title picture
    TGlintImage* Image2 = nullptr;  // title background
    TGlintImage* Image3 = nullptr;  // title picture
    TGlintButton* GlintButton3 = nullptr;  // close
    TGlintButton* GlintButton4 = nullptr;  // maximise
    TGlintButton* GlintButton5 = nullptr;  // restore
    TGlintImage* Strip_image = nullptr;
    TGlintButton* stop_button = nullptr;
    TGlintButton* pre_button = nullptr;
    TGlintButton* play_button = nullptr;
    TGlintButton* pause_button = nullptr;
    TGlintButton* next_button = nullptr;
    TGlintLabel* Label8 = nullptr;  // position
    TGlintLabel* Label_slash = nullptr;
    TGlintLabel* Label7 = nullptr;  // duration
    TGlintImage* Image11 = nullptr;  // volume scale
    TGlintImage* Image12 = nullptr;  // volume knob
    TGlintImage* Image13 = nullptr;  // volume fill
    TGlintImage* Image14 = nullptr;  // sound on
    TGlintImage* Image15 = nullptr;  // muted
    TGlintImage* Image9 = nullptr;   // resize grip
    TSeekSlider* jd_bar = nullptr;
    QTimer S_H_Timer1;
    QTimer seek_timer;
    QMenu* PopupMenu1 = nullptr;
    QAction* Play_item = nullptr;
    QAction* Pause_item = nullptr;
    QAction* Stop_item = nullptr;
    QAction* FullScreen_item = nullptr;
    QAction* ExitFullScreen_item = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void layoutControls();
    void swapPlayPauseSoon(bool showPause);
    void S_H_Timer1Timer();
    void seek_timerTimer();
    void setMenu(bool play, bool pause, bool stop);
    void setFullScreenItems();
    void chooseStreams(const PlayItem& item);
    void showDuration();
    void showTitle();
    void showAudioPicture(const PlayItem* item);
    void centrePictures();
    void paintFrame(QPainter& painter);
    bool paintDecodedFrame();
    void pictureClicked();
    void jd_barChange(int value);
    void jd_barRelease(int value);
    void revealSlider(QWidget* over, int y);
    bool dragVolume(QEvent* event);
    void placeVolume(int knobLeft);
    void updateScreenSoon();
    QRect pictureArea() const;

    PlayerHost& host_;
    TFFPlayer& player_;
    FileModePictures pictures_;  // the host's decoder following the clock in file mode
    std::function<void(bool)> showWait_;
    WindowMover* mover_ = nullptr;
    PlayList* list_ = nullptr;
    int index_ = -1;
    int64_t duration_ = 0;
    Bitmap frame_;
    QImage frameImage_;
    bool fileMode_ = false;
    bool seeking_ = false;
    bool pausedForSeek_ = false;
    bool recentSeek_ = false;
    bool fullScreen_ = false;
    bool panelFills_ = false;
    bool maximised_ = false;
    QRect savedPanel_;
    QRect savedGeometry_;
    QRect normalGeometry_;
    bool showPauseNext_ = false;
    int volumeBase_ = kVolumeBaseAtCreation;
    int volumeOffsetFromNext_ = 0;
    int soundOffsetFromNext_ = 0;
    bool volumeDragging_ = false;
    int volumeGrabX_ = 0;
    bool gripDragging_ = false;
    QImage gripPicture_;
    QTimer clickTimer_;  // a click on the picture waits to see it is no double-click
    bool doubleClickRelease_ = false;
};

}  // namespace orvanta
