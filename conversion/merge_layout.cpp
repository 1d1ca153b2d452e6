/*
 * Converts between tile, bar and video numbers and pixel positions in the merge window's paint
 * box. Scroll offsets count whole rows or videos, and the hit tests use the same position and
 * visibility functions as their elements, so a click cannot land on something scrolled out of
 * sight.
 */
#include "conversion/merge_layout.h"

#include <algorithm>
#include <cmath>

namespace orvanta::merge_layout {

Box LooseTile(int i, int rowOffset)
{
    // Tile 11 without scrolling is in row 1, column 2, at x 181 and y 61; scrolled by one row, it
    // moves to y 1.
    const int row = i / kTilesPerRow - rowOffset;
    const int column = i % kTilesPerRow;
    return Box{1 + kTileWidth * column, 1 + kTileHeight * row, kTileWidth, kTileHeight};
}

bool LooseTileVisible(const Box& tile)
{
    return tile.y >= 1 && tile.y + tile.height <= kUpperBottom;
}

int TileRows(int n)
{
    // Rounds up: 10 videos need 2 rows, and none need 0.
    return (n + kTilesPerRow - 1) / kTilesPerRow;
}

int BarTop(int row, int barOffset)
{
    return kBarTop + kBarPitch * (row - barOffset);
}

bool BarVisible(int top)
{
    return top > kUpperBottom && top <= kBoxHeight;
}

int BarRowAt(int y, int barOffset, int missions)
{
    for (int r = 0; r < missions; ++r) {
        const int top = BarTop(r, barOffset);
        // Bars are 61 high at a pitch of 65, so y 382 to 385 lies between the first two and gives
        // -1.
        if (BarVisible(top) && y >= top && y < top + kBarHeight)
            return r;
    }
    return -1;
}

int MissionTileLeft(int k, int columnOffset)
{
    return kMissionTileLeft + kMissionTilePitch * (k - columnOffset);
}

bool MissionTileVisible(int left)
{
    return left >= kMissionTileLeft && left < kBoxWidth;
}

int MissionVideoAt(int x, int columnOffset, int count)
{
    for (int k = 0; k < count; ++k) {
        const int left = MissionTileLeft(k, columnOffset);
        if (MissionTileVisible(left) && x >= left && x < left + kTileWidth)
            return k;
    }
    return -1;
}

int DropPlace(int x, int columnOffset, int count)
{
    // The nearest gap between two tiles (or before the first, after the last).
    const int slot = static_cast<int>(std::lround(static_cast<double>(x - kDropLineLeft) / kMissionTilePitch));
    return std::clamp(slot + columnOffset, 0, count);
}

int DropLineX(int place, int columnOffset)
{
    return kDropLineLeft + kMissionTilePitch * (place - columnOffset);
}

}  // namespace orvanta::merge_layout
