#pragma once
// How the profile menu's icons move: folded into a vertical line when a
// page opens, unfolding one after another, growing while hovered; and which
// tab or icon lies under the mouse.

#include "core/profile_pages.h"

namespace orvanta {

constexpr int kUnfoldStep = 2;  // pixels on each side per tick
constexpr int kHoverGrowth = 5;  // pixels on each side
constexpr int kUnfoldDelayStep = 2;  // ticks between two items starting

// Folds every item of the page into a vertical line through its centre;
// item k starts unfolding after 2k ticks.
void ResetPageItems(TMYPages& page);

// One animation tick for every item of the page. True while any item
// still waits or unfolds.
bool TickPageItems(TMYPages& page);

// Index of the tab under (x, y), or -1.
int TabAt(const std::vector<TMYPages>& pages, int x, int y);

// Marks the items strictly inside whose home rectangle (x, y) lies; true
// when one is hovered.
bool HoverItems(TMYPages& page, int x, int y);

// The profile index of the first hovered item under (x, y), or -1.
int HoveredProfileAt(const TMYPages& page, int x, int y);

}  // namespace orvanta
