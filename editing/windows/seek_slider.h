#pragma once
// TSeekSlider: the preview window's seek bar `jd_bar`, 0 .. 1000, drawn from
// its back, progress and knob pictures over the bottom of the picture. The
// progress picture (`Image1`) is value / maximum x (width - 30) wide from
// x = 15. Pressing and dragging with the left button moves the value with
// the mouse and reports each change; releasing reports the end.

#include <QImage>
#include <QWidget>

namespace orvanta {

class TSeekSlider : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 25;
    static constexpr int kInset = 15;

    explicit TSeekSlider(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Sets the value without reporting it.
    void SetValue(int value);
    int Maximum() const;
    // True while the left button holds it.
    bool Held() const { return held_; }
    int ProgressWidth() const;

signals:
    // The value changed while the left button holds the slider.
    void changedWhileHeld(int value);
    void released(int value);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int valueAt(int x) const;
    void follow(int x);

    QImage back_;
    QImage progress_;
    QImage knob_;
    int value_ = 0;
    bool held_ = false;
};

}  // namespace orvanta
