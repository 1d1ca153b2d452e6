/*
 * Shows a list of track labels inside the parent widget and reports the index of the one pressed.
 * ShowAt replaces the content, sizes and places the widget; mouse events then map y to an item
 * through ItemAt, and paintEvent highlights the item in hovered_. A press only emits chosen, and
 * the list stays visible until something else hides it.
 */
#include "mainwindow/track_dropdown.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {
const QColor kField(255, 255, 255);
const QColor kLine(173, 174, 179);
const QColor kText(50, 50, 50);
const QColor kAccent(38, 120, 221);
// The text's margins in an item.
constexpr int kTextLeft = 6;
constexpr int kTextRight = 6;
}  // namespace

TrackDropdown::TrackDropdown(QWidget* parent) : QWidget(parent), font_("Arial")
{
    font_.setPixelSize(kFontPixelSize);
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    hide();
}

void TrackDropdown::ShowAt(int x, int y, int width, const std::vector<std::string>& entries,
                          const std::vector<std::string>& labels, Mode mode, int row)
{
    entries_ = entries;
    labels_ = labels;
    // paintEvent indexes the labels by entry, so both lists must be equally long; an entry without
    // a label is painted blank.
    labels_.resize(entries_.size());
    mode_ = mode;
    row_ = row;
    hovered_ = -1;
    const QFontMetricsF metrics(font_);
    for (const std::string& label : labels_) {
        const qreal text = metrics.horizontalAdvance(QString::fromStdString(label));
        // A label 100.3 pixels wide needs 101 + 1 + 12 = 114, the extra pixel guarding against an
        // ellipsis caused by rounding.
        width = std::max(width, static_cast<int>(std::ceil(text)) + 1 + kTextLeft + kTextRight);
    }
    if (const QWidget* parent = parentWidget()) {
        // The width is capped before x is clamped, so a one-pixel margin remains on both sides. In
        // a parent 700 wide, a 200-pixel list asked for at x 600 moves to 499.
        width = std::min(width, parent->width() - 2);
        x = std::clamp(x, 1, std::max(1, parent->width() - 1 - width));
    }
    setGeometry(x, y, width, static_cast<int>(entries_.size()) * kItemHeight);
    show();
    raise();
    update();
}

int TrackDropdown::ItemAt(int y) const
{
    // Negative y is tested first because division truncates towards zero: -5 / 20 would select
    // item 0.
    const int index = y < 0 ? -1 : y / kItemHeight;
    return index < static_cast<int>(entries_.size()) ? index : -1;
}

void TrackDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kField);
    p.setFont(font_);
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const QRect item(0, i * kItemHeight, width(), kItemHeight);
        if (i == hovered_)
            p.fillRect(item, kAccent);
        p.setPen(i == hovered_ ? Qt::white : kText);
        const QRect textBox = item.adjusted(kTextLeft, 0, -kTextRight, 0);
        const QString text = QString::fromStdString(labels_[static_cast<size_t>(i)]);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));
    }
    p.setPen(kLine);
    // A one-pixel outline extends one pixel past its rectangle on the right and bottom, hence the
    // adjustment.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TrackDropdown::mouseMoveEvent(QMouseEvent* event)
{
    const int item = ItemAt(event->position().toPoint().y());
    if (item != hovered_) {
        hovered_ = item;
        update();
    }
}

void TrackDropdown::mousePressEvent(QMouseEvent* event)
{
    const int item = ItemAt(event->position().toPoint().y());
    if (item >= 0)
        emit chosen(item);
}

void TrackDropdown::leaveEvent(QEvent*)
{
    hovered_ = -1;
    update();
}

}  // namespace orvanta
