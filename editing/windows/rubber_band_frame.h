#pragma once
// The crop and region frame over the left picture view: a rectangle with a
// dashed border of seven-pixel cells (four opaque red, three opaque yellow)
// and eight handles, moved by dragging inside it and resized by dragging a
// handle, kept within the view. While it is dragged it emits resizing().
// A deaf frame takes no mouse input.

#include <QRectF>
#include <QWidget>

#include "editing/crop_geometry.h"

namespace orvanta {

class RubberBandFrame : public QWidget {
    Q_OBJECT

public:
    // Covers the whole of view; the frame lies inside it.
    explicit RubberBandFrame(QWidget* view);

    ViewFrame Frame() const;
    void SetFrame(const ViewFrame& frame);
    // Deaf: passes the mouse on and keeps the default cursor.
    void SetDeaf(bool deaf);
    bool Deaf() const { return deaf_; }

signals:
    // The frame moved or changed size under the mouse.
    void resizing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Which edges a drag moves: all four for a move.
    struct Grip {
        bool left = false;
        bool top = false;
        bool right = false;
        bool bottom = false;
        bool any() const { return left || top || right || bottom; }
    };
    Grip gripAt(QPointF at) const;
    void showCursorFor(const Grip& grip);

    QRectF frame_;
    bool deaf_ = true;
    bool dragging_ = false;
    Grip grip_;
    QPointF pressAt_;
    QRectF pressFrame_;
};

}  // namespace orvanta
