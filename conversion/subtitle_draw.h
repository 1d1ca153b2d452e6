#pragma once
// Burning the due subtitle entries into a frame, on the engine's worker
// thread. Text is drawn by Qt's painter on an image that wraps the frame, so
// a QGuiApplication must exist (the window has one, the CLI makes one).

#include <cstdint>

#include "core/task_record.h"
#include "engine/bitmap.h"

namespace orvanta {

// Draws every entry of the task due at frameTime (microseconds), centred
// below 0.879 of the height, stacking simultaneous entries downward; moves
// the task's SubtitleCursor to the first entry drawn.
void DrawSubtitles(Bitmap& frame, TDVDItem& task, int64_t frameTime);

// The pixel height of an entry's lines on a frame of frameHeight lines: the
// script's font size scaled to the frame, at most a twentieth of the height.
int32_t SubtitleFontHeight(const TMySub& entry, int32_t frameHeight);

}  // namespace orvanta
