#pragma once
// TMYPaintBox: a surface that its owner paints, without the background being
// erased first, so that pictures redrawn into it do not flicker. The owner
// connects to paint() or overrides PaintContents(); whatever is not painted
// keeps what was there.

#include <QWidget>

class QPainter;

namespace orvanta {

class TMYPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TMYPaintBox(QWidget* parent = nullptr);

signals:
    // Emitted on every repaint with a painter on the box.
    void paint(QPainter& painter);

protected:
    // Emits paint() by default.
    virtual void PaintContents(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanta
