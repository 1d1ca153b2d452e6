#pragma once
// What the crop and effects windows share apart from their looks: the
// picture's place in a view, the position slider's arithmetic, the opening
// checks, and the preview decoder with its playback tick (two pictures
// decoded per tick, the first shown).

#include <cstdint>
#include <string>

#include "editing/crop_geometry.h"
#include "engine/bitmap.h"
#include "engine/ff_decoder.h"

namespace orvanta {

// The picture views: 440 x 330 each.
constexpr int32_t kPreviewViewWidth = 440;
constexpr int32_t kPreviewViewHeight = 330;
// The slider knob's Left runs from 19 to 866; 847 pixels stand for the
// whole duration, the fill's width is knob Left - 19.
constexpr int32_t kKnobLeftMin = 19;
constexpr int32_t kKnobLeftMax = 866;
constexpr int32_t kSliderSpan = 847;

// Round to the nearest integer, halves to even.
int64_t RoundHalfEven(double v);

// A frameWidth x frameHeight picture centred in a viewWidth x viewHeight
// view, scaled (up or down) to fit with its aspect kept. Empty for an empty
// picture.
PixelRect FittedPicture(int32_t frameWidth, int32_t frameHeight, int32_t viewWidth = kPreviewViewWidth,
                        int32_t viewHeight = kPreviewViewHeight);
// The whole displayed picture as a frame on the view.
ViewFrame WholePicture(const PixelRect& picture);
// The frame's edges rounded to whole view pixels.
PixelRect RoundedFrame(const ViewFrame& frame);

// A duration that rounds to 0 whole seconds cannot be edited.
bool TooShortToEdit(int64_t durationUs);
// Play starts when the information text's "Duration:" clock or the video
// stream's duration, in whole seconds, is not 0.
bool PlaybackPossible(const std::string& infoText, int64_t videoDurationUs);
// The knob's Left for a picture at timeUs of durationUs.
int32_t KnobLeftFor(int64_t timeUs, int64_t durationUs);
// The knob's Left after a drag of dx pixels from knobLeft.
int32_t DraggedKnobLeft(int32_t knobLeft, int32_t dx);
// The seek position of a fill width.
int64_t SeekTimeForFill(int32_t fillWidth, int64_t durationUs);

// The last decoded picture and where the left view shows it. The first
// picture after Clear fixes the place and the scale factors (source pixels
// per displayed pixel); later ones of the same stream keep them.
class ShownPicture {
public:
    void Clear();
    void Set(const Bitmap& picture);
    bool Empty() const { return picture_.empty(); }
    const Bitmap& Picture() const { return picture_; }
    const PixelRect& Place() const { return place_; }
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    // The whole picture as a frame on the view.
    ViewFrame Whole() const { return WholePicture(place_); }
    // A frame's rectangle in source pixels (CropFromFrame).
    PixelRect SourceRect(const ViewFrame& frame) const { return CropFromFrame(frame, place_, scaleX_, scaleY_); }

private:
    Bitmap picture_;
    PixelRect place_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

// The windows' own decoder of the task's source.
class PreviewSource {
public:
    enum class Tick { Nothing, Shown, Ended };

    PreviewSource();
    // False when the file does not open or holds no video stream.
    bool Open(const std::string& fileName);
    void Close();
    bool IsOpen() const { return open_; }
    // The next picture into frame (24-bit); false when none was decoded.
    bool NextPicture(Bitmap& frame);
    // One playback tick: a picture into frame, then one more decoded and
    // skipped. Shown when the first is in frame; Ended at the end of the
    // stream.
    Tick PlaybackTick(Bitmap& frame);
    bool Seek(int64_t positionUs);
    int64_t PictureTime() const;
    bool CanPlay() const;

private:
    TFFDecoder decoder_;
    bool open_ = false;
};

}  // namespace orvanta
