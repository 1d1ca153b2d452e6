#include "editing/crop_session.h"

#include "core/task_record.h"
#include "editing/preview_playback.h"

namespace orvanta {

void CropSession::Load(const TDVDItem& task)
{
    flipHorizontal_ = task.FlipHorizontal;
    flipVertical_ = task.FlipVertical;
    rotation_ = task.Rotation;
    cropActive_ = task.CropSet;
    changed_ = false;
    resetEnabled_ = false;
    picture_ = Bitmap();
    shown_ = {};
    scaleX_ = scaleY_ = 1;
}

void CropSession::SetPicture(const Bitmap& picture)
{
    const bool first = picture_.empty();
    picture_ = picture;
    if (!first || picture.empty())
        return;
    shown_ = FittedPicture(picture.width, picture.height);
    scaleX_ = static_cast<double>(picture.width) / (shown_.right - shown_.left);
    scaleY_ = static_cast<double>(picture.height) / (shown_.bottom - shown_.top);
}

ViewFrame CropSession::OpeningFrame(const TDVDItem& task) const
{
    if (task.CropLeft != task.CropRight && task.CropTop != task.CropBottom)
        return {static_cast<double>(task.CropViewLeft), static_cast<double>(task.CropViewTop),
                static_cast<double>(task.CropViewRight), static_cast<double>(task.CropViewBottom)};
    return WholePicture(shown_);
}

PixelRect CropSession::CropOf(const ViewFrame& frame) const
{
    return CropFromFrame(frame, shown_, scaleX_, scaleY_);
}

Bitmap CropSession::Preview(const ViewFrame& frame) const
{
    return CropPreview(picture_, CropOf(frame), cropActive_, flipHorizontal_, flipVertical_, rotation_);
}

void CropSession::touched()
{
    changed_ = true;
    resetEnabled_ = true;
}

void CropSession::FrameMoved()
{
    cropActive_ = true;
    touched();
}

void CropSession::FlipHorizontal()
{
    flipHorizontal_ = !flipHorizontal_;
    touched();
}

void CropSession::FlipVertical()
{
    flipVertical_ = !flipVertical_;
    touched();
}

void CropSession::RotateLeft()
{
    rotation_ -= 90;
    touched();
}

void CropSession::RotateRight()
{
    rotation_ += 90;
    touched();
}

ViewFrame CropSession::Reset()
{
    resetEnabled_ = false;
    flipHorizontal_ = flipVertical_ = false;
    rotation_ = 0;
    return WholePicture(shown_);
}

void CropSession::Store(const ViewFrame& frame, TDVDItem& task) const
{
    if (picture_.empty()) {
        task.FlipHorizontal = flipHorizontal_;
        task.FlipVertical = flipVertical_;
        task.Rotation = rotation_;
        return;
    }
    CropSettings s;
    s.flipHorizontal = flipHorizontal_;
    s.flipVertical = flipVertical_;
    s.rotation = rotation_;
    s.crop = CropOf(frame);
    s.viewFrame = RoundedFrame(frame);
    s.scaleX = scaleX_;
    s.scaleY = scaleY_;
    StoreCropSettings(s, picture_.width, picture_.height, task);
}

}  // namespace orvanta
