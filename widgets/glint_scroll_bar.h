#pragma once
// TGlintScrollBar: a vertical scroll bar drawn from picture strips. From the
// top: the up arrow (BH1 high), the track (BSPACH high) with the thumb (BARH
// high) at a pixel offset inside it, the down arrow (BH1 high). ShowHeight is
// the visible extent, MaxHeight the whole one, and Position runs over
// 0 .. MaxHeight - ShowHeight. The bar hides itself while ShowHeight equals
// MaxHeight. Arrows move the position by 2, clicks on the track by 20, both
// repeating while held; the thumb can be dragged. The element under the
// mouse fades to its hover frame like the image button does.

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "widgets/glint_face.h"
#include "widgets/picture_strip.h"

namespace orvanta {

class TGlintScrollBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Ani READ Ani WRITE setAni)
    Q_PROPERTY(int BH1 READ BH1 WRITE setBH1)
    Q_PROPERTY(int BSPACH READ BSPACH WRITE setBSPACH)
    Q_PROPERTY(int BARH READ BARH)
    Q_PROPERTY(int ShowHeight READ ShowHeight WRITE setShowHeight)
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE setMaxHeight)
    Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY changed)

public:
    enum class Element { None, UpArrow, Track, Thumb, DownArrow };

    static constexpr int kDefaultSize = 105;
    static constexpr int kMinThumbHeight = 20;
    static constexpr int kArrowStep = 2;
    static constexpr int kTrackStep = 20;
    static constexpr int kRepeatIntervalMs = 50;
    // Held presses repeat once the repeat timer has ticked more than this.
    static constexpr int kRepeatDelayTicks = 10;

    explicit TGlintScrollBar(QWidget* parent = nullptr);

    // Arrow strips; the bar is one of their frames wide.
    const QImage& Picture_Button1() const { return upStrip_.Image(); }
    void setPicture_Button1(const QImage& strip);
    const QImage& Picture_Button2() const { return downStrip_.Image(); }
    void setPicture_Button2(const QImage& strip);
    // Track strip, drawn over the BSPACH rows between the arrows.
    const QImage& Picture_Space() const { return trackStrip_.Image(); }
    void setPicture_Space(const QImage& strip);
    // Source of the thumb pictures (see AssembleThumb).
    const QImage& Picture_Bar() const { return barStrip_.Image(); }
    void setPicture_Bar(const QImage& strip);

    bool Ani() const { return ani_; }
    void setAni(bool ani) { ani_ = ani; }

    // The bar's height is BSPACH + 2 x BH1.
    int BH1() const { return bh1_; }
    void setBH1(int height);
    int BSPACH() const { return bspach_; }
    void setBSPACH(int height);
    // round(BSPACH x ShowHeight / MaxHeight), at least 20.
    int BARH() const { return barh_; }

    // Values above MaxHeight (or negative) are ignored.
    int ShowHeight() const { return show_; }
    void setShowHeight(int extent);
    // Values below ShowHeight are ignored.
    int MaxHeight() const { return max_; }
    void setMaxHeight(int extent);
    // Clamped to 0 .. MaxHeight - ShowHeight; ignored while the range is
    // empty. A change repaints and emits changed().
    int Position() const { return position_; }
    void setPosition(int position);

    // The thumb's top, in pixels below the top of the track.
    int ThumbOffset() const { return thumbOffset_; }
    Element ElementAt(QPoint point) const;
    // The frame an element paints now: 3 when disabled, -1 mid-fade.
    int ShownFrame(Element element) const;
    int FadeLevel(Element element) const;

    bool IsFading() const;
    bool IsRepeating() const { return repeatTimer_.isActive(); }
    bool IsDragging() const { return dragging_; }
    // One step of the hover fades, as the 10 ms timer runs it.
    void FadeTick();
    // One tick of the auto-repeat, as the 50 ms timer runs it.
    void RepeatTick();

    QSize sizeHint() const override;

signals:
    // After every change of Position, by the user or by setPosition.
    void changed(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Range() const { return max_ - show_; }
    int ThumbRoom() const { return bspach_ - barh_; }
    GlintFace* FaceOf(Element element);
    const GlintFace* FaceOf(Element element) const;

    void ApplyLayout();
    void RebuildThumb();
    void UpdateThumbOffset();
    void ApplyExtents();

    void PressAt(QPoint point, bool repeated);
    void ShowPressed(Element element);
    void DragTo(int y);
    void HoverOver(Element element);
    void ShowHoverFrames(Element element);
    void ResetFaces();

    PictureStrip upStrip_, downStrip_, trackStrip_, barStrip_;
    GlintFace up_, down_, track_, thumb_;
    bool ani_ = true;
    int bh1_ = 0;
    int bspach_ = kDefaultSize;
    int barh_ = kMinThumbHeight;
    int show_ = 100;
    int max_ = 150;
    int position_ = 0;
    int thumbOffset_ = 0;

    Element hovered_ = Element::None;
    Element pressed_ = Element::None;
    bool dragging_ = false;
    int dragStartY_ = 0;
    int dragStartOffset_ = 0;
    QPoint lastMouse_;
    int repeatTicks_ = 0;
    QTimer fadeTimer_;
    QTimer repeatTimer_;
};

}  // namespace orvanta
