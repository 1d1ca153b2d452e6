#pragma once
// TGlintButton: an image button drawn from a four-frame picture strip. With
// Ani it fades from its normal to its hover frame while the mouse is over it;
// pressing shows the pressed frame, releasing the hover frame, and a release
// over the button emits clicked(). The caption MYText is drawn over the
// picture in MYTextColor.

#include "widgets/glint_button_base.h"

namespace orvanta {

class TGlintButton : public GlintButtonBase {
    Q_OBJECT
    Q_PROPERTY(QColor MYTextColor READ MYTextColor WRITE setMYTextColor)

public:
    explicit TGlintButton(QWidget* parent = nullptr);

    QColor MYTextColor() const { return textColor_; }
    void setMYTextColor(const QColor& color);

protected:
    QColor CaptionColor() const override { return textColor_; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor textColor_ = Qt::black;
};

}  // namespace orvanta
