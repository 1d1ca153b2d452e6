#pragma once
// The task list's geometry and rules without any drawing: where each row
// sits for a scroll position, which zone of a row a mouse position falls
// in, the scroll range for a number of tasks, the edit icons' frames, the
// close/preview fade, the row menu's visible items and the texts a row
// shows. The list view and its tests both read these.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta {

// Rows, paint box and scroll bar, in paint-box pixels.
constexpr int kRowHeight = 104;
constexpr int kRowWidth = 716;
constexpr int kVisibleRows = 7;
constexpr int kListTopMargin = 10;  // the first row starts 10 below the top
constexpr int kRowLeft = 10;        // a row bitmap's x 0 is paint-box x 10
constexpr int kListWidth = 728;
constexpr int kListHeight = 470;
constexpr int kListLeft = 1;  // the paint box's place in the main window
constexpr int kListTop = 115;
constexpr int kScrollBarLeft = 734;
constexpr int kScrollBarWidth = 17;
constexpr int kWheelStep = 30;
// Rows taller than this in total make the list scroll.
constexpr int kScrollThreshold = 464;

// Top of row r in the paint box for scroll position p.
int RowTop(int row, int position);
// The row whose band holds y, or -1 above the first row or past the last.
int RowAt(int y, int position, int count);
// As RowAt, but positions below the last row count as the last row.
int HoverRowAt(int y, int position, int count);

struct ScrollRange {
    int ShowHeight = kListHeight;
    int MaxHeight = kListHeight;
};
ScrollRange ScrollRangeFor(int count);

// The first row drawn for scroll position p and how many may show.
struct VisibleRows {
    int First = 0;
    int Count = 0;
    int FirstTop = kListTopMargin;
};
VisibleRows VisibleRowsFor(int position, int count);

// The new scroll position after a wheel turn of delta (a wheel message's
// 16-bit value up to 1000 is a turn away from the user: up).
int WheelPosition(int position, int delta);

enum class RowZone { None, CheckBox, Thumbnail, Close, Trim, Crop, Effects, Audio, Subtitle };

// The zone under paint-box x and y relative to the row's top. On a button
// release the effects icon ends at 713 inclusive.
RowZone ZoneAt(int x, int relativeY, bool release = false);

// The three edit icons, in the order their states are kept.
enum class EditIcon { Trim = 0, Crop = 1, Effects = 2 };
constexpr int kEditIconCount = 3;
// Icon states: also the frame of the icon's strip that shows them.
enum IconState { kIconNormal = 0, kIconHovered = 1, kIconPressed = 2, kIconSet = 3 };
using IconStates = std::array<int, kEditIconCount>;

// The icon for an edit zone, or -1 for any other zone.
int EditIconOf(RowZone zone);

bool EffectsSet(const TDVDItem& task);
bool CropSet(const TDVDItem& task);
bool IconSet(const TDVDItem& task, EditIcon icon);
// Rows whose edits are closed: merge groups, converted rows, and every row
// while a conversion runs. These show the no-edit picture.
bool ShowsNoEdit(const TDVDItem& task, bool converting);
// Whether hovering an icon of the row lights it up.
bool RowEditable(const TDVDItem& task, bool converting);
// Whether pressing or releasing an icon of row is refused.
bool IconClickBlocked(const TDVDItem* current, const TDVDItem& row);
// Whether the row's thumbnail carries the play picture and starts a preview.
bool RowPreviewable(const TDVDItem& task);

// The strip frame drawn for icon on a row, or -1 when the row background
// shows it. onIconRow: the row is the one whose icons show a state.
int IconFrame(const TDVDItem& task, EditIcon icon, bool onIconRow, int state);

// The close/preview hover and its fade level.
struct HoverFade {
    static constexpr int kLowLevel = 80;
    static constexpr int kHighLevel = 255;
    static constexpr int kStep = 20;
    static constexpr int kIntervalMs = 50;

    bool Hover = false;
    int Row = -1;
    bool OnClose = false;  // false: the thumbnail is hovered
    int Level = kLowLevel;

    // One timer step; false when the timer should stop.
    bool Tick();
    // The level the play picture / close icon of row are blended with.
    int PlayLevel(int row) const;
    int CloseLevel(int row) const;
};

// The row menu, items and separators in their order.
enum class RowMenuItem {
    Preview,
    Remove,
    Clear,
    Edit,
    LocationSeparator,
    OpenFileLocation,
    InfoSeparator,
    SourceInfo,
    UrlSeparator,
    CopyUrl,
    GoToSourcePage,
};
constexpr int kRowMenuItemCount = 11;
bool RowMenuItemVisible(RowMenuItem item, bool converting, bool currentDownloading);
std::string RowMenuCaption(RowMenuItem item);  // "" for separators

// Texts of a row.
std::string ResolutionText(int32_t width, int32_t height, const std::string& unknown);
// The row's title: the output file's name, the one really written once a run
// has built the task.
std::string RowTitleText(const TDVDItem& task);
std::string SourceResolutionText(const TDVDItem& task);  // "Resolution: " ..., "Various"
std::string OutputFormatText(const std::string& outputExt);
std::string OutputDurationText(const TDVDItem& task);
std::string OutputResolutionText(const TDVDItem& task);
// The selected entry of tracks, or "Waiting" while the task has none.
std::string TrackText(const std::vector<std::string>& tracks, int32_t index);
std::string PercentText(int32_t percent);
// Width of the progress overlay for percent, 0 when none is drawn.
int ProgressOverlayWidth(int32_t percent);
// Right end of the download bar for percent.
int DownloadBarRight(int32_t percent);

}  // namespace orvanta
