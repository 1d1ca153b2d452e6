/*
 * Draws and drives a vertical scroll bar made of four skinned faces: up arrow, track, thumb and
 * down arrow. ElementAt resolves a mouse point to one of them; presses go through PressAt to
 * setPosition, while a drag derives the position from the thumb's pixel offset. Track height and
 * extents determine the thumb's height and offset, so their setters recompute both before
 * repainting. One timer fades the faces together, and a second repeats a held press on an arrow or
 * the track. changed() is emitted only after the new position is stored.
 */
#include "widgets/glint_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "widgets/thumb_picture.h"

namespace orvanta {
namespace {

// a x b / c rounded to the nearest integer, halves away from zero.
int RoundedRatio(int a, int b, int c)
{
    // The product is formed in double, so large extents cannot overflow int. Callers make sure c
    // is above zero.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

void DrawFace(QPainter& painter, const GlintFace& face, bool enabled, int top, int height)
{
    const QImage& image = enabled ? face.Image() : face.Frame(kFrameDisabled);
    if (image.isNull() || height <= 0)
        return;
    // Stretches the image to the given height but keeps its own width.
    painter.drawImage(QRect(0, top, image.width(), height), image);
}

}  // namespace

TGlintScrollBar::TGlintScrollBar(QWidget* parent) : QWidget(parent)
{
    resize(kDefaultSize, kDefaultSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    fadeTimer_.setInterval(FadeState::kIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &TGlintScrollBar::FadeTick);
    repeatTimer_.setInterval(kRepeatIntervalMs);
    connect(&repeatTimer_, &QTimer::timeout, this, &TGlintScrollBar::RepeatTick);
    RebuildThumb();
    UpdateThumbOffset();
}

void TGlintScrollBar::setPicture_Button1(const QImage& strip)
{
    upStrip_ = PictureStrip(strip);
    up_.SetFrames(upStrip_.Frames());
    // The arrow strips supply the width in sizeHint, so the bar is laid out again.
    ApplyLayout();
}

void TGlintScrollBar::setPicture_Button2(const QImage& strip)
{
    downStrip_ = PictureStrip(strip);
    down_.SetFrames(downStrip_.Frames());
    ApplyLayout();
}

void TGlintScrollBar::setPicture_Space(const QImage& strip)
{
    trackStrip_ = PictureStrip(strip);
    track_.SetFrames(trackStrip_.Frames());
    update();
}

void TGlintScrollBar::setPicture_Bar(const QImage& strip)
{
    barStrip_ = PictureStrip(strip);
    // The thumb frames are assembled from this strip, so they have to be made anew.
    RebuildThumb();
    update();
}

void TGlintScrollBar::setBH1(int height)
{
    bh1_ = std::max(0, height);
    ApplyLayout();
}

void TGlintScrollBar::setBSPACH(int height)
{
    bspach_ = std::max(0, height);
    RebuildThumb();
    UpdateThumbOffset();
    ApplyLayout();
}

void TGlintScrollBar::setShowHeight(int extent)
{
    // An extent outside 0..max_ is ignored. Going from 100 of 200 to 300 of 500 therefore needs
    // setMaxHeight first; when both shrink below the old shown extent, setShowHeight goes first.
    if (extent < 0 || extent > max_)
        return;
    show_ = extent;
    ApplyExtents();
}

void TGlintScrollBar::setMaxHeight(int extent)
{
    if (extent < show_)
        return;
    max_ = extent;
    ApplyExtents();
}

void TGlintScrollBar::setPosition(int position)
{
    if (show_ == max_)
        return;
    position = std::clamp(position, 0, Range());
    // An unchanged position emits nothing, so a handler that sets the same value back does not
    // loop.
    if (position == position_)
        return;
    position_ = position;
    UpdateThumbOffset();
    update();
    emit changed(position_);
}

TGlintScrollBar::Element TGlintScrollBar::ElementAt(QPoint point) const
{
    if (!rect().contains(point))
        return Element::None;
    const int y = point.y();
    if (y <= bh1_)
        return Element::UpArrow;
    if (y >= bh1_ + bspach_)
        return Element::DownArrow;
    const int thumbTop = bh1_ + thumbOffset_;
    // The arrows were tested before, and the thumb is tested ahead of the track it lies on.
    if (y >= thumbTop && y < thumbTop + barh_)
        return Element::Thumb;
    return Element::Track;
}

int TGlintScrollBar::ShownFrame(Element element) const
{
    const GlintFace* face = FaceOf(element);
    // -1 stands for no element here, but also for a face that is showing a blend.
    if (face == nullptr)
        return -1;
    return isEnabled() ? face->ShownFrame() : kFrameDisabled;
}

int TGlintScrollBar::FadeLevel(Element element) const
{
    const GlintFace* face = FaceOf(element);
    return face == nullptr ? 0 : face->Level();
}

bool TGlintScrollBar::IsFading() const
{
    return up_.Fading() || down_.Fading() || track_.Fading() || thumb_.Fading();
}

void TGlintScrollBar::FadeTick()
{
    bool fading = false;
    for (GlintFace* face : {&up_, &track_, &thumb_, &down_})
        if (face->Fading())
            fading = face->Tick() || fading;
    if (!fading)
        fadeTimer_.stop();
    update();
}

void TGlintScrollBar::RepeatTick()
{
    if (!IsRepeating())
        return;
    // The first repeat waits until the count exceeds the delay. It presses at the latest mouse
    // position, so moving while holding can change the element pressed.
    if (++repeatTicks_ > kRepeatDelayTicks)
        PressAt(lastMouse_, true);
}

QSize TGlintScrollBar::sizeHint() const
{
    const int w = !upStrip_.IsNull()     ? upStrip_.FrameWidth()
                  : !downStrip_.IsNull() ? downStrip_.FrameWidth()
                                         : width();
    // A track of 100 with arrows of 16 gives a height of 132.
    return {w, bspach_ + 2 * bh1_};
}

void TGlintScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    DrawFace(painter, track_, enabled, bh1_, bspach_);
    // Painted after the track, which would otherwise cover it.
    DrawFace(painter, thumb_, enabled, bh1_ + thumbOffset_, barh_);
    DrawFace(painter, up_, enabled, 0, bh1_);
    DrawFace(painter, down_, enabled, bh1_ + bspach_, bh1_);
}

void TGlintScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    lastMouse_ = event->position().toPoint();
    repeatTicks_ = 0;
    PressAt(lastMouse_, false);
    // The thumb is left out because it is dragged rather than repeated.
    if (pressed_ == Element::UpArrow || pressed_ == Element::DownArrow || pressed_ == Element::Track)
        repeatTimer_.start();
}

void TGlintScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    lastMouse_ = event->position().toPoint();
    if (dragging_)
        DragTo(lastMouse_.y());
    else if (event->buttons() == Qt::NoButton)
        HoverOver(ElementAt(lastMouse_));
}

void TGlintScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    repeatTimer_.stop();
    dragging_ = false;
    pressed_ = Element::None;
    // The frames switch at once, without a fade. Released outside the bar, the element is None and
    // every face turns normal.
    ShowHoverFrames(ElementAt(event->position().toPoint()));
}

void TGlintScrollBar::leaveEvent(QEvent* event)
{
    HoverOver(Element::None);
    QWidget::leaveEvent(event);
}

void TGlintScrollBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A press or drag under way ends here, so nothing keeps scrolling a disabled bar.
        repeatTimer_.stop();
        dragging_ = false;
        pressed_ = Element::None;
        hovered_ = Element::None;
        ResetFaces();
    }
    QWidget::changeEvent(event);
}

GlintFace* TGlintScrollBar::FaceOf(Element element)
{
    // as_const selects the const overload; without it this function would call itself. Casting the
    // const away is valid because this object is not const here.
    return const_cast<GlintFace*>(std::as_const(*this).FaceOf(element));
}

const GlintFace* TGlintScrollBar::FaceOf(Element element) const
{
    switch (element) {
    case Element::UpArrow:
        return &up_;
    case Element::Track:
        return &track_;
    case Element::Thumb:
        return &thumb_;
    case Element::DownArrow:
        return &down_;
    case Element::None:
        break;
    }
    return nullptr;
}

void TGlintScrollBar::ApplyLayout()
{
    resize(sizeHint());
    updateGeometry();
    update();
}

void TGlintScrollBar::RebuildThumb()
{
    // The thumb takes the same share of the track as the shown extent has of the whole: a track of
    // 200 showing 50 of 200 gives 50. Very long contents would leave a sliver, hence the minimum
    // height below.
    barh_ = max_ > 0 ? RoundedRatio(bspach_, show_, max_) : bspach_;
    barh_ = std::max(barh_, kMinThumbHeight);
    StripFrames frames;
    for (int i = 0; i < kStripFrameCount; ++i)
        frames[static_cast<size_t>(i)] = AssembleThumb(barStrip_.Frame(i), barh_);
    thumb_.SetFrames(frames);
}

