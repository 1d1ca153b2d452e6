// The trim window's marker geometry: time and place of the markers, the
// range bar, the progress bar, the drag rules that keep the markers apart
// and the volume knob.

#include "editing/trim_geometry.h"

#include <gtest/gtest.h>

namespace orvanta::trim {
namespace {

constexpr int64_t kTenSeconds = 10000000;

TEST(TrimGeometry, MarkerPlacesMapToTimesAndBack)
{
    struct Case {
        int64_t duration;
        int startLeft;
        int64_t startTime;
        int endLeft;
        int64_t endTime;
    };
    const Case cases[] = {
        {kTenSeconds, 7, 0, 883, kTenSeconds},          // home places: the whole source
        {kTenSeconds, 440, 5000000, 450, 5000000},      // the middle, 433 pixels in
        {866, 8, 1, 18, 1},                             // one microsecond a pixel
        {1732, 100, 186, 100, 166},                     // two a pixel
        {433, 8, 0, 20, 2},                             // half a microsecond a pixel: 0.5 -> 0, 1.5 -> 2
        {433, 10, 2, 22, 2},                            // 1.5 -> 2, 2.5 -> 2 (halves to even)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartMarkerTime(c.startLeft, c.duration), c.startTime) << c.duration << " at " << c.startLeft;
        EXPECT_EQ(EndMarkerTime(c.endLeft, c.duration), c.endTime) << c.duration << " at " << c.endLeft;
    }
    EXPECT_EQ(StartMarkerLeft(0, kTenSeconds), 7);
    EXPECT_EQ(StartMarkerLeft(5000000, kTenSeconds), 440);
    EXPECT_EQ(EndMarkerLeft(kTenSeconds, kTenSeconds), 883);
    EXPECT_EQ(EndMarkerLeft(5000000, kTenSeconds), 450);
    // A source of no known length keeps the markers home instead of dividing by 0.
    EXPECT_EQ(StartMarkerLeft(5, 0), 7);
    EXPECT_EQ(EndMarkerLeft(5, 0), 883);
}

TEST(TrimGeometry, RangeBarAndProgressBar)
{
    EXPECT_EQ(RangeBarBetween(7, 883), (RangeBar{17, 868}));
    EXPECT_EQ(RangeBarBetween(100, 300), (RangeBar{110, 192}));
    EXPECT_EQ(ProgressWidth(0, kTenSeconds), 0);
    EXPECT_EQ(ProgressWidth(kTenSeconds / 2, kTenSeconds), 433);
    EXPECT_EQ(ProgressWidth(kTenSeconds, kTenSeconds), 866);
    EXPECT_EQ(ProgressWidth(5, -1), 0);
}

TEST(TrimGeometry, DraggingKeepsTheMarkersElevenPixelsApartAndOnTheTrack)
{
    struct Case {
        const char* what;
        bool start;
        int startLeft;
        int endLeft;
        int dx;
        int expected;
    };
    const Case cases[] = {
        {"start moves right", true, 7, 883, 100, 107},
        {"start moves left", true, 107, 883, -50, 57},
        {"start stops at 7", true, 10, 883, -3, 7},
        {"start does not pass 7", true, 7, 883, -1, 7},
        {"a jump past 7 is not taken", true, 20, 883, -30, 20},
        {"start meets the end marker", true, 300, 400, 95, 389},
        {"start next to the end still moves left", true, 389, 400, -10, 379},
        {"markers placed closer are pushed apart", true, 395, 400, -2, 389},
        {"end moves left", false, 7, 883, -100, 783},
        {"end at home without a move stays", false, 7, 883, 0, 883},
        {"end stops at 882", false, 7, 880, 2, 882},
        {"end does not reach 883 by dragging", false, 7, 880, 3, 880},
        {"end meets the start marker", false, 300, 400, -95, 311},
        {"end next to the start moves right", false, 300, 311, 5, 316},
    };
    for (const Case& c : cases) {
        const int got = c.start ? DragStartMarker(c.startLeft, c.endLeft, c.dx)
                                : DragEndMarker(c.startLeft, c.endLeft, c.dx);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(TrimGeometry, VolumeKnobStaysWithinItsScale)
{
    EXPECT_EQ(DragVolumeKnob(238, 10), 238);
    EXPECT_EQ(DragVolumeKnob(238, -100), 180);
    EXPECT_EQ(DragVolumeKnob(200, 9), 209);
    EXPECT_EQ(VolumeOfKnob(238), 128);
    EXPECT_EQ(VolumeOfKnob(180), 0);
    EXPECT_EQ(VolumeOfKnob(209), 64);  // 29 * 128 / 58 = 64
    EXPECT_EQ(VolumeOfKnob(181), 2);   // 2.2
}

}  // namespace
}  // namespace orvanta::trim
