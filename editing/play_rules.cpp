/*
 * Arithmetic behind the preview player: fitting the picture, converting slider positions, and
 * pacing decoding against the clock. The functions keep no state; the decode loop reaches the
 * decoder only through its callback.
 */
#include "editing/play_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

PlayRect FitPictureInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {0, 0, std::max(areaWidth, 0), std::max(areaHeight, 0)};
    const double widthRatio = double(pictureWidth) / areaWidth;
    const double heightRatio = double(pictureHeight) / areaHeight;
    // The tighter direction fills the area and the other is centred. 1600x800 in 400x301 has ratio
    // 4, so height 200 and margin 50.5, rounded to 51; taking both margins off leaves 199, which
    // keeps the picture centred.
    if (widthRatio >= heightRatio) {
        const int margin = int(std::lround((areaHeight - pictureHeight / widthRatio) / 2));
        return {0, margin, areaWidth, areaHeight - 2 * margin};
    }
    const int margin = int(std::lround((areaWidth - pictureWidth / heightRatio) / 2));
    return {margin, 0, areaWidth - 2 * margin, areaHeight};
}

int KnobLeftForVolume(int volume, int volumeBase)
{
    return int(std::lround(volume / 128.0 * kVolumeTravel)) + volumeBase;
}

int VolumeForFill(int fillWidth)
{
    return std::clamp(int(std::lround(fillWidth * 128.0 / kVolumeTravel)), 0, 128);
}

int ClampKnobLeft(int left, int volumeBase)
{
    return std::clamp(left, volumeBase, volumeBase + kVolumeTravel);
}

int SeekValueFor(int64_t position, int64_t duration)
{
    if (duration <= 0)
        return 0;
    // Multiplying before dividing keeps the fraction; the clamp holds positions outside the file
    // at the slider's ends.
    return int(std::clamp<int64_t>(kSeekMaximum * position / duration, 0, kSeekMaximum));
}

int64_t SeekPositionFor(int value, int64_t duration)
{
    return int64_t(value) * duration / kSeekMaximum;
}

int SeekProgressWidth(int value, int sliderWidth)
{
    // A slider narrower than 30 would give a negative width, hence the floor at 0.
    return std::max(0, int(int64_t(value) * (sliderWidth - 30) / kSeekMaximum));
}

FileModeStep FileModeStepFor(int64_t position, int64_t lastFrameTime)
{
    // Tested first, because a picture this far behind would also pass the Paint test.
    if (position - lastFrameTime > 1000000)
        return FileModeStep::CatchUp;
    if (lastFrameTime < position)
        return FileModeStep::Paint;
    return FileModeStep::Wait;
}

int FileModePositionInterval(int rateNum, int rateDen)
{
    if (rateNum <= 0 || rateDen <= 0)
        return kDefaultPositionIntervalMs;
    // Half a picture's duration, so 25/1 gives 1000 / 50 = 20 ms before the limits apply.
    const int64_t halfPictureMs = int64_t(rateDen) * 1000 / (int64_t(rateNum) * 2);
    return int(std::clamp<int64_t>(halfPictureMs, kLeastPositionIntervalMs, kDefaultPositionIntervalMs));
}

bool FileModeDecodeUpTo(int64_t position, int64_t lastFrameTime, const std::function<bool(int64_t&)>& decodeNext)
{
    if (FileModeStepFor(position, lastFrameTime) == FileModeStep::Wait)
        return false;
    bool decoded = false;
    // The cap bounds the work of one event; a later event carries on from the last decoded
    // picture.
    for (int i = 0; i < kFileModeFramesPerEvent && lastFrameTime < position; ++i) {
        if (!decodeNext(lastFrameTime))
            break;
        decoded = true;
    }
    // A picture still more than 1000000 behind is not shown, even though decoding moved forward.
    return decoded && position - lastFrameTime <= 1000000;
}

}  // namespace orvanta
