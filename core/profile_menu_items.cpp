/*
 * Drives the icon animation of a menu page and its mouse hit tests. ResetPageItems sets the
 * starting state, and TickPageItems then advances it by one step per call until it returns false.
 * HoverItems leaves a flag on the items, which a later tick turns into a larger drawn rectangle
 * and which HoveredProfileAt requires before it reports a profile.
 */
#include "core/profile_menu_items.h"

namespace orvanta {

namespace {

bool StrictlyInside(const ItemRect& r, int x, int y)
{
    return x > r.Left && x < r.Right && y > r.Top && y < r.Bottom;
}

ItemRect Grown(ItemRect r, int by)
{
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

}  // namespace

void ResetPageItems(TMYPages& page)
{
    int k = 0;
    for (auto& item : page.Items) {
        const int centre = item.X + item.Width / 2;
        item.Drawn = {centre, item.Y, centre, item.Y + item.Height};
        item.Unfolding = true;
        item.Delay = -kUnfoldDelayStep * k++;
        item.Hovered = false;
    }
}

bool TickPageItems(TMYPages& page)
{
    bool moving = false;
    for (auto& item : page.Items) {
        if (item.Delay < 0) {
            ++item.Delay;
            moving = true;
        } else if (item.Unfolding) {
            // Each tick adds 4 pixels, so a 64-pixel icon takes 16 ticks from width 0; setting the
            // home rectangle at the end removes any overshoot.
            item.Drawn.Left -= kUnfoldStep;
            item.Drawn.Right += kUnfoldStep;
            if (item.Drawn.Width() >= item.Width) {
                item.Drawn = item.Home();
                item.Unfolding = false;
            } else {
                moving = true;
            }
        } else {
            // Growing happens in one step and does not count as movement, so the result can be
            // false while a hover change is applied.
            item.Drawn = item.Hovered ? Grown(item.Home(), kHoverGrowth) : item.Home();
        }
    }
    return moving;
}

int TabAt(const std::vector<TMYPages>& pages, int x, int y)
{
    for (size_t i = 0; i < pages.size(); ++i) {
        const TMYPages& p = pages[i];
        // Right and bottom edges are excluded, so with 65-pixel tabs x = 65 belongs to tab 1
        // alone.
        if (x >= p.Left && x < p.Left + p.Width && y >= p.Top && y < p.Top + p.Height)
            return static_cast<int>(i);
    }
    return -1;
}

bool HoverItems(TMYPages& page, int x, int y)
{
    bool any = false;
    for (auto& item : page.Items) {
        item.Hovered = StrictlyInside(item.Home(), x, y);
        any = any || item.Hovered;
    }
    return any;
}

int HoveredProfileAt(const TMYPages& page, int x, int y)
{
    for (const auto& item : page.Items)
        if (item.Hovered && StrictlyInside(item.Home(), x, y))
            return item.ProfileIndex;
    return -1;
}

}  // namespace orvanta
