/*
 * Draws a list of strings as a hover-highlighted panel and reports the index of the pressed entry.
 * ShowAt copies the entries and sizes the widget to them; ItemAt turns a y coordinate into an
 * index for the mouse handlers, and painting reads entries_ and hovered_. A press leaves the
 * widget visible, so whoever receives chosen has to hide it.
 */
#include "mainwindow/track_dropdown.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

namespace {
const QColor kField(255, 255, 255);
const QColor kLine(173, 174, 179);
const QColor kText(50, 50, 50);
const QColor kAccent(38, 120, 221);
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

void TrackDropdown::ShowAt(int x, int y, int width, const std::vector<std::string>& entries, Mode mode, int row)
{
    entries_ = entries;
    mode_ = mode;
    row_ = row;
    hovered_ = -1;
    setGeometry(x, y, width, static_cast<int>(entries_.size()) * kItemHeight);
    show();
    raise();
    update();
}

int TrackDropdown::ItemAt(int y) const
{
    // Division truncates toward zero, so y = -5 would land on entry 0 without the test; y = 45
    // gives entry 2.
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
        const QRect textBox = item.adjusted(6, 0, -4, 0);
        const QString text = QString::fromStdString(entries_[static_cast<size_t>(i)]);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));
    }
    p.setPen(kLine);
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
