#pragma once
// Where the merge window's paint box (809 x 516) draws its elements: loose
// tiles in rows of nine in the upper area, one 808 x 61 bar per mission
// below, a mission's videos along its bar. Pure geometry, shared by the
// drawing and the mouse.

namespace orvanta::merge_layout {

constexpr int kBoxWidth = 809;
constexpr int kBoxHeight = 516;
constexpr int kTileWidth = 90;
constexpr int kTileHeight = 60;
constexpr int kTilesPerRow = 9;
constexpr int kUpperBottom = 320;  // the upper area ends, the bars begin
constexpr int kVisibleTileRows = 5;
constexpr int kBarTop = 321;
constexpr int kBarPitch = 65;
constexpr int kBarWidth = 808;
constexpr int kBarHeight = 61;
constexpr int kVisibleBars = 3;
constexpr int kMissionTileLeft = 136;
constexpr int kMissionTilePitch = 92;
constexpr int kDropLineLeft = 134;

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool Meets(const Box& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// Loose tile number i with the tile rows moved up by rowOffset rows.
Box LooseTile(int i, int rowOffset);
bool LooseTileVisible(const Box& tile);
// Rows of tiles that n loose videos fill.
int TileRows(int n);

// The bar of mission row r with the bars moved up by barOffset rows.
int BarTop(int row, int barOffset);
bool BarVisible(int top);
// The bar row at y, or -1.
int BarRowAt(int y, int barOffset, int missions);

// Video k of a mission scrolled left by columnOffset videos.
int MissionTileLeft(int k, int columnOffset);
bool MissionTileVisible(int left);
// The mission video under x, or -1.
int MissionVideoAt(int x, int columnOffset, int count);

// Where a video dropped at x lands among count videos, and the x of the
// red insertion line drawn for that place.
int DropPlace(int x, int columnOffset, int count);
int DropLineX(int place, int columnOffset);

}  // namespace orvanta::merge_layout
