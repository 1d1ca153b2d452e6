#pragma once
// Burning the due subtitle entries into a frame, on the engine's worker
// thread. Text is drawn by Qt's painter on an image that wraps the frame, so
// a QGuiApplication must exist (the window has one, the CLI makes one).

#include <cstdint>

#include "core/task_record.h"
#include "engine/bitmap.h"

namespace orvanta {

// What one frame may draw, whatever a file holds: a line keeps its first
// kLongestSubtitleLine characters, an entry its first kMostSubtitleLines
// lines once wrapped to the frame, and each band (top and bottom) shows the
// last kMostSubtitlesInBand of the entries due together in it, so a frame
// shows at most twice that many. Readable subtitles stay inside these;
// they keep a broken or hostile file from costing more than a few
// milliseconds per frame, which also keeps a stop immediate.
constexpr int32_t kLongestSubtitleLine = 400;
constexpr int32_t kMostSubtitleLines = 8;
constexpr int32_t kMostSubtitlesInBand = 2;

// Draws the entries of the task due at frameTime (microseconds), looking
// from cursor on, and moves cursor to the first of them. A time before the
// cursor's entry (a new run or playback, a seek back) looks from the first
// entry again. Each user of the entries keeps a cursor of its own: a run
// the task's SubtitleCursor, the preview player one of its own. Entries aligned at the
// top (ASS alignment 7-9) stack downward from the top margin, the others
// start at 0.879 of the height and stack downward while they fit, rising
// from the frame's bottom edge when they would not. Lines wrap inside the
// frame's width.
void DrawSubtitles(Bitmap& frame, const TDVDItem& task, int64_t frameTime, int32_t& cursor);
// The conversion's drawing, with the task's SubtitleCursor.
inline void DrawSubtitles(Bitmap& frame, TDVDItem& task, int64_t frameTime)
{
    DrawSubtitles(frame, task, frameTime, task.SubtitleCursor);
}

// The pixel height of an entry's lines on a frame of frameHeight lines: the
// script's font size scaled to the frame, at most a twentieth of the height
// (and at least one pixel).
int32_t SubtitleFontHeight(const TMySub& entry, int32_t frameHeight);

}  // namespace orvanta
