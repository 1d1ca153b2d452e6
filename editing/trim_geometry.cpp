/*
 * Converts between marker positions and times, and applies drags to the markers and the volume
 * knob. The functions keep no state: the caller passes in the current left edges and stores what
 * comes back. Both markers share MarkerTime and MarkerLeft and differ only in the zero point, the
 * left edge that stands for time 0.
 */
#include "editing/trim_geometry.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace orvanta::trim {

int64_t RoundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which is to nearest, halves
    // to even, unless someone changed it.
    const int mode = std::fegetround();
    // The rounding mode belongs to the whole thread, so it is put back afterwards.
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return static_cast<int64_t>(rounded);
}

namespace {

int64_t MarkerTime(int left, int zero, int64_t duration)
{
    // With a duration of 8660000, a start marker at 440 gives 433 pixels and 4330000; an end
    // marker at 450 gives the same time.
    return RoundHalfEven(static_cast<double>(left - zero) * static_cast<double>(duration) / kTrackWidth);
}

int MarkerLeft(int64_t time, int zero, int64_t duration)
{
    if (duration <= 0)
        return zero;
    const double pixelTime = static_cast<double>(duration) / kTrackWidth;
    return static_cast<int>(RoundHalfEven(static_cast<double>(time) / pixelTime)) + zero;
}

}  // namespace

int64_t StartMarkerTime(int left, int64_t duration)
{
    return MarkerTime(left, kStartMarkerHome, duration);
}

int64_t EndMarkerTime(int left, int64_t duration)
{
    return MarkerTime(left, kTrackLeft, duration);
}

int StartMarkerLeft(int64_t time, int64_t duration)
{
    return MarkerLeft(time, kStartMarkerHome, duration);
}

int EndMarkerLeft(int64_t time, int64_t duration)
{
    // Without a duration MarkerLeft would return the track's left end; the end marker belongs at
    // the right.
    return duration <= 0 ? kEndMarkerHome : MarkerLeft(time, kTrackLeft, duration);
}

RangeBar RangeBarBetween(int startLeft, int endLeft)
{
    // The bar starts at the start marker's right edge and reaches 2 pixels past the end marker's
    // left edge. At the smallest gap, 11, it is 3 wide.
    return {startLeft + kMarkerWidth, endLeft - startLeft - 8};
}

int ProgressWidth(int64_t position, int64_t fileDuration)
{
    if (fileDuration <= 0)
        return 0;
    return static_cast<int>(
        RoundHalfEven(static_cast<double>(position) / static_cast<double>(fileDuration) * kTrackWidth));
}

int DragStartMarker(int startLeft, int endLeft, int dx)
{
    const int moved = startLeft + dx;
    // The gap is tested with the old position, so a long drag may overshoot; the next check pulls
    // it back. From 100 with the end at 200, dx 150 gives 250, then 189.
    if (moved > kStartMarkerHome - 1 && startLeft < endLeft - (kMarkerGap - 1))
        startLeft = moved;
    if (startLeft >= endLeft - (kMarkerGap - 1))
        startLeft = endLeft - kMarkerGap;
    return startLeft;
}

int DragEndMarker(int startLeft, int endLeft, int dx)
{
    const int moved = endLeft + dx;
    // A move to 883 or beyond is dropped whole, not shortened: from 880, dx 5 leaves the marker at
    // 880.
    if (moved < kEndMarkerHome && startLeft + (kMarkerGap - 1) < endLeft)
        endLeft = moved;
    if (startLeft + (kMarkerGap - 1) >= endLeft)
        endLeft = startLeft + kMarkerGap;
    return endLeft;
}

int DragVolumeKnob(int left, int dx)
{
    return std::clamp(left + dx, kVolumeLeftMin, kVolumeLeftMax);
}

int VolumeOfKnob(int left)
{
    // A knob at 209 gives a fill of 29, and 29 * 128 / 58 = 64, half volume.
    const int fill = std::clamp(left, kVolumeLeftMin, kVolumeLeftMax) - kVolumeLeftMin;
    return static_cast<int>(RoundHalfEven(static_cast<double>(fill) * kFullVolume / kVolumeFillMax));
}

}  // namespace orvanta::trim
