/*
 * Shows a value as a progress picture with a knob and lets the left button change it. A press
 * jumps to the mouse position and moves follow it, both through follow(), which reports real
 * changes; the release reports the final value. SetValue changes the value silently, so a caller
 * can track playback without setting off its own seek.
 */
#include "editing/windows/seek_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "editing/play_rules.h"
#include "info/picture_dialog.h"

namespace orvanta {

TSeekSlider::TSeekSlider(QWidget* parent)
    : QWidget(parent), back_(ProgramPicture(QStringLiteral("skins/play_seek.png"))),
      progress_(ProgramPicture(QStringLiteral("skins/play_seek_progress.png"))),
      knob_(ProgramPicture(QStringLiteral("skins/play_seek_knob.png")))
{
    setObjectName(QStringLiteral("jd_bar"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void TSeekSlider::SetValue(int value)
{
    value = std::clamp(value, 0, kSeekMaximum);
    if (value == value_)
        return;
    value_ = value;
    update();
}

int TSeekSlider::Maximum() const
{
    return kSeekMaximum;
}

int TSeekSlider::ProgressWidth() const
{
    return SeekProgressWidth(value_, width());
}

int TSeekSlider::valueAt(int x) const
{
    // At least 1, so a bar no wider than its two insets does not divide by zero.
    const int track = std::max(1, width() - 2 * kInset);
    // With a width of 630 the track is 600, so x = 315 gives 300 * 1000 / 600 = 500.
    return std::clamp((x - kInset) * kSeekMaximum / track, 0, kSeekMaximum);
}

void TSeekSlider::follow(int x)
{
    const int value = valueAt(x);
    if (value == value_)
        return;
    value_ = value;
    update();
    emit changedWhileHeld(value_);
}

void TSeekSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), back_);
    const int progress = ProgressWidth();
    if (progress > 0)
        painter.drawImage(QRect(kInset, 0, progress, height()), progress_);
    painter.drawImage(QPoint(kInset + progress - knob_.width() / 2, (height() - knob_.height()) / 2), knob_);
}

void TSeekSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    held_ = true;
    follow(int(event->position().x()));
}

void TSeekSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (held_)
        follow(int(event->position().x()));
}

void TSeekSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !held_)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the signal, so a receiver that asks Held() gets false.
    held_ = false;
    emit released(value_);
}

void TSeekSlider::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!held_)
        emit mouseLeft();
}

}  // namespace orvanta
