#pragma once
// The markup inside subtitle text: SRT files carry HTML-like tags (<i>, <b>,
// <u>, <font color=...>) and often ASS override blocks ({\an8}); ASS
// dialogues carry override blocks. Tags become styled stretches of the
// text, never text; an override block only lends its alignment. Plain C++,
// built by the fuzz target too.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/subtitle_entry.h"

namespace orvanta {

struct MarkedText {
    std::string text;                 // without tags and override blocks
    std::vector<SubtitleSpan> spans;  // its styled stretches, in order
    int32_t alignment = 0;            // from an override block; 0: none
};

// Reads an SRT entry's text. <b>, <i>, <u> and <font color=...> (and their
// closing tags) style what they enclose; every other tag and every "{\...}"
// block of a line is dropped. A "<" or "{" that opens no tag stays text.
MarkedText ReadSrtMarkup(std::string_view text);

// The alignment (1-9, as the numeric keypad) that the first "\anN" or
// legacy "\aN" of the text's override blocks asks for; 0 when none does.
int32_t OverrideAlignment(std::string_view text);

// The RGB value of an SRT colour: "#RRGGBB", "RRGGBB", "#RGB", an ASS
// "&HBBGGRR" or an HTML colour name; -1 when it reads as none of them.
int64_t SrtColour(std::string_view value);

}  // namespace orvanta
