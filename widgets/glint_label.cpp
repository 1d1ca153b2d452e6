/*
 * Paints one line of text over an optional fill and reports left clicks. The setters store a value
 * and request a repaint; colours and the shortened text are worked out again at each paint, so
 * changes of palette, font or width need no cached value refreshed.
 */
#include "widgets/glint_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

TGlintLabel::TGlintLabel(QWidget* parent) : QWidget(parent) {}

TGlintLabel::TGlintLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void TGlintLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

QColor TGlintLabel::Color() const
{
    // The palette is asked on each call, so an unset colour follows later palette changes.
    return color_.isValid() ? color_ : palette().color(QPalette::Window);
}

void TGlintLabel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

QColor TGlintLabel::FontColor() const
{
    return fontColor_.isValid() ? fontColor_ : palette().color(QPalette::WindowText);
}

void TGlintLabel::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TGlintLabel::setTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TGlintLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QString TGlintLabel::ShownText() const
{
    // The full caption stays stored; widening the label brings the cut text back.
    return QFontMetrics(font()).elidedText(caption_, Qt::ElideRight, width());
}

QSize TGlintLabel::sizeHint() const
{
    // Not sized by its text: the label keeps the size it is given.
    return size();
}

void TGlintLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill has to come before the text, or it would cover it.
    if (!transparent_)
        painter.fillRect(rect(), Color());
    painter.setFont(font());
    painter.setPen(FontColor());
    painter.drawText(rect(), static_cast<int>(alignment_ | Qt::TextSingleLine), ShownText());
}

void TGlintLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace orvanta
