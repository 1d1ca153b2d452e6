#pragma once
// What the image button and the toggle button share: the picture strip, the
// hover fade between its normal and hover frames (10 ms steps of 10 levels),
// the caption and the painting. Subclasses decide what a press and a release
// do and which colour the caption has.

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "widgets/glint_face.h"
#include "widgets/picture_strip.h"

namespace orvanta {

class GlintButtonBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Ani READ Ani WRITE setAni)
    Q_PROPERTY(QString MYText READ MYText WRITE setMYText)

public:
    // Size before a picture is assigned.
    static constexpr int kDefaultSize = 105;
    // Caption font and its top; x = width / 2 - text width / 2 - 20. The
    // house family: the Windows name "MS Sans Serif" finds no metric twin on
    // Linux and became DejaVu Sans beside the Arial of everything else.
    static constexpr const char* kCaptionFamily = "Arial";
    static constexpr int kCaptionPixelSize = 18;
    static constexpr int kCaptionTop = 9;
    static constexpr int kCaptionShiftLeft = 20;

    const QImage& Picture() const { return picture_.Image(); }
    // Sizes the button to one frame, switches Ani on and shows the rest frame.
    void setPicture(const QImage& strip);

    bool Ani() const { return ani_; }
    void setAni(bool ani) { ani_ = ani; }

    const QString& MYText() const { return text_; }
    void setMYText(const QString& text);

    QSize sizeHint() const override;

    // The frame painted now: 3 when disabled, -1 while a blend is shown.
    int ShownFrame() const;
    int FadeLevel() const { return face_.Level(); }
    bool IsFading() const { return face_.Fading(); }
    // One step of the fade, as the 10 ms timer runs it.
    void FadeTick();
    // What Space or Enter on the focused button does: a click (a toggle
    // button flips first); nothing while disabled.
    void Activate();
    // Whether the focus frame shows now.
    bool ShowsFocusFrame() const { return hasFocus() && keyboardFocus_; }

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    explicit GlintButtonBase(QWidget* parent);

    virtual QColor CaptionColor() const = 0;
    // Whether hovering changes the face (a toggle button that is down keeps
    // its down frame).
    virtual bool HoverChangesFace() const { return true; }
    // The frame shown when nothing happens to the button.
    virtual int RestFrame() const { return kFrameNormal; }

    GlintFace& Face() { return face_; }
    void StopFade();
    // Emits clicked() when a left-button release happened over the button.
    void ClickIfReleasedOver(const QMouseEvent* event);
    // A click from the keyboard; a toggle button flips first.
    virtual void KeyClick() { emit clicked(); }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    PictureStrip picture_;
    bool ani_ = false;
    QString text_;
    GlintFace face_;
    QTimer fadeTimer_;
    bool keyboardFocus_ = false;
};

}  // namespace orvanta
