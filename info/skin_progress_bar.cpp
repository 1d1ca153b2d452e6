/*
 * Draws a progress bar by keeping the value clamped to its range, turning it into a pixel width
 * and painting the fill in three slices over the track. Without usable pictures, plain colours
 * take their place.
 */
#include "info/skin_progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace orvanta {

namespace {
const QColor kTrack(222, 223, 230);
const QColor kAccent(38, 120, 221);
}  // namespace

SkinProgressBar::SkinProgressBar(QWidget* parent) : QWidget(parent) {}

void SkinProgressBar::setPictures(const QImage& track, const QImage& fill)
{
    track_ = track;
    fill_ = fill;
    update();
}

void SkinProgressBar::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // std::clamp needs its lower bound no greater than its upper, so a reversed range collapses to
    // minimum; the value is then clamped again.
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void SkinProgressBar::setValue(int value)
{
    const int clamped = std::clamp(value, minimum_, maximum_);
    if (clamped == value_)
        return;
    value_ = clamped;
    update();
}

int SkinProgressBar::FilledWidth() const
{
    if (value_ <= minimum_ || maximum_ == minimum_)
        return 0;
    // Widened to avoid overflow in the product. At width 200 and range 0 to 100, value 50 gives
    // 100, while value 3 gives 6 and is raised to 12.
    const int filled =
        static_cast<int>(static_cast<long long>(width()) * (value_ - minimum_) / (maximum_ - minimum_));
    // The caps need their room even at the first percent.
    return std::max(filled, 2 * kCapWidth);
}

void SkinProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (track_.isNull())
        painter.fillRect(rect(), kTrack);
    else
        painter.drawImage(rect(), track_);
    const int filled = FilledWidth();
    if (filled == 0)
        return;
    // Also catches a null picture, whose width is 0, and one with no middle column to stretch.
    if (fill_.width() <= 2 * kCapWidth) {
        painter.fillRect(0, 0, filled, height(), kAccent);
        return;
    }
    const int h = height();
    const int rightCap = fill_.width() - kCapWidth;
    painter.drawImage(QRect(0, 0, kCapWidth, h), fill_, QRect(0, 0, kCapWidth, fill_.height()));
    // filled is at least two caps here, so the middle's width cannot go negative.
    painter.drawImage(QRect(kCapWidth, 0, filled - 2 * kCapWidth, h), fill_,
                      QRect(kCapWidth, 0, rightCap - kCapWidth, fill_.height()));
    painter.drawImage(QRect(filled - kCapWidth, 0, kCapWidth, h), fill_,
                      QRect(rightCap, 0, kCapWidth, fill_.height()));
}

}  // namespace orvanta
