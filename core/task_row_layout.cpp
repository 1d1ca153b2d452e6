/*
 * Maps paint-box positions, scroll positions and task fields to the rows, zones, icon frames and
 * texts of the list. A mouse y becomes a row through RowAt or HoverRowAt; subtracting that row's
 * RowTop gives the relative y that ZoneAt takes, and EditIconOf narrows the zone to an edit icon.
 * RowTop and BandAt use the same margin and row height in opposite directions, so they must change
 * together. The functions keep no state between calls except in HoverFade, whose Tick moves the
 * level that PlayLevel and CloseLevel hand out.
 */
#include "core/task_row_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/output_frame.h"
#include "core/plain_text.h"
#include "core/source_facts.h"

namespace orvanta {

int RowTop(int row, int position)
{
    return row * kRowHeight - position + kListTopMargin;
}

namespace {

// Band index of y, or -1 above the first row (a plain division would
// round the few pixels above the first row towards row 0).
int BandAt(int y, int position)
{
    // This inverts RowTop: at position 0, y 113 gives offset 103 and row 0, while y 114 gives 104
    // and row 1.
    const int offset = y + position - kListTopMargin;
    return offset < 0 ? -1 : offset / kRowHeight;
}

// The two x bounds come first, then the two y bounds, and the box initialisers below rely on that
// order.
struct Box {
    int left, right, top, bottom;
    bool rightInclusive = false;

