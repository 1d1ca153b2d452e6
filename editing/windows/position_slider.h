#pragma once
// The position slider of the editing windows: the knob (Image_volume_button)
// whose Left runs from 19 to 866 in window pixels and the fill
// (Image_volume) from 19 to the knob, Width = knob Left - 19. The knob
// follows a drag of the mouse; every step emits dragged() with the fill's
// width.

#include <QImage>
#include <QWidget>

namespace orvanta {

class PositionSlider : public QWidget {
    Q_OBJECT

public:
    // Spans the window's width at y (window pixels).
    PositionSlider(QWidget* window, int y);

    int KnobLeft() const { return knobLeft_; }
    int FillWidth() const;
    void SetKnobLeft(int left);

signals:
    void dragged(int fillWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool overKnob(int x) const;

    QImage knob_;
    int knobLeft_;
    bool dragging_ = false;
    bool hovered_ = false;
    int lastX_ = 0;
};

}  // namespace orvanta
