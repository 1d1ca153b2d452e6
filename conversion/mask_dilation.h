#pragma once
// Growing a coverage mask by a disk: the outline of subtitle text is its
// glyphs' coverage grown by the outline's width. Costs a few operations per
// pixel whatever the text holds, unlike stroking every glyph's path.

#include <cstdint>
#include <vector>

namespace orvanta {

// The mask (width x height bytes, rows packed) where each pixel holds the
// largest value of the pixels within radius of it (a disk of whole-pixel
// offsets; the mask's own soft edges keep the result smooth).
std::vector<uint8_t> DilatedMask(const std::vector<uint8_t>& mask, int32_t width, int32_t height, double radius);

}  // namespace orvanta
