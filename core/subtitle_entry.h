#pragma once
// A timed subtitle entry and a subtitle style, as read from ASS or SRT files.

#include <cstdint>
#include <string>

namespace orvanta {

struct SubtitleFont {
    std::string Name = "Arial";
    int32_t Size = 20;
    uint32_t Color = 0xFFFFFF;  // RGB
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

struct TMySub {
    std::string StyleName;
    int64_t Start = 0;  // microseconds
    int64_t End = 0;    // microseconds
    SubtitleFont Font;
    int32_t Alignment = 2;
    int32_t ScriptHeight = 0;
    std::string Text;  // lines separated by CR LF
};

struct TMySubStyle {
    std::string Name;
    SubtitleFont Font;
    int32_t Alignment = 2;
};

}  // namespace orvanta
