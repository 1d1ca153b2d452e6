#pragma once
// A timed subtitle entry and a subtitle style, as read from ASS or SRT files.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

struct SubtitleFont {
    std::string Name = "Arial";
    int32_t Size = 20;
    uint32_t Color = 0xFFFFFF;  // RGB
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// A stretch of an entry's text drawn in a style of its own (an SRT file's
// <b>, <i>, <u> and <font color=...> tags): bytes [From, From + Length) of
// Text. Bold, italic and underline add to the entry's font.
struct SubtitleSpan {
    int32_t From = 0;
    int32_t Length = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int64_t Color = -1;  // RGB, -1: the entry's font colour
};

struct TMySub {
    std::string StyleName;
    int64_t Start = 0;  // microseconds
    int64_t End = 0;    // microseconds
    SubtitleFont Font;
    int32_t Alignment = 2;
    int32_t ScriptHeight = 0;
    std::string Text;  // lines separated by CR LF
    // The styled stretches of Text, in order and apart; empty when the
    // whole text is drawn in Font.
    std::vector<SubtitleSpan> Spans;
};

struct TMySubStyle {
    std::string Name;
    SubtitleFont Font;
    int32_t Alignment = 2;
};

}  // namespace orvanta