void TGlintScrollBar::UpdateThumbOffset()
{
    // With room 150, position 50 and range 200 the offset is 37.5, rounded to 38. Without range or
    // room the thumb rests at the top.
    thumbOffset_ = Range() > 0 && ThumbRoom() > 0 ? RoundedRatio(ThumbRoom(), position_, Range()) : 0;
}

void TGlintScrollBar::ApplyExtents()
{
    RebuildThumb();
    // clamp needs an upper bound not below the lower one, hence the inner max.
    const int position = std::clamp(position_, 0, std::max(0, Range()));
    const bool moved = position != position_;
    position_ = position;
    UpdateThumbOffset();
    // The bar hides itself when everything fits. isHidden is asked rather than isVisible, because
    // a child of a window not yet shown is not visible without being hidden.
    const bool needed = show_ != max_;
    if (isHidden() == needed)
        setVisible(needed);
    update();
    // Emitted last, so a handler sees the new thumb and visibility.
    if (moved)
        emit changed(position_);
}

void TGlintScrollBar::PressAt(QPoint point, bool repeated)
{
    const Element element = ElementAt(point);
    switch (element) {
    case Element::UpArrow:
        ShowPressed(element);
        // setPosition clamps, so a step past either end stops there.
        setPosition(position_ - kArrowStep);
        break;
    case Element::DownArrow:
        ShowPressed(element);
        setPosition(position_ + kArrowStep);
        break;
    case Element::Track:
        ShowPressed(element);
        // A press above the thumb goes back, one below it goes forward.
        setPosition(point.y() < bh1_ + thumbOffset_ ? position_ - kTrackStep : position_ + kTrackStep);
        break;
    case Element::Thumb:
        // A held track press stops once the thumb has come under the mouse.
        if (repeated)
            break;
        ShowPressed(element);
        dragging_ = true;
        // The mouse and thumb positions at the grab are kept, so the thumb does not jump to the
        // pointer.
        dragStartY_ = point.y();
        dragStartOffset_ = thumbOffset_;
        break;
    case Element::None:
        break;
    }
}

void TGlintScrollBar::ShowPressed(Element element)
{
    fadeTimer_.stop();
    pressed_ = element;
    for (Element each : {Element::UpArrow, Element::Track, Element::Thumb, Element::DownArrow}) {
        GlintFace* face = FaceOf(each);
        if (each == element) {
            face->SetLevel(FadeState::kMaxLevel);
            face->Show(kFramePressed);
        } else {
            // The other faces drop their fades and go to level 0, so stopping the shared timer
            // leaves none half blended.
            face->ShowNormal();
        }
    }
    update();
}

void TGlintScrollBar::DragTo(int y)
{
    if (ThumbRoom() <= 0)
        return;
    // Grabbed at y 60 with offset 30, a move to y 75 gives offset 45.
    const int offset = std::clamp(dragStartOffset_ + y - dragStartY_, 0, ThumbRoom());
    if (offset == thumbOffset_)
        return;
    thumbOffset_ = offset;
    update();
    const int position = RoundedRatio(Range(), offset, ThumbRoom());
    if (position != position_) {
        // Set directly, because setPosition would recompute the offset and make the thumb jump:
        // with room 150 and range 10, offset 20 gives position 1, which maps back to offset 15.
        position_ = position;
        emit changed(position_);
    }
}

void TGlintScrollBar::HoverOver(Element element)
{
    if (element == hovered_)
        return;
    // FaceOf gives null for None, so entering and leaving the bar need no separate case.
    if (GlintFace* old = FaceOf(hovered_)) {
        if (ani_)
            old->FadeOut();
        else
            old->ShowNormal();
    }
    if (GlintFace* now = FaceOf(element)) {
        if (ani_)
            now->FadeIn();
        else
            now->ShowHover();
    }
    hovered_ = element;
    // The face left and the face entered can fade at the same time on the one timer.
    if (IsFading())
        fadeTimer_.start();
    update();
}

void TGlintScrollBar::ShowHoverFrames(Element element)
{
    fadeTimer_.stop();
    for (Element each : {Element::UpArrow, Element::Track, Element::Thumb, Element::DownArrow}) {
        if (each == element)
            FaceOf(each)->ShowHover();
        else
            FaceOf(each)->ShowNormal();
    }
    // Remembered so that the next move over the same element does not start a fade.
    hovered_ = element;
    update();
}

void TGlintScrollBar::ResetFaces()
{
    fadeTimer_.stop();
    for (GlintFace* face : {&up_, &track_, &thumb_, &down_})
        face->ShowNormal();
    update();
}

}  // namespace orvanta
