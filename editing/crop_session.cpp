/*
 * Holds the flips, rotation and crop flag while the user edits, and leaves the geometry to the
 * shown picture and the crop functions. Load fills the values from a task, the user's steps change
 * them, and Store writes them back. The frame itself is not kept here: callers pass it to Preview
 * and Store.
 */
#include "editing/crop_session.h"

#include "core/task_record.h"

namespace orvanta {

void CropSession::Load(const TDVDItem& task)
{
    flipHorizontal_ = task.FlipHorizontal;
    flipVertical_ = task.FlipVertical;
    rotation_ = task.Rotation;
    cropActive_ = task.CropSet;
    // Also clears the shown picture, so OpeningFrame's fallback to the whole picture depends on
    // one being set after Load.
    Opened();
}

ViewFrame CropSession::OpeningFrame(const TDVDItem& task) const
{
    if (task.CropLeft != task.CropRight && task.CropTop != task.CropBottom)
        return {static_cast<double>(task.CropViewLeft), static_cast<double>(task.CropViewTop),
                static_cast<double>(task.CropViewRight), static_cast<double>(task.CropViewBottom)};
    return Shown().Whole();
}

PixelRect CropSession::CropOf(const ViewFrame& frame) const
{
    return Shown().SourceRect(frame);
}

Bitmap CropSession::Preview(const ViewFrame& frame) const
{
    return CropPreview(Shown().Picture(), CropOf(frame), cropActive_, flipHorizontal_, flipVertical_, rotation_);
}

void CropSession::FrameMoved()
{
    cropActive_ = true;
    Touched();
}

void CropSession::FlipHorizontal()
{
    flipHorizontal_ = !flipHorizontal_;
    Touched();
}

void CropSession::FlipVertical()
{
    flipVertical_ = !flipVertical_;
    Touched();
}

void CropSession::RotateLeft()
{
    // Not wrapped at a full turn: one step left from 0 is -90, and CropPreview reduces it through
    // QuarterTurns.
    rotation_ -= 90;
    Touched();
}

void CropSession::RotateRight()
{
    rotation_ += 90;
    Touched();
}

ViewFrame CropSession::Reset()
{
    ResetDone();
    flipHorizontal_ = flipVertical_ = false;
    rotation_ = 0;
    return Shown().Whole();
}

void CropSession::Store(const ViewFrame& frame, TDVDItem& task) const
{
    if (Shown().Empty()) {
        task.FlipHorizontal = flipHorizontal_;
        task.FlipVertical = flipVertical_;
        task.Rotation = rotation_;
        return;
    }
    // cropActive_ is not passed on: StoreCropSettings derives CropSet from the rectangle, so a
    // full-size one stores false even after FrameMoved.
    CropSettings s;
    s.flipHorizontal = flipHorizontal_;
    s.flipVertical = flipVertical_;
    s.rotation = rotation_;
    s.crop = CropOf(frame);
    s.viewFrame = RoundedFrame(frame);
    s.scaleX = Shown().ScaleX();
    s.scaleY = Shown().ScaleY();
    StoreCropSettings(s, Shown().Picture().width, Shown().Picture().height, task);
}

}  // namespace orvanta
