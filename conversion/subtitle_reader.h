#pragma once
// Reads the text of an ASS or SRT subtitle file into timed entries. Plain
// C++ on bytes, so the fuzz target can build it without the rest of the
// program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/subtitle_entry.h"

namespace orvanta {

enum class SubtitleKind { Ass, Srt };

// An extension of ".srt" (any case) is SRT, every other one ASS.
SubtitleKind SubtitleKindOf(const std::string& fileName);

// Parses a whole file's bytes, in whatever encoding SubtitleTextAsUtf8
// makes out, into entries sorted by start time. ASS: true once the events
// section was reached; SRT: true when any entry was read. SRT tags become
// the entries' Spans. False with the reason in error otherwise.
bool ReadSubtitleEntries(std::string_view bytes, SubtitleKind kind, std::vector<TMySub>& entries, std::string& error);
bool ReadSubtitleEntries(std::string_view bytes, SubtitleKind kind, std::vector<TMySub>& entries);

// "h:m:s" or "h:m:s.fff" (at least 8 characters) in microseconds; -1 when
// the text has any other shape.
int64_t SubtitleTime(std::string_view text);

// The font of SRT entries and of dialogues naming a style that does not
// exist: a face with CJK glyphs, white, 20 pixels.
SubtitleFont DefaultSubtitleFont();

}  // namespace orvanta
