#pragma once
// A picture strip: four frames of equal size side by side, left to right
// normal, hover, pressed (or down) and disabled. The frame width is a quarter
// of the picture's width (rounded down), the frame height the picture's
// height. Every skinned control draws itself from such strips.

#include <QImage>
#include <QSize>

#include <array>

namespace orvanta {

enum StripFrame : int {
    kFrameNormal = 0,
    kFrameHover = 1,
    kFramePressed = 2,
    kFrameDisabled = 3,
};

constexpr int kStripFrameCount = 4;

using StripFrames = std::array<QImage, kStripFrameCount>;

class PictureStrip {
public:
    PictureStrip() = default;
    explicit PictureStrip(QImage image);

    // No picture, or one narrower than four pixels (no whole frame).
    bool IsNull() const;
    const QImage& Image() const { return image_; }

    int FrameWidth() const;
    int FrameHeight() const;
    QSize FrameSize() const { return {FrameWidth(), FrameHeight()}; }

    // A copy of frame index (0..3); a null image when the strip is null or
    // the index is out of range.
    QImage Frame(int index) const;
    StripFrames Frames() const;

private:
    QImage image_;
};

}  // namespace orvanta
