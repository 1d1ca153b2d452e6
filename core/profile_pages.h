#pragma once
// The profile chooser's model: the fourteen category pages of the profile
// menu with their icon items, the current profile and page, and choosing a
// profile (applying it to the tasks, recording it in Se001.ini, keeping the
// "Recent" page up to date).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/profile_catalog.h"
#include "core/settings_lists.h"
#include "core/settings_store.h"
#include "core/task_record.h"

namespace orvanta {

struct ItemRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const ItemRect&) const = default;
};

// One icon of a page.
struct ProfileItem {
    static constexpr int kIconSize = 64;
    std::string Picture;  // names Format/icons/<Picture>.png
    std::string Name;
    int ProfileIndex = 0;
    int X = 0;  // home position on the menu canvas
    int Y = 0;
    int Width = kIconSize;
    int Height = kIconSize;
    ItemRect Drawn;  // the rectangle the icon is stretched into now
    bool Unfolding = false;
    int Delay = 0;  // counts up to 0 before the icon unfolds
    bool Hovered = false;
    ItemRect Home() const { return {X, Y, X + Width, Y + Height}; }
};

// One category page: its tab on the menu canvas and its items.
struct TMYPages {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Selected = false;
    bool Hovered = false;
    std::string Name;
    std::vector<ProfileItem> Items;
};

constexpr int kPageCount = 14;
constexpr int kCustomPage = 0;
constexpr int kRecentPage = 1;
constexpr int kVideoPage = 2;
constexpr int kTabWidth = 65;
constexpr int kTabHeight = 30;

// The grid the items of a page are placed on.
constexpr int kGridFirstX = 16;
constexpr int kGridFirstY = 40;
constexpr int kGridStepX = 95;
constexpr int kGridLastX = 855;  // an x beyond this starts a new row
constexpr int kGridRowX = 18;
constexpr int kGridStepY = 120;

// Replaces page's items with one per profile index, on the grid.
void PlaceItems(TMYPages& page, const ProfileCatalog& catalog, const std::vector<int>& indexes);

// What ChooseProfile leaves for the windows to show.
struct ProfileChoice {
    int Profile = 0;
    bool CurrentChanged = false;
    // Present when the list has tasks: the Setting window's lists for the
    // profile and the last task of the list.
    std::optional<SettingsLists> Lists;
};

class ProfileChooser {
public:
    // The current profile starts as ProFiles/Default.
    ProfileChooser(const ProfileCatalog& catalog, SettingsStore& store);

    // The fourteen pages: Custom holds the user profiles, Recent the
    // Recent_1..16 keys, every other page the shipped profiles of its
    // category in catalog order. Page 2 ("Video") becomes current.
    void BuildProfilePages();
    void RebuildRecentPage();
    void RebuildCustomPage();

    // Makes profile d current: applies it to every task, writes LastClick
    // and, when d is new, ProFiles/Default and the recent list.
    ProfileChoice ChooseProfile(int d, TaskList& list);

    std::vector<TMYPages>& Pages() { return pages_; }
    const std::vector<TMYPages>& Pages() const { return pages_; }
    TMYPages& CurrentPageRef() { return pages_.at(static_cast<size_t>(currentPage_)); }
    int CurrentPage() const { return currentPage_; }
    void SetCurrentPage(int page);
    int CurrentProfile() const { return currentProfile_; }
    const ProfileCatalog& Catalog() const { return catalog_; }

private:
    void shiftRecentList(int d);
    const ProfileCatalog& catalog_;
    SettingsStore& store_;
    std::vector<TMYPages> pages_;
    int currentPage_ = kVideoPage;
    int currentProfile_ = 0;
};

}  // namespace orvanta
