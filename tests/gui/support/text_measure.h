#pragma once
// Measuring text on the screen against the same words set in a font: the
// width ImageMagick gives them in the font fontconfig finds, and the
// columns of a screen area that hold text.

#include "tests/gui/support/gui_session.h"

#include <string>
#include <utility>

namespace orvanta::gui {

// The ink width of text set in the font that fontconfig finds for pattern
// ("Liberation Sans:bold"), at pixelSize.
int FontTextWidth(const std::string& pattern, const std::string& text, int pixelSize);

// The first and last columns of area holding a pixel darker than darkness
// (by r+g+b); {-1, -1} when none does.
std::pair<int, int> InkColumns(const Screenshot& shot, const WindowRect& area, int darkness = 360);
inline int InkWidth(const Screenshot& shot, const WindowRect& area, int darkness = 360)
{
    const auto [first, last] = InkColumns(shot, area, darkness);
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace orvanta::gui
