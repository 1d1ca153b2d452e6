#pragma once
// TGlintButton_trun: the toggle variant of the image button. A press flips
// Down before clicked() is emitted on the release, so handlers read the new
// state. Frames: 0 when up, 2 when down, 1 while hovering (up) or right after
// being released up, 3 when disabled. The caption is always RGB(200,200,200).

#include "widgets/glint_button_base.h"

namespace orvanta {

class TGlintButton_trun : public GlintButtonBase {
    Q_OBJECT
    Q_PROPERTY(bool Down READ Down WRITE setDown)

public:
    static constexpr QRgb kCaptionRgb = 0xffc8c8c8;  // RGB(200, 200, 200)

    explicit TGlintButton_trun(QWidget* parent = nullptr);

    bool Down() const { return down_; }
    // Stops any fade and shows frame 2 (down) or 0 (up).
    void setDown(bool down);

protected:
    QColor CaptionColor() const override { return QColor::fromRgb(kCaptionRgb); }
    bool HoverChangesFace() const override { return !down_; }
    int RestFrame() const override { return down_ ? kFramePressed : kFrameNormal; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void KeyClick() override;

private:
    bool down_ = false;
};

}  // namespace orvanta
