/*
 * Works out where a picture and the slider knob stand, and steps a decoder through a file for
 * preview. ShownPicture keeps the latest picture together with the place that FittedPicture gave
 * the first one. PreviewSource wraps the decoder; Open must succeed before pictures, seeks or play
 * are possible, since those methods check open_. KnobLeftFor and SeekTimeForFill convert between
 * time and slider pixels in opposite directions.
 */
#include "editing/preview_playback.h"

#include <algorithm>
#include <cmath>

#include "core/task_record.h"

namespace orvanta {

int64_t RoundHalfEven(double v)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int64_t>(std::nearbyint(v));
}

PixelRect FittedPicture(int32_t frameWidth, int32_t frameHeight, int32_t viewWidth, int32_t viewHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return {};
    // The tighter side decides. 1280 x 720 in 440 x 330 gives min(0.34375, 0.458) = 0.34375, so
    // 440 x 248 (247.5 rounded up) with top 41.
    const double scale = std::min(static_cast<double>(viewWidth) / frameWidth,
                                  static_cast<double>(viewHeight) / frameHeight);
    // At least one pixel remains even for an extremely narrow picture, because ShownPicture::Set
    // divides by this width and height.
    const auto w = std::clamp(static_cast<int32_t>(std::lround(frameWidth * scale)), 1, viewWidth);
    const auto h = std::clamp(static_cast<int32_t>(std::lround(frameHeight * scale)), 1, viewHeight);
    const int32_t left = (viewWidth - w) / 2;
    const int32_t top = (viewHeight - h) / 2;
    return {left, top, left + w, top + h};
}

ViewFrame WholePicture(const PixelRect& picture)
{
    return {static_cast<double>(picture.left), static_cast<double>(picture.top), static_cast<double>(picture.right),
            static_cast<double>(picture.bottom)};
}

PixelRect RoundedFrame(const ViewFrame& frame)
{
    // lround takes halves away from zero, unlike RoundHalfEven: 2.5 becomes 3 here, 2 there.
    return {static_cast<int32_t>(std::lround(frame.left)), static_cast<int32_t>(std::lround(frame.top)),
            static_cast<int32_t>(std::lround(frame.right)), static_cast<int32_t>(std::lround(frame.bottom))};
}

bool TooShortToEdit(int64_t durationUs)
{
    // Exactly half a second rounds to the even 0 and is too short; 500001 microseconds round to 1
    // and pass.
    return RoundHalfEven(static_cast<double>(durationUs) / 1e6) == 0;
}

bool PlaybackPossible(const std::string& infoText, int64_t videoDurationUs)
{
    int64_t textSeconds = 0;
    const size_t at = infoText.find("Duration:");
    // The offset 10 skips the nine characters of the label and one more; the next eight are the
    // clock, without any fraction.
    if (at != std::string::npos && at + 10 < infoText.size())
        textSeconds = ParseClock(infoText.substr(at + 10, 8)) / 1000000;
    const int64_t streamSeconds = videoDurationUs > 0 ? RoundHalfEven(static_cast<double>(videoDurationUs) / 1e6) : 0;
    return textSeconds != 0 || streamSeconds != 0;
}

int32_t KnobLeftFor(int64_t timeUs, int64_t durationUs)
{
    if (durationUs <= 0)
        return kKnobLeftMin;
    // With a duration of 8470000 one pixel is 10000 microseconds, so time 1000000 gives 100 + 19 =
    // 119. SeekTimeForFill turns the fill of 100 back into 1000000.
    const int64_t left =
        RoundHalfEven(static_cast<double>(timeUs) / (static_cast<double>(durationUs) / kSliderSpan)) + kKnobLeftMin;
    return static_cast<int32_t>(std::clamp<int64_t>(left, kKnobLeftMin, kKnobLeftMax));
}

int32_t DraggedKnobLeft(int32_t knobLeft, int32_t dx)
{
    return std::clamp(knobLeft + dx, kKnobLeftMin, kKnobLeftMax);
}

int64_t SeekTimeForFill(int32_t fillWidth, int64_t durationUs)
{
    return RoundHalfEven(static_cast<double>(fillWidth) * static_cast<double>(durationUs) / kSliderSpan);
}

void ShownPicture::Clear()
{
    picture_ = Bitmap();
    place_ = {};
    scaleX_ = scaleY_ = 1;
}

void ShownPicture::Set(const Bitmap& picture)
{
    // Must be read before the assignment below. An empty picture is stored too, so the next one
    // that is not empty counts as first and is fitted anew.
    const bool first = picture_.empty();
    picture_ = picture;
    if (!first || picture.empty())
        return;
    place_ = FittedPicture(picture.width, picture.height);
    // The two factors can differ slightly because the place is in whole pixels: 1280 / 440 is
    // about 2.909, 720 / 248 about 2.903.
    scaleX_ = static_cast<double>(picture.width) / (place_.right - place_.left);
    scaleY_ = static_cast<double>(picture.height) / (place_.bottom - place_.top);
}

PreviewSource::PreviewSource()
{
    decoder_.SetBitmapBits(24);
}

bool PreviewSource::Open(const std::string& fileName)
{
    // A file that loads but has no video stream counts as not open.
    open_ = decoder_.LoadFile(fileName) && decoder_.VideoStreamCount() > 0;
    return open_;
}

void PreviewSource::Close()
{
    decoder_.CloseFile();
    open_ = false;
}

bool PreviewSource::NextPicture(Bitmap& frame)
{
    return open_ && decoder_.DecodeFrame() && decoder_.CopyFrameToBitmap(frame);
}

PreviewSource::Tick PreviewSource::PlaybackTick(Bitmap& frame)
{
    if (!open_)
        return Tick::Ended;
    // A failure before the end of the stream costs only this tick; the caller may try again on the
    // next.
    if (!NextPicture(frame))
        return decoder_.EndOfStream() ? Tick::Ended : Tick::Nothing;
    // Every second picture is skipped; a broken one is decoded past until
    // the next whole picture or the end of the stream.
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The skipped picture is decoded but not copied, so frame still holds the first one. When
        // the stream ends here instead, Ended is returned although frame was filled.
        if (decoder_.DecodeFrame())
            return Tick::Shown;
        if (decoder_.EndOfStream())
            return Tick::Ended;
    }
    return Tick::Ended;
}

bool PreviewSource::Seek(int64_t positionUs)
{
    return open_ && decoder_.Seek(positionUs);
}

int64_t PreviewSource::PictureTime() const
{
    return decoder_.FrameTime();
}

bool PreviewSource::CanPlay() const
{
    return open_ && PlaybackPossible(decoder_.GetInfoText(), decoder_.VideoDuration());
}

}  // namespace orvanta
