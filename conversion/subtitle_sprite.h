#pragma once
// One subtitle entry rendered for one frame size: its text, wrapped to the
// frame's width and outlined, as a premultiplied ARGB picture that frames
// then only blend in. Needs a QGuiApplication (fonts).

#include <QImage>

#include <cstdint>

#include "core/subtitle_entry.h"
#include "engine/bitmap.h"

namespace orvanta {

struct SubtitleSprite {
    QImage image;      // lines x fontHeight pixels high
    int32_t left = 0;  // x of the picture on the frame
    int32_t lines = 0;
};

// Renders the entry's text (bounded by kLongestSubtitleLine and
// kMostSubtitleLines) in lines fontHeight pixels apart, centred on a frame
// frameWidth pixels wide and wrapped inside it. SRT spans style their
// stretches; every colour gets the outline that keeps it readable.
SubtitleSprite RenderSubtitleSprite(const TMySub& entry, int32_t fontHeight, int32_t frameWidth);

// Blends the sprite into the 24- or 32-bit BGR frame with its top at top;
// whatever lies outside the frame is left out.
void BlendSubtitleSprite(const SubtitleSprite& sprite, Bitmap& frame, int32_t top);

}  // namespace orvanta
