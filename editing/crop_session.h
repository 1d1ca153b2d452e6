#pragma once
// The crop window's working state, apart from the window: the flips, the
// rotation and the crop-active flag loaded from the task, the last decoded
// picture with its place in the left view and the scale factors, the
// changed flag and Reset's enabled state, and what OK writes.

#include <cstdint>

#include "editing/crop_geometry.h"
#include "engine/bitmap.h"

namespace orvanta {

struct TDVDItem;

class CropSession {
public:
    // Opening: the working values from the task; nothing changed yet.
    void Load(const TDVDItem& task);
    // A decoded picture: it is shown next. The first one sets the picture's
    // place in the view and the scale factors.
    void SetPicture(const Bitmap& picture);
    bool HasPicture() const { return !picture_.empty(); }
    const Bitmap& Picture() const { return picture_; }
    // Where the left view shows the picture (view pixels).
    const PixelRect& Shown() const { return shown_; }
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }

    // Where the crop frame goes on opening: the task's stored view rectangle
    // when it holds a crop, else the whole picture.
    ViewFrame OpeningFrame(const TDVDItem& task) const;
    PixelRect CropOf(const ViewFrame& frame) const;
    // The right view's picture for the frame as placed now.
    Bitmap Preview(const ViewFrame& frame) const;

    // The user's steps.
    void FrameMoved();
    void FlipHorizontal();
    void FlipVertical();
    void RotateLeft();
    void RotateRight();
    // Flips and rotation off; the frame goes on the whole picture (returned).
    // The crop-active and changed flags stay as they are.
    ViewFrame Reset();

    // OK: the working values into the task. Without a decoded picture only
    // the flips and the rotation are written, so the stored crop is kept.
    void Store(const ViewFrame& frame, TDVDItem& task) const;

    bool Changed() const { return changed_; }
    bool ResetEnabled() const { return resetEnabled_; }
    bool CropActive() const { return cropActive_; }
    bool FlippedHorizontally() const { return flipHorizontal_; }
    bool FlippedVertically() const { return flipVertical_; }
    int32_t Rotation() const { return rotation_; }

private:
    void touched();

    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
    int32_t rotation_ = 0;
    bool cropActive_ = false;
    bool changed_ = false;
    bool resetEnabled_ = false;
    Bitmap picture_;
    PixelRect shown_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

}  // namespace orvanta
