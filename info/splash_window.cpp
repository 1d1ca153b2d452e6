#include "info/splash_window.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/program_folder.h"
#include "platform/qt/window_placement.h"

namespace orvanta {

namespace {

// Whether the desktop blends translucent windows. Wayland always does; a
// bare X server without a compositing manager shows the transparent parts
// black and ignores the window opacity.
bool DesktopBlendsWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return true;
    static constexpr char kManager[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kManager - 1, kManager), nullptr);
    if (atom == nullptr)
        return true;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool blends = owner != nullptr && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return blends;
}

}  // namespace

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
    if (!PaintsFade())
        setWindowOpacity(0.0);
}

void TLOGO_FLASH::CenterOnScreen()
{
    CentreOnScreen(*this);
}

void TLOGO_FLASH::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without blending, the picture's opaque part alone is shown (no shadow).
    if (HasPicture() && !DesktopBlendsWindows())
        setMask(QBitmap::fromImage(picture_.createAlphaMask(Qt::ThresholdAlphaDither)));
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
    // Wayland has no window opacity: there the picture itself is painted
    // fainter, over the translucent window.
    if (!PaintsFade())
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
    if (!HasPicture())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (PaintsFade())
        painter.setOpacity(shown_ / static_cast<double>(SplashFade::kFull));
    painter.drawImage(0, 0, picture_);
}

bool TLOGO_FLASH::PaintsFade()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
