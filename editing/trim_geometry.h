#pragma once
// The trim window's geometry: where its two markers, the range bar between
// them, the progress bar and the volume knob stand (client pixels), how a
// marker's place maps to a time of the source and back, and how a drag
// moves a marker. The track runs 866 pixels from x = 17 to x = 883; the
// markers are 10 pixels wide, the start marker's left edge 10 pixels before
// the time it marks.

#include <cstdint>

namespace orvanta::trim {

constexpr int kTrackLeft = 17;
constexpr int kTrackWidth = 866;
constexpr int kTrackRight = kTrackLeft + kTrackWidth;  // 883
constexpr int kMarkerWidth = 10;
// Left edges of the markers at time 0 and at the end of the source.
constexpr int kStartMarkerHome = kTrackLeft - kMarkerWidth;  // 7
constexpr int kEndMarkerHome = kTrackRight;                  // 883
// Dragging keeps the markers at least this many pixels apart.
constexpr int kMarkerGap = 11;
// The volume knob's left edge moves within these bounds; the fill is as
// wide as the knob stands from the lower bound.
constexpr int kVolumeLeftMin = 180;
constexpr int kVolumeLeftMax = 238;
constexpr int kVolumeFillMax = kVolumeLeftMax - kVolumeLeftMin;  // 58
constexpr int kFullVolume = 128;

// Rounding to the nearest integer, halves to even.
int64_t RoundHalfEven(double value);

// Time (microseconds) a marker stands for; duration is the task's Duration.
int64_t StartMarkerTime(int left, int64_t duration);
int64_t EndMarkerTime(int left, int64_t duration);
// A marker's left edge for a time. A duration of 0 or less puts it home.
int StartMarkerLeft(int64_t time, int64_t duration);
int EndMarkerLeft(int64_t time, int64_t duration);

// The bar between the markers.
struct RangeBar {
    int left = kTrackLeft;
    int width = kTrackWidth;
    bool operator==(const RangeBar&) const = default;
};
RangeBar RangeBarBetween(int startLeft, int endLeft);

// Width of the track played so far; 0 when the file's duration is
// unknown (0 or less).
int ProgressWidth(int64_t position, int64_t fileDuration);

// A drag of the start marker by dx pixels: the move is taken only when the
// marker stays right of 6 and is not already within 10 pixels of the end
// marker; then a marker within 10 pixels of the end marker is put 11 pixels
// before it. Returns the new left edge.
int DragStartMarker(int startLeft, int endLeft, int dx);
// The end marker's twin: the move is taken only when the marker stays left
// of 883 and the start marker is more than 10 pixels before it; an end
// marker within 10 pixels of the start marker is put 11 pixels after it.
int DragEndMarker(int startLeft, int endLeft, int dx);

// The volume knob moved by dx, within its bounds; and the player volume
// (0..128) its fill gives.
int DragVolumeKnob(int left, int dx);
int VolumeOfKnob(int left);

}  // namespace orvanta::trim
