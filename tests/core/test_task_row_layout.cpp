// The task list's geometry and rules: zones, rows under the mouse, scroll
// range, edit icon frames, the fade, the row menu and the row texts.

#include <gtest/gtest.h>

#include <vector>

#include "core/profile_summary_lines.h"
#include "core/task_row_layout.h"

using namespace orvanta;

namespace {

// One point and the zone it must hit. Most points come in pairs across an edge: x 155 gives None
// and x 156 the check box. Gaps between zones must give None too, so a zone that grows by a pixel
// is noticed.
struct ZoneCase {
    int x, y;
    bool release;
    RowZone zone;
};

// Every zone's edges just inside and just outside; y relative to the row.
const std::vector<ZoneCase> kZoneCases = {
    // check box 155..173 x 2..20, exclusive
    {156, 3, false, RowZone::CheckBox},
    {172, 19, false, RowZone::CheckBox},
    {155, 10, false, RowZone::None},
    {173, 10, false, RowZone::None},
    {160, 2, false, RowZone::None},
    {160, 20, false, RowZone::None},
    // thumbnail 13..143 x -5..95
    {14, 0, false, RowZone::Thumbnail},
    {142, 94, false, RowZone::Thumbnail},
    {13, 50, false, RowZone::None},
    {143, 50, false, RowZone::None},
    {50, 95, false, RowZone::None},
    // close icon: x 707..722 inclusive, y 4..21 exclusive
    {707, 5, false, RowZone::Close},
    {722, 20, false, RowZone::Close},
    {706, 10, false, RowZone::None},
    {723, 10, false, RowZone::None},
    {710, 4, false, RowZone::None},
    {710, 21, false, RowZone::None},
    // trim 621..647, crop 654..680, effects 688..714 x 80..101
    {622, 81, false, RowZone::Trim},
    {646, 100, false, RowZone::Trim},
    {621, 90, false, RowZone::None},
    {647, 90, false, RowZone::None},
    {630, 80, false, RowZone::None},
    {630, 101, false, RowZone::None},
    {655, 90, false, RowZone::Crop},
    {679, 90, false, RowZone::Crop},
    {654, 90, false, RowZone::None},
    {680, 90, false, RowZone::None},
    {689, 90, false, RowZone::Effects},
    {713, 90, false, RowZone::Effects},
    {688, 90, false, RowZone::None},
    {714, 90, false, RowZone::None},
    // on release the effects icon ends at 713 inclusive
    {713, 90, true, RowZone::Effects},
    {714, 90, true, RowZone::None},
    {689, 90, true, RowZone::Effects},
    {688, 90, true, RowZone::None},
    {622, 81, true, RowZone::Trim},
    // audio 153..291, subtitle 296..424 x 80..99
    {154, 81, false, RowZone::Audio},
    {290, 98, false, RowZone::Audio},
    {153, 90, false, RowZone::None},
    {291, 90, false, RowZone::None},
    {200, 99, false, RowZone::None},
    {297, 81, false, RowZone::Subtitle},
    {423, 98, false, RowZone::Subtitle},
    {296, 90, false, RowZone::None},
    {424, 90, false, RowZone::None},
    {350, 80, false, RowZone::None},
};

TEST(TaskRowLayout, ZoneTable)
{
    // EXPECT lets the whole table run, and the message names the point, since the macro's line is
    // the same for all of them.
    for (const ZoneCase& c : kZoneCases)
        EXPECT_EQ(ZoneAt(c.x, c.y, c.release), c.zone) << "x " << c.x << " y " << c.y << " release " << c.release;
}

// The numbers follow the icons from left to right, starting at x 621, 654 and 688. A zone without
// an edit icon gives -1, which must not be used as an index.
TEST(TaskRowLayout, EditIconOfZones)
{
    EXPECT_EQ(EditIconOf(RowZone::Trim), 0);
    EXPECT_EQ(EditIconOf(RowZone::Crop), 1);
    EXPECT_EQ(EditIconOf(RowZone::Effects), 2);
    EXPECT_EQ(EditIconOf(RowZone::Audio), -1);
}

// A row takes 104 pixels below a top margin of 10: row 3 starts at 10 + 3 * 104 = 322, and
// scrolling by 50 moves it up to 272.
TEST(TaskRowLayout, RowTopFollowsScrollPosition)
{
    EXPECT_EQ(RowTop(0, 0), 10);
    EXPECT_EQ(RowTop(3, 0), 322);
    EXPECT_EQ(RowTop(3, 50), 272);
}

// The two answers part ways below the last row, where row is -1 and hoverRow stays on the last
// one.
struct RowCase {
    int y, position, count;
    int row, hoverRow;
};

// The row is (y + position - 10) / 104: y 64 at position 50 gives 104 / 104 = 1. At y 9 the sum is
// -1, which integer division would turn into row 0, so negative values have to be sorted out
// before dividing.
TEST(TaskRowLayout, RowUnderPosition)
{
    const std::vector<RowCase> cases = {
        {9, 0, 3, -1, -1},   // above the first row
        {0, 0, 3, -1, -1},
        {10, 0, 3, 0, 0},    // first pixel of row 0
        {113, 0, 3, 0, 0},   // last pixel of row 0
        {114, 0, 3, 1, 1},
        {321, 0, 3, 2, 2},
        {322, 0, 3, -1, 2},  // below the last row: hover counts it as the last
        {469, 0, 3, -1, 2},
        {0, 50, 10, 0, 0},   // scrolled: y + P - 10 = 40
        {60, 50, 10, 0, 0},
        {64, 50, 10, 1, 1},
        {100, 0, 0, -1, -1}, // empty list
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(RowAt(c.y, c.position, c.count), c.row) << "y " << c.y << " P " << c.position;
        EXPECT_EQ(HoverRowAt(c.y, c.position, c.count), c.hoverRow) << "y " << c.y << " P " << c.position;
    }
}

// Rows that fit leave MaxHeight equal to ShowHeight, so there is nothing to scroll. Beyond that it
// is count * 104 + 10: five rows give 530, ten give 1050.
TEST(TaskRowLayout, ScrollRange)
{
    struct Case {
        int count, show, max;
    };
    const std::vector<Case> cases = {
        {0, 470, 470}, {1, 470, 470}, {4, 470, 470},  // 416 fits
        {5, 470, 530},                                // 520 > 464
        {10, 470, 1050}, {10000, 470, 1040010},
    };
    for (const Case& c : cases) {
        const ScrollRange range = ScrollRangeFor(c.count);
        EXPECT_EQ(range.ShowHeight, c.show) << c.count;
        EXPECT_EQ(range.MaxHeight, c.max) << c.count;
    }
}

// First is position / 104 and FirstTop is 10 minus the remainder. Position 1000 gives row 9 with
// remainder 64, so its top lies at -54, partly above the view. Seven rows are the most these cases
// show; at row 15 of 20 just five are left.
TEST(TaskRowLayout, VisibleRows)
{
    struct Case {
        int position, count, first, shown, firstTop;
    };
    const std::vector<Case> cases = {
        {0, 3, 0, 3, 10},
        {0, 20, 0, 7, 10},
        {30, 20, 0, 7, -20},
        {104, 20, 1, 7, 10},
        {1000, 20, 9, 7, 10 - 1000 % 104},
        {1560, 20, 15, 5, 10},  // near the end fewer rows remain
    };
    for (const Case& c : cases) {
        const VisibleRows rows = VisibleRowsFor(c.position, c.count);
        EXPECT_EQ(rows.First, c.first) << c.position;
        EXPECT_EQ(rows.Count, c.shown) << c.position;
        EXPECT_EQ(rows.FirstTop, c.firstTop) << c.position;
    }
}

// The step is 30 whatever the size of the turn. The direction comes from the value read as
// unsigned 16 bits: up to 1000 moves up, 1001 and more moves down, which is how -120 ends up as
// down.
TEST(TaskRowLayout, WheelDirection)
{
    EXPECT_EQ(WheelPosition(100, 120), 70);   // away from the user: up
    EXPECT_EQ(WheelPosition(100, 1000), 70);
    EXPECT_EQ(WheelPosition(100, 1001), 130);
    EXPECT_EQ(WheelPosition(100, -120), 130);  // 16-bit value 65416: down
}

// Edit icon frames: -1 = the row background shows the unset icon.
TEST(TaskRowLayout, EditIconFrames)
{
    TDVDItem plain;
    TDVDItem trimmed;
    trimmed.TrimSet = true;
    struct Case {
        // Points at the locals above, which must outlive the table.
        const TDVDItem* task;
        bool iconRow;
        int state;
        int frame;
    };
    // Off the icon row the state is ignored: a set icon shows frame 3 and an unset one -1. On it,
    // hovered and pressed win over the set flag with frames 1 and 2, and the flag decides only
    // when idle, between 3 and 0.
    const std::vector<Case> cases = {
        {&plain, false, kIconNormal, -1},   {&plain, false, kIconHovered, -1}, // states only on the icon row
        {&trimmed, false, kIconNormal, 3},  {&trimmed, false, kIconPressed, 3},
        {&plain, true, kIconNormal, 0},     {&plain, true, kIconHovered, 1},
        {&plain, true, kIconPressed, 2},    {&trimmed, true, kIconNormal, 3},  // set and idle: frame 3
        {&trimmed, true, kIconHovered, 1},  {&trimmed, true, kIconPressed, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconFrame(*c.task, EditIcon::Trim, c.iconRow, c.state), c.frame)
            << "set " << c.task->TrimSet << " iconRow " << c.iconRow << " state " << c.state;
}

TEST(TaskRowLayout, IconSetFlags)
{
    using Setter = void (*)(TDVDItem&);
    // Each setter touches one field, so a field forgotten by IconSet fails at its own index.
    // Contrast is set to -1 to show that negative values count as well: the test is for nonzero,
    // not for positive.
    const std::vector<Setter> effects = {
        [](TDVDItem& t) { t.Lightness = 1; },  [](TDVDItem& t) { t.Mosaic = 1; },
        [](TDVDItem& t) { t.Contrast = -1; },  [](TDVDItem& t) { t.Saturation = 1; },
        [](TDVDItem& t) { t.Blur = 1; },       [](TDVDItem& t) { t.Sharpen = 1; },
        [](TDVDItem& t) { t.Emboss = 1; },     [](TDVDItem& t) { t.Noise = 1; },
        [](TDVDItem& t) { t.OldFilm = 1; },    [](TDVDItem& t) { t.RedShift = 1; },
        [](TDVDItem& t) { t.GreenShift = 1; }, [](TDVDItem& t) { t.BlueShift = 1; },
        [](TDVDItem& t) { t.Pencil = true; },
    };
    for (size_t i = 0; i < effects.size(); ++i) {
        // A new task per setter; a reused one would still carry the earlier effects and hide a
        // field that is not checked.
        TDVDItem t;
        effects[i](t);
        EXPECT_TRUE(IconSet(t, EditIcon::Effects)) << i;
        EXPECT_FALSE(IconSet(t, EditIcon::Crop)) << i;
        EXPECT_FALSE(IconSet(t, EditIcon::Trim)) << i;
    }
    // Flips and rotation belong to the crop icon and must leave the effects icon unset.
    const std::vector<Setter> crops = {
        [](TDVDItem& t) { t.FlipVertical = true; }, [](TDVDItem& t) { t.FlipHorizontal = true; },
        [](TDVDItem& t) { t.Rotation = 90; },       [](TDVDItem& t) { t.CropSet = true; },
    };
    for (size_t i = 0; i < crops.size(); ++i) {
        TDVDItem t;
        crops[i](t);
        EXPECT_TRUE(IconSet(t, EditIcon::Crop)) << i;
        EXPECT_FALSE(IconSet(t, EditIcon::Effects)) << i;
    }
    // The counterpart to the loops: a task nobody touched shows no effects, so IconSet cannot pass
    // by answering true throughout.
    EXPECT_FALSE(IconSet(TDVDItem{}, EditIcon::Effects));
}

TEST(TaskRowLayout, EditRules)
{
    TDVDItem plain, merged, converted, downloading;
    merged.MergeFlag = true;
    converted.Converted = true;
    downloading.Downloading = true;
    struct Case {
        const TDVDItem* task;
        bool converting;
        bool noEdit, editable, previewable;
    };
    // The no-edit mark is not the reverse of editable: a downloading row has no mark and still
    // cannot be edited. Preview does not depend on converting, so a plain row keeps it while a
    // conversion runs.
    const std::vector<Case> cases = {
        {&plain, false, false, true, true},          {&plain, true, true, false, true},
        {&merged, false, true, false, false},        {&converted, false, true, false, false},
        {&downloading, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowsNoEdit(*c.task, c.converting), c.noEdit);
        EXPECT_EQ(RowEditable(*c.task, c.converting), c.editable);
        EXPECT_EQ(RowPreviewable(*c.task), c.previewable);
    }
    // Icon clicks are refused for converted or downloading current tasks
    // and for merge groups or converted rows.
    EXPECT_FALSE(IconClickBlocked(&plain, plain));
    // Having no current task blocks nothing. Otherwise the current task and the clicked row are
    // judged separately, and either one can refuse the click.
    EXPECT_FALSE(IconClickBlocked(nullptr, plain));
    EXPECT_TRUE(IconClickBlocked(&converted, plain));
    EXPECT_TRUE(IconClickBlocked(&downloading, plain));
    EXPECT_TRUE(IconClickBlocked(&plain, merged));
    EXPECT_TRUE(IconClickBlocked(&plain, converted));
}

// The levels the timer walks through until it stops.
std::vector<int> RunFade(HoverFade& fade)
{
    std::vector<int> levels;
    // Ends the loop if Tick never reports a stop; the level list then has 100 entries and the
    // comparison fails instead of the test hanging.
    for (int guard = 0; guard < 100; ++guard) {
        const bool more = fade.Tick();
        // Recorded before the stop is looked at, because the tick that returns false has also
        // moved the level to its end value.
        levels.push_back(fade.Level);
        if (!more)
            break;
    }
    return levels;
}

// Steps of 20 are cut at the ends: 240 goes to 255 and not 260, and 95 goes to 80 and not 75. The
// second run starts from the 255 that the first one left in the same object.
TEST(TaskRowLayout, FadeRisesTo255AndFallsTo80)
{
    HoverFade fade;
    EXPECT_EQ(fade.Level, 80);
    fade.Hover = true;
    fade.Row = 2;
    EXPECT_EQ(RunFade(fade), (std::vector<int>{100, 120, 140, 160, 180, 200, 220, 240, 255}));
    fade.Hover = false;
    EXPECT_EQ(RunFade(fade), (std::vector<int>{235, 215, 195, 175, 155, 135, 115, 95, 80}));
}

// OnClose decides which of the two pictures in the hovered row gets Level. The other picture, and
// the pictures of other rows, stay at the resting level of 80.
TEST(TaskRowLayout, FadeLevelGoesToTheHoveredPictureOnly)
{
    HoverFade fade;
    fade.Row = 1;
    fade.Level = 200;
    fade.OnClose = false;
    EXPECT_EQ(fade.PlayLevel(1), 200);
    EXPECT_EQ(fade.CloseLevel(1), 80);
    EXPECT_EQ(fade.PlayLevel(0), 80);
    fade.OnClose = true;
    EXPECT_EQ(fade.PlayLevel(1), 80);
    EXPECT_EQ(fade.CloseLevel(1), 200);
}

TEST(TaskRowLayout, RowMenuVisibility)
{
    using I = RowMenuItem;
    // item, visible for an ordinary current task, for a downloading one
    struct Case {
        I item;
        bool plain, downloading;
    };
    const std::vector<Case> cases = {
        {I::Preview, true, false},          {I::Remove, true, true},
        {I::Clear, true, false},            {I::Edit, true, false},
        {I::LocationSeparator, true, true}, {I::OpenFileLocation, true, true},
        {I::InfoSeparator, true, false},    {I::SourceInfo, true, false},
        {I::UrlSeparator, false, true},     {I::CopyUrl, false, true},
        {I::GoToSourcePage, false, true},
    };
    // Makes a new menu item fail here until it has a line in the table, so its visibility cannot
    // go unchecked.
    ASSERT_EQ(cases.size(), static_cast<size_t>(kRowMenuItemCount));
    for (const Case& c : cases) {
        EXPECT_EQ(RowMenuItemVisible(c.item, false, false), c.plain) << RowMenuCaption(c.item);
        EXPECT_EQ(RowMenuItemVisible(c.item, false, true), c.downloading) << RowMenuCaption(c.item);
        EXPECT_FALSE(RowMenuItemVisible(c.item, true, false));  // converting hides everything
        // Converting outweighs downloading: even the items meant for downloads disappear when both
        // are true.
        EXPECT_FALSE(RowMenuItemVisible(c.item, true, true));
    }
}

TEST(TaskRowLayout, TitleIsTheNameReallyWritten)
{
    struct Case {
        const char* outputFile;
        const char* outputExt;
        const char* title;
    };
    // The written name counts only while its extension matches OutputExt. With .mkv on disk and
    // .mp4 chosen, the title falls back to DisplayName plus OutputExt.
    const Case cases[] = {
        {"", ".mp4", "clip_mp4_Output_1.mp4"},  // not built yet: the planned name
        {"/out/clip_mp4_Output_1_(new_1).mp4", ".mp4", "clip_mp4_Output_1_(new_1).mp4"},
        {"/out/clip_mp4_Output_1.mp4", ".mp4", "clip_mp4_Output_1.mp4"},
        // Built for another profile before: the plan for this one.
        {"/out/clip_mp4_Output_1_(new_1).mkv", ".mp4", "clip_mp4_Output_1.mp4"},
    };
    for (const Case& c : cases) {
        TDVDItem t;
        // The same in each case, so a title with "(new_1)" can only have come from OutputFile.
        t.DisplayName = "clip_mp4_Output_1";
        t.OutputExt = c.outputExt;
        t.OutputFile = c.outputFile;
        EXPECT_EQ(RowTitleText(t), c.title) << c.outputFile;
    }
}

TEST(TaskRowLayout, ResolutionTexts)
{
    struct Case {
        int32_t frameW, frameH, sourceW, sourceH, outputW, outputH;
        const char* source;
        const char* output;
    };
    // One -1 is not enough for "Various": -1 by 720 prints as it is. An output of -1 by 0 takes
    // over the source size, 640x480. A source of 0 by 0 stays "Audio only" even when the output is
    // 1280x720. The space after the colon differs between the output texts and is compared as
    // well.
    const std::vector<Case> cases = {
        {-1, -1, -1, -1, -1, -1, "Resolution: Various", "Resolution: Unknow"},
        {1920, 1080, 640, 480, -1, 0, "Resolution: 1920x1080", "Resolution: 640x480"},
        {-1, 720, 640, 480, 1280, 720, "Resolution: -1x720", "Resolution:1280x720"},
        // An audio-only source to an audio or a video profile.
        {0, 0, 0, 0, -1, -1, "Resolution: Audio only", "Resolution: Audio only"},
        {0, 0, 0, 0, 0, 0, "Resolution: Audio only", "Resolution:Audio only"},
        {0, 0, 0, 0, 1280, 720, "Resolution: Audio only", "Resolution:Audio only"},
    };
    for (const Case& c : cases) {
        TDVDItem t;
        t.FrameWidth = c.frameW;
        t.FrameHeight = c.frameH;
        t.SourceWidth = c.sourceW;
        t.SourceHeight = c.sourceH;
        t.OutputWidth = c.outputW;
        t.OutputHeight = c.outputH;
        EXPECT_EQ(SourceResolutionText(t), c.source);
        EXPECT_EQ(OutputResolutionText(t), c.output);
    }
}

// Encoder names are matched without regard to case, as LIBX265 shows. An unknown name is shown in
// capitals, while "-1" and an empty name both read as Smart Fit.
TEST(ProfileSummaryLines, CodecsShowAsUsersKnowThem)
{
    TFormat f;
    f.Ext = ".mp4";
    TaskList none;
    const struct {
        const char* video;
        const char* audio;
        const char* videoLine;
        const char* audioLine;
    } cases[] = {
        {"libx264", "aac", "Video Codec: H.264", "Audio Codec: AAC"},
        {"LIBX265", "libmp3lame", "Video Codec: H.265/HEVC", "Audio Codec: MP3"},
        {"-1", "ac3", "Video Codec: Smart Fit", "Audio Codec: AC-3"},
        {"someday", "", "Video Codec: SOMEDAY", "Audio Codec: Smart Fit"},
    };
    for (const auto& c : cases) {
        f.VideoEncoder = c.video;
        f.AudioEncoder = c.audio;
        const auto lines = SummaryLines(f, none);
        // The order of the lines is fixed: format, video, audio. The extension loses its dot and
        // is put in capitals.
        EXPECT_EQ(lines[0], "Format: MP4");
        EXPECT_EQ(lines[1], c.videoLine);
        EXPECT_EQ(lines[2], c.audioLine);
    }
}

TEST(TaskRowLayout, RowTexts)
{
    TDVDItem t;
    EXPECT_EQ(OutputFormatText(".mp4"), "Format: MP4");
    // An extension without its dot is not recognised, so callers have to pass the dot along.
    EXPECT_EQ(OutputFormatText("mp4"), "Format: Unknow");

    // Untrimmed tasks span the whole source; trimmed ones their length.
    t.TrimStart = 0;
    // Times are in microseconds: 192 seconds make 00:03:12, and starting 60 seconds later leaves
    // 132, or 00:02:12.
    t.TrimEnd = 192'000'000;
    EXPECT_EQ(OutputDurationText(t), "Duration: 00:03:12");
    t.TrimStart = 60'000'000;
    EXPECT_EQ(OutputDurationText(t), "Duration: 00:02:12");

    // With no tracks the index is not used, so 0 is fine on an empty list; otherwise it counts
    // from 0.
    EXPECT_EQ(TrackText({}, 0), "Waiting");
    EXPECT_EQ(TrackText({"None", "English"}, 1), "English");
    EXPECT_EQ(PercentText(46), "46%");
}

// The overlay is a width out of 563 pixels, and a value above 100 draws nothing instead of a full
// bar. The download bar gives a right edge, so 0 percent yields 152 and not 0, and 100 percent
// lies 449 pixels further on.
TEST(TaskRowLayout, ProgressBars)
{
    EXPECT_EQ(ProgressOverlayWidth(0), 0);
    EXPECT_EQ(ProgressOverlayWidth(50), 282);  // 281.5 rounds up
    EXPECT_EQ(ProgressOverlayWidth(100), 563);
    EXPECT_EQ(ProgressOverlayWidth(101), 0);
    EXPECT_EQ(DownloadBarRight(0), 152);
    EXPECT_EQ(DownloadBarRight(100), 601);
}

}  // namespace