    bool Holds(int x, int y) const
    {
        const bool inX = x > left && (rightInclusive ? x <= right : x < right);
        return inX && y > top && y < bottom;
    }
};

// Bounds exclusive except where marked; the close icon's x range is
// inclusive at both ends.
constexpr Box kCheckBox{155, 173, 2, 20};
// The top is -5 because the bounds are exclusive: a top of 0 would leave out the row's first pixel
// line.
constexpr Box kThumbnail{13, 143, -5, 95};
constexpr Box kTrim{621, 647, 80, 101};
constexpr Box kCrop{654, 680, 80, 101};
constexpr Box kEffects{688, 714, 80, 101};
// For whole pixels x <= 713 and x < 714 select the same range, 689 to 713, so a press and its
// release agree on the icon.
constexpr Box kEffectsOnRelease{688, 713, 80, 101, true};
constexpr Box kAudio{153, 291, 80, 99};
constexpr Box kSubtitle{296, 424, 80, 99};

bool InClose(int x, int y)
{
    return x >= 707 && x <= 722 && y > 4 && y < 21;
}

}  // namespace

int RowAt(int y, int position, int count)
{
    // The -1 from BandAt passes the comparison unchanged, and with a count of 0 no row passes, so
    // an empty list gives -1.
    const int row = BandAt(y, position);
    return row < count ? row : -1;
}

int HoverRowAt(int y, int position, int count)
{
    if (count <= 0)
        return -1;
    const int row = BandAt(y, position);
    // With two rows at position 0, y 500 falls in band 4 and is pulled back to row 1.
    return row < 0 ? -1 : std::min(row, count - 1);
}

ScrollRange ScrollRangeFor(int count)
{
    // Four rows need 416 pixels and stay under the threshold, so both heights are equal and
    // nothing is left to scroll. Five need 520 and give a maximum of 530, top margin included.
    if (count * kRowHeight > kScrollThreshold)
        return {kListHeight, count * kRowHeight + kListTopMargin};
    return {kListHeight, kListHeight};
}

VisibleRows VisibleRowsFor(int position, int count)
{
    VisibleRows rows;
    // Position 250 with ten rows gives First 2, Count 7 and FirstTop 10 - 42 = -32, the same as
    // RowTop(2, 250). The clamp's lower bound covers a position beyond the last row. The division
    // expects a position of 0 or more.
    rows.First = position / kRowHeight;
    rows.Count = std::clamp(count - rows.First, 0, kVisibleRows);
    rows.FirstTop = kListTopMargin - position % kRowHeight;
    return rows;
}

int WheelPosition(int position, int delta)
{
    // Narrowing to 16 bits turns -120 into 65416, which is above 1000 and scrolls down; 120 stays
    // 120 and scrolls up. The size of the turn has no influence, and the result is not limited to
    // the scroll range here.
    const auto word = static_cast<uint16_t>(delta);
    return word <= 1000 ? position - kWheelStep : position + kWheelStep;
}

// The zones do not overlap, so the order of the tests does not affect the result; a new zone that
// overlaps one would make it matter.
RowZone ZoneAt(int x, int relativeY, bool release)
{
    if (InClose(x, relativeY))
        return RowZone::Close;
    if (kCheckBox.Holds(x, relativeY))
        return RowZone::CheckBox;
    if (kThumbnail.Holds(x, relativeY))
        return RowZone::Thumbnail;
    if (kTrim.Holds(x, relativeY))
        return RowZone::Trim;
    if (kCrop.Holds(x, relativeY))
        return RowZone::Crop;
    if ((release ? kEffectsOnRelease : kEffects).Holds(x, relativeY))
        return RowZone::Effects;
    if (kAudio.Holds(x, relativeY))
        return RowZone::Audio;
    if (kSubtitle.Holds(x, relativeY))
        return RowZone::Subtitle;
    return RowZone::None;
}

int EditIconOf(RowZone zone)
{
    switch (zone) {
    case RowZone::Trim:
        return static_cast<int>(EditIcon::Trim);
    case RowZone::Crop:
        return static_cast<int>(EditIcon::Crop);
    case RowZone::Effects:
        return static_cast<int>(EditIcon::Effects);
    default:
        return -1;
    }
}

bool EffectsSet(const TDVDItem& t)
{
    return t.Lightness != 0 || t.Mosaic != 0 || t.Contrast != 0 || t.Saturation != 0 || t.Blur != 0 ||
           t.Sharpen != 0 || t.Emboss != 0 || t.Noise != 0 || t.OldFilm != 0 || t.RedShift != 0 ||
           t.GreenShift != 0 || t.BlueShift != 0 || t.Pencil;
}

// Flips and rotation count as crop edits, so they light the crop icon and not the effects icon.
bool CropSet(const TDVDItem& t)
{
    return t.FlipVertical || t.FlipHorizontal || t.Rotation != 0 || t.CropSet;
}

bool IconSet(const TDVDItem& task, EditIcon icon)
{
    switch (icon) {
    case EditIcon::Trim:
        return task.TrimSet;
    case EditIcon::Crop:
        return CropSet(task);
    case EditIcon::Effects:
        return EffectsSet(task);
    }
    return false;
}

bool ShowsNoEdit(const TDVDItem& task, bool converting)
{
    return task.MergeFlag || task.Converted || converting;
}

bool RowEditable(const TDVDItem& task, bool converting)
{
    return !task.Downloading && !ShowsNoEdit(task, converting);
}

bool IconClickBlocked(const TDVDItem* current, const TDVDItem& row)
{
    // Two tasks decide: a converted or downloading selected row refuses clicks on other rows'
    // icons too. A null current blocks nothing by itself.
    const bool currentClosed = current != nullptr && (current->Converted || current->Downloading);
    return currentClosed || row.MergeFlag || row.Converted;
}

bool RowPreviewable(const TDVDItem& task)
{
    // A running conversion is not considered, so rows that are not converted yet can still be
    // previewed during one.
    return !task.Downloading && !task.MergeFlag && !task.Converted;
}

int IconFrame(const TDVDItem& task, EditIcon icon, bool onIconRow, int state)
{
    const bool set = IconSet(task, icon);
    if (!onIconRow)
        return set ? kIconSet : -1;
    // Hover and press win over the set mark: a set icon shows frame 3 at rest, but 1 when hovered
    // and 2 when pressed.
    return state == kIconNormal && set ? kIconSet : state;
}

bool HoverFade::Tick()
{
    if (Hover) {
        Level += kStep;
        // From 80 the level climbs to 240 in eight steps; the ninth would make 260, so it is
        // capped at 255 and stops the timer. Landing exactly on 255, as after a fade-out turned
        // round at 235, takes one more tick to stop.
        if (Level >= kHighLevel + 1) {
            Level = kHighLevel;
            return false;
        }
        return true;
    }
    Level -= kStep;
    if (Level < kLowLevel) {
        Level = kLowLevel;
        return false;
    }
    return true;
}

int HoverFade::PlayLevel(int row) const
{
    // One Level serves the whole list, so Row and OnClose must keep their values until a fade-out
    // ends, or the picture drops to the low level at once.
    return row == Row && !OnClose ? Level : kLowLevel;
}

int HoverFade::CloseLevel(int row) const
{
    return row == Row && OnClose ? Level : kLowLevel;
}

bool RowMenuItemVisible(RowMenuItem item, bool converting, bool currentDownloading)
{
    // This comes before the switch so that a conversion hides the whole menu, Remove included.
    if (converting)
        return false;
    switch (item) {
    case RowMenuItem::Remove:
    case RowMenuItem::LocationSeparator:
    case RowMenuItem::OpenFileLocation:
        return true;
    case RowMenuItem::Preview:
    case RowMenuItem::Clear:
    case RowMenuItem::Edit:
    case RowMenuItem::InfoSeparator:
    case RowMenuItem::SourceInfo:
        return !currentDownloading;
    case RowMenuItem::UrlSeparator:
    case RowMenuItem::CopyUrl:
    case RowMenuItem::GoToSourcePage:
        return currentDownloading;
    }
    return false;
}

std::string RowMenuCaption(RowMenuItem item)
{
    switch (item) {
    case RowMenuItem::Preview:
        return " Preview";
    case RowMenuItem::Remove:
        return " Remove";
    case RowMenuItem::Clear:
        return " Clear";
    case RowMenuItem::Edit:
        return " Edit";
    case RowMenuItem::OpenFileLocation:
        return " Open File Location";
    case RowMenuItem::SourceInfo:
        return " Source File Information";
    case RowMenuItem::CopyUrl:
        return " Copy URL";
    case RowMenuItem::GoToSourcePage:
        return " Go to Source Page";
    default:
        return "";
    }
}

std::string ResolutionText(int32_t width, int32_t height, const std::string& unknown)
{
    // Both sides must be -1, or both 0 below, to get a word; a mixed pair is printed as numbers.
    if (width == -1 && height == -1)
        return unknown;
    if (width == 0 && height == 0)
        return "Audio only";  // no picture: a size of 0x0 means nothing to a user
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string RowTitleText(const TDVDItem& task)
{
    // Once a run has built the task, the file really written may carry a
    // "_(new_n)" suffix that the planned name lacks; show that one. A name
    // built for another profile (another extension) is no longer the plan.
    const std::string planned = task.DisplayName + task.OutputExt;
    // If OutputFile ends in "a_(new_1).mp4", that name is shown while OutputExt is ".mp4"; after a
    // change to ".avi" the title goes back to the planned "a.avi".
    if (task.OutputFile.empty() || !task.OutputFile.ends_with(task.OutputExt))
        return planned;
    return FileNameWithoutFolder(task.OutputFile);
}

std::string SourceResolutionText(const TDVDItem& task)
{
    return "Resolution: " + ResolutionText(task.FrameWidth, task.FrameHeight, "Various");
}

std::string OutputFormatText(const std::string& outputExt)
{
    const auto dot = outputExt.find('.');
    if (dot == std::string::npos)
        return "Format: Unknow";
    return "Format: " + UpperCase(outputExt.substr(dot + 1));
}

std::string OutputDurationText(const TDVDItem& task)
{
    // TrimSet is not consulted, so an untrimmed task shows its full length only if TrimStart and
    // TrimEnd span it.
    return "Duration: " + FormatClock(task.TrimEnd - task.TrimStart);
}

std::string OutputResolutionText(const TDVDItem& task)
{
    // The size the output is written at: a crop's own, none without a
    // picture. The output form has no blank after the colon, unless the
    // profile keeps the source's size.
    const FrameSize frame = OutputFrame(task);
    return (task.OutputWidth == -1 ? "Resolution: " : "Resolution:") +
           ResolutionText(frame.width, frame.height, "Unknow");
}

std::string TrackText(const std::vector<std::string>& tracks, int32_t index)
{
    if (tracks.empty())
        return "Waiting";
    if (index < 0 || index >= static_cast<int32_t>(tracks.size()))
        return "";
    return tracks[static_cast<size_t>(index)];
}

std::string PercentText(int32_t percent)
{
    return std::to_string(percent) + "%";
}

int ProgressOverlayWidth(int32_t percent)
{
    if (percent <= 0 || percent > 100)
        return 0;
    // Rounding goes to the nearest pixel: 50 percent is 281.5 and gives 282, and 100 gives the
    // full 563.
    return static_cast<int>(std::lround(percent / 100.0 * 563));
}

int DownloadBarRight(int32_t percent)
{
    // The bar runs from 152 at 0 percent to 601 at 100; percent is not clamped here.
    return 152 + static_cast<int>(std::lround(percent * 4.49));
}

}  // namespace orvanta
