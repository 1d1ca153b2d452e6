/*
 * Draws a horizontal track with a picture knob and turns left-button drags into knob steps. The
 * knob's left edge is the one position stored, and the fill is worked out from it. A press on the
 * knob starts a drag; a move passes its step through DraggedKnobLeft, and a changed result is
 * stored, repainted and reported by dragged(). SetKnobLeft moves the knob without that signal.
 */
#include "editing/windows/position_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include "editing/preview_playback.h"
#include "info/picture_dialog.h"
#include "widgets/house_palette.h"
#include "widgets/picture_strip.h"

namespace orvanta {

namespace {
constexpr int kKnobSize = 16;
}

PositionSlider::PositionSlider(QWidget* window, int y)
    : QWidget(window), knob_(ProgramPicture(QStringLiteral("skins/slider_knob.png"))), knobLeft_(kKnobLeftMin)
{
    setObjectName(QStringLiteral("Image_volume_button"));
    setGeometry(0, y, window->width(), kKnobSize);
    setMouseTracking(true);
}

int PositionSlider::FillWidth() const
{
    return knobLeft_ - kKnobLeftMin;
}

void PositionSlider::SetKnobLeft(int left)
{
    // A step of 0 sends the value through the same rule as a drag, so both ways of moving the knob
    // share one range.
    const int clamped = DraggedKnobLeft(left, 0);
    if (clamped == knobLeft_)
        return;
    knobLeft_ = clamped;
    update();
}

bool PositionSlider::overKnob(int x) const
{
    return x >= knobLeft_ && x < knobLeft_ + kKnobSize;
}

void PositionSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill, Image_volume: from 19 to the knob.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(palette::kAccent));
    // The extra half knob carries the fill under the knob's middle: with the knob at 119 it runs
    // from 19 to 127.
    if (FillWidth() > 0)
        painter.drawRoundedRect(QRectF(kKnobLeftMin, kKnobSize / 2.0 - 2, FillWidth() + kKnobSize / 2.0, 5), 2.5, 2.5);
    // Disabled wins over pressed, and pressed over hover.
    const int frame = !isEnabled() ? kFrameDisabled : dragging_ ? kFramePressed : hovered_ ? kFrameHover : kFrameNormal;
    if (!knob_.isNull())
        painter.drawImage(QPoint(knobLeft_, 0), knob_, QRect(frame * kKnobSize, 0, kKnobSize, kKnobSize));
}

void PositionSlider::mousePressEvent(QMouseEvent* event)
{
    const int x = static_cast<int>(event->position().x());
    if (event->button() != Qt::LeftButton || !overKnob(x))
        return;
    dragging_ = true;
    lastX_ = x;
    update();
}

void PositionSlider::mouseMoveEvent(QMouseEvent* event)
{
    const int x = static_cast<int>(event->position().x());
    if (!dragging_) {
        const bool over = overKnob(x);
        if (over != hovered_) {
            hovered_ = over;
            update();
        }
        return;
    }
    const int left = DraggedKnobLeft(knobLeft_, x - lastX_);
    // Stored before the early return, so the next step is measured from this event even if the
    // knob stayed put.
    lastX_ = x;
    if (left == knobLeft_)
        return;
    knobLeft_ = left;
    update();
    emit dragged(FillWidth());
}

void PositionSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    update();
}

void PositionSlider::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

}  // namespace orvanta
