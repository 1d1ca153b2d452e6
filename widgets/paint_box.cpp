/*
 * Each repaint opens a painter on the widget and passes it through PaintContents, whose default
 * hands it to the paint() signal.
 */
#include "widgets/paint_box.h"

#include <QPainter>

namespace orvanta {

TMYPaintBox::TMYPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TMYPaintBox::PaintContents(QPainter& painter)
{
    emit paint(painter);
}

void TMYPaintBox::paintEvent(QPaintEvent*)
{
    // The painter is local, so receivers may use it only during the call.
    QPainter painter(this);
    PaintContents(painter);
}

}  // namespace orvanta
