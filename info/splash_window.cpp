#include "info/splash_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/program_folder.h"
#include "platform/qt/window_placement.h"

namespace orvanta {

TLOGO_FLASH::TLOGO_FLASH(QWidget* parent)
    : TLOGO_FLASH(QString::fromStdString(ProgramFolder()) + QStringLiteral("App_date.dat"), parent)
{
}

TLOGO_FLASH::TLOGO_FLASH(const QString& picturePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picturePath_(picturePath)
{
    setObjectName(QStringLiteral("LOGO_FLASH"));
    setWindowTitle(QStringLiteral("Orvanta"));
    // The picture's own alpha shapes the window; the opacity fades it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    // The data file is a PNG whatever its name says.
    picture_.load(picturePath_, "PNG");
    setFixedSize(HasPicture() ? picture_.size() : QSize(1, 1));
    fadeTimer_.setInterval(SplashFade::kTickMs);
    holdTimer_.setInterval(SplashFade::kHoldMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &TLOGO_FLASH::FadeTimerTimer);
    connect(&holdTimer_, &QTimer::timeout, this, &TLOGO_FLASH::HoldTimerTimer);
    setWindowOpacity(0.0);
}

void TLOGO_FLASH::CenterOnScreen()
{
    CentreOnScreen(*this);
}

void TLOGO_FLASH::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    fade_.Start();
    draw(0);
    syncTimers();
}

void TLOGO_FLASH::draw(int opacity)
{
    if (opacity == SplashFade::kNoDraw)
        return;
    shown_ = opacity;
    setWindowOpacity(opacity / static_cast<double>(SplashFade::kFull));
    update();
}

void TLOGO_FLASH::syncTimers()
{
    // Restarting a running timer would push its next tick back.
    if (fade_.FadeTimerOn() != fadeTimer_.isActive())
        fade_.FadeTimerOn() ? fadeTimer_.start() : fadeTimer_.stop();
    if (fade_.HoldTimerOn() != holdTimer_.isActive())
        fade_.HoldTimerOn() ? holdTimer_.start() : holdTimer_.stop();
    if (fade_.Closed() && isVisible())
        accept();
}

void TLOGO_FLASH::FadeTimerTimer()
{
    draw(fade_.FadeTick());
    syncTimers();
}

void TLOGO_FLASH::HoldTimerTimer()
{
    fade_.HoldTick();
    syncTimers();
}

void TLOGO_FLASH::mousePressEvent(QMouseEvent* event)
{
    draw(fade_.Press());
    syncTimers();
    event->accept();
}

void TLOGO_FLASH::mouseReleaseEvent(QMouseEvent* event)
{
    draw(fade_.Release());
    syncTimers();
    event->accept();
}

void TLOGO_FLASH::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (HasPicture())
        painter.drawImage(0, 0, picture_);
}

void TLOGO_FLASH::done(int result)
{
    fadeTimer_.stop();
    holdTimer_.stop();
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    QDialog::done(result);
}

}  // namespace orvanta
