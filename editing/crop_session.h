#pragma once
// The crop window's working state, apart from the window: the flips, the
// rotation and the crop-active flag loaded from the task, the last decoded
// picture with its place in the left view and the scale factors, the
// changed flag and Reset's enabled state, and what OK writes.

#include <cstdint>

#include "editing/crop_geometry.h"
#include "editing/editing_session.h"
#include "engine/bitmap.h"

namespace orvanta {

struct TDVDItem;

class CropSession : public EditingSession {
public:
    void Load(const TDVDItem& task) override;

    // Where the crop frame goes on opening: the task's stored view rectangle
    // when it holds a crop, else the whole picture.
    ViewFrame OpeningFrame(const TDVDItem& task) const override;
    PixelRect CropOf(const ViewFrame& frame) const;
    // The right view's picture for the frame as placed now.
    Bitmap Preview(const ViewFrame& frame) const;

    // The user's steps.
    void FrameMoved() override;
    void FlipHorizontal();
    void FlipVertical();
    void RotateLeft();
    void RotateRight();
    // Flips and rotation off; the frame goes on the whole picture (returned).
    // The crop-active and changed flags stay as they are.
    ViewFrame Reset();

    // OK: the working values into the task. Without a decoded picture only
    // the flips and the rotation are written, so the stored crop is kept.
    void Store(const ViewFrame& frame, TDVDItem& task) const override;

    bool CropActive() const { return cropActive_; }
    bool FlippedHorizontally() const { return flipHorizontal_; }
    bool FlippedVertically() const { return flipVertical_; }
    int32_t Rotation() const { return rotation_; }

private:
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
    int32_t rotation_ = 0;
    bool cropActive_ = false;
};

}  // namespace orvanta
