/*
 * Turns widget events into changes of face_ and paints the result. Entering and leaving choose a
 * fade direction or a frame, fadeTimer_ advances a running fade through FadeTick, and paintEvent
 * draws whatever face_ holds at that moment. While the button is disabled the disabled frame is
 * painted instead, without asking face_ for its current image. Keyboard activation goes through
 * Activate to the virtual KeyClick, so a subclass can change what a key does.
 */
#include "widgets/glint_button_base.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/focus_frame.h"

namespace orvanta {

GlintButtonBase::GlintButtonBase(QWidget* parent) : QWidget(parent)
{
    resize(kDefaultSize, kDefaultSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab reaches the button, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    QFont caption(QString::fromLatin1(kCaptionFamily));
    caption.setPixelSize(kCaptionPixelSize);
    caption.setBold(true);
    setFont(caption);
    fadeTimer_.setInterval(FadeState::kIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &GlintButtonBase::FadeTick);
}

void GlintButtonBase::setPicture(const QImage& strip)
{
    picture_ = PictureStrip(strip);
    face_.SetFrames(picture_.Frames());
    // A fade begun with the previous picture ends here, and the new one starts from level 0.
    StopFade();
    face_.SetLevel(0);
    face_.Show(RestFrame());
    // Set at each call, so a caller who wants no fade has to call setAni(false) after setPicture,
    // not before it.
    ani_ = true;
    if (!picture_.IsNull())
        resize(picture_.FrameSize());
    updateGeometry();
    update();
}

void GlintButtonBase::setMYText(const QString& text)
{
    text_ = text;
    update();
}

QSize GlintButtonBase::sizeHint() const
{
    return picture_.IsNull() ? QSize(kDefaultSize, kDefaultSize) : picture_.FrameSize();
}

int GlintButtonBase::ShownFrame() const
{
    return isEnabled() ? face_.ShownFrame() : kFrameDisabled;
}

void GlintButtonBase::FadeTick()
{
    // The repaint below follows even when the fade has just ended, so that its final frame gets
    // drawn.
    if (!face_.Tick())
        fadeTimer_.stop();
    update();
}

void GlintButtonBase::StopFade()
{
    fadeTimer_.stop();
    face_.StopFade();
}

void GlintButtonBase::ClickIfReleasedOver(const QMouseEvent* event)
{
    // The position is relative to the button, so a press dragged off before the release gives no
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void GlintButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.IsNull())
        painter.drawImage(0, 0, isEnabled() ? face_.Image() : face_.Frame(kFrameDisabled));
    if (!text_.isEmpty()) {
        const QFontMetrics metrics(font());
        // Both halves round down: a 187 px button with a 60 px text gives 93 - 30 - 20 = 43.
        const int x = width() / 2 - metrics.horizontalAdvance(text_) / 2 - kCaptionShiftLeft;
        painter.setPen(CaptionColor());
        // drawText takes the baseline, so the ascent is added to make kCaptionTop the top of the
        // text.
        painter.drawText(x, kCaptionTop + metrics.ascent(), text_);
    }
    if (ShowsFocusFrame())
        PaintFocusFrame(painter, rect());
}

void GlintButtonBase::keyPressEvent(QKeyEvent* event)
{
    const bool activates = event->key() == Qt::Key_Space ||
                           ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                            event->modifiers() == Qt::NoModifier);
    // Keys the button has no use for go on to QWidget, which ignores them so that the parent can
    // act on them, such as Escape in a dialog.
    if (!activates || !isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Activate();
}

void GlintButtonBase::Activate()
{
    // keyPressEvent has tested this already; Activate is public, and other callers need the same
    // guard.
    if (isEnabled())
        KeyClick();
}

void GlintButtonBase::focusInEvent(QFocusEvent* event)
{
    // hasFocus() cannot tell how the focus arrived, so the answer is stored here for
    // ShowsFocusFrame.
    keyboardFocus_ = KeyboardFocusReason(event->reason());
    update();
    QWidget::focusInEvent(event);
}

void GlintButtonBase::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void GlintButtonBase::enterEvent(QEnterEvent* event)
{
    // Guards only the change of face; mouseEntered() is emitted whatever the outcome.
    if (isEnabled() && HoverChangesFace()) {
        if (ani_) {
            face_.FadeIn();
            fadeTimer_.start();
        } else {
            face_.Show(kFrameHover);
        }
        update();
    }
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void GlintButtonBase::leaveEvent(QEvent* event)
{
    if (isEnabled() && HoverChangesFace()) {
        if (ani_) {
            face_.FadeOut();
            fadeTimer_.start();
        } else {
            face_.Show(kFrameNormal);
        }
        update();
    }
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void GlintButtonBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Runs for disabling and enabling alike: a fade in progress is dropped, and a button
        // enabled again starts from its rest frame even if the mouse is already over it.
        StopFade();
        face_.SetLevel(0);
        face_.Show(RestFrame());
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace orvanta
