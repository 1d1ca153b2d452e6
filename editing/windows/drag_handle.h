#pragma once
// A small picture the user drags sideways: the trim window's markers and
// its volume knob. It shows the normal, hover or pressed frame of its strip
// (or the one picture it was given) and reports the press, each move and
// the release with the cursor's x in screen coordinates.

#include <QImage>
#include <QWidget>

namespace orvanta {

class DragHandle : public QWidget {
    Q_OBJECT

public:
    explicit DragHandle(QWidget* parent = nullptr);
    // frames 4: a strip of the normal, hover, pressed and disabled frames;
    // 1: one picture for every state. The widget takes one frame's size.
    void setPicture(const QImage& picture, int frames = 1);

signals:
    void pressedAt(int globalX);
    void movedTo(int globalX);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    int frames_ = 1;
    bool hover_ = false;
    bool pressed_ = false;
};

}  // namespace orvanta
