/*
 * Gets text widths from the fc-match and convert programs, and finds the ink in a screenshot by
 * scanning its columns.
 */
#include "tests/gui/support/text_measure.h"

#include "tests/support/media_tools.h"

#include <cstdlib>

namespace orvanta::gui {

int FontTextWidth(const std::string& pattern, const std::string& text, int pixelSize)
{
    const std::string font = test::RunProgram({"fc-match", "-f", "%{file}", pattern}).out;
    // -trim cuts the label to its ink before %w prints the width; without a number in the output,
    // atoi gives 0.
    const auto measured = test::RunProgram({"convert", "-font", font, "-pointsize", std::to_string(pixelSize),
                                            "label:" + text, "-trim", "-format", "%w", "info:"});
    return std::atoi(measured.out.c_str());
}

std::pair<int, int> InkColumns(const Screenshot& shot, const WindowRect& area, int darkness)
{
    int first = -1, last = -1;
    for (int x = area.x; x < area.x + area.width; ++x)
        for (int y = area.y; y < area.y + area.height; ++y) {
            const Rgb c = shot.Pixel(x, y);
            // A negative r is skipped, or its low sum would pass as ink.
            if (c.r >= 0 && c.r + c.g + c.b < darkness) {
                first = first < 0 ? x : first;
                last = x;
                // One dark pixel settles a column.
                break;
            }
        }
    return {first, last};
}

}  // namespace orvanta::gui
