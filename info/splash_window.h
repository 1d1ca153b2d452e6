#pragma once
// TLOGO_FLASH: the fading splash shown before the main window. A borderless,
// translucent top-level dialog showing App_date.dat (PNG with alpha) at its
// own size, faded in, held and faded out by SplashFade; it closes itself.
// Start-up centres it on the screen (CenterOnScreen) and exec()s it.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTimer>

#include "info/splash_fade.h"

namespace orvanta {

class TLOGO_FLASH : public QDialog {
    Q_OBJECT

public:
    // The picture is the program folder + "App_date.dat".
    explicit TLOGO_FLASH(QWidget* parent = nullptr);
    TLOGO_FLASH(const QString& picturePath, QWidget* parent);

    void CenterOnScreen();

    const QString& PicturePath() const { return picturePath_; }
    bool HasPicture() const { return !picture_.isNull(); }
    const SplashFade& Fade() const { return fade_; }
    // The opacity last drawn, 0..255.
    int ShownOpacity() const { return shown_; }

    // The timers' handlers; tests call them instead of waiting.
    void FadeTimerTimer();
    void HoldTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    // True where the platform cannot fade a window as a whole (Wayland).
    static bool PaintsFade();
    void draw(int opacity);
    void syncTimers();

    QString picturePath_;
    QImage picture_;
    SplashFade fade_;
    QTimer fadeTimer_;
    QTimer holdTimer_;
    int shown_ = 0;
    bool cursorSet_ = false;
};

}  // namespace orvanta
