/*
 * Builds the menu pages from the catalog and the store, and carries a chosen profile through to
 * the tasks, the settings file and the Recent page. A page starts as a list of catalog indexes,
 * which PlaceItems turns into icons with grid positions. The rebuild methods index into pages_, so
 * BuildProfilePages has to run before them; ChooseProfile also works without pages and then skips
 * the rebuild.
 */
#include "core/profile_pages.h"

#include "core/profile_apply.h"

namespace orvanta {

void PlaceItems(TMYPages& page, const ProfileCatalog& catalog, const std::vector<int>& indexes)
{
    page.Items.clear();
    int x = kGridFirstX;
    int y = kGridFirstY;
    for (const int index : indexes) {
        const TFormat& f = catalog.At(index);
        ProfileItem item;
        item.Picture = f.Picture;
        item.Name = f.Name;
        item.ProfileIndex = index;
        item.X = x;
        item.Y = y;
        item.Drawn = item.Home();
        page.Items.push_back(item);
        x += kGridStepX;
        // In the first row x runs 16, 111 and so on to 776; the next value, 871, is past 855, so
        // the tenth item starts a row at x = 18, y = 160.
        if (x > kGridLastX) {
            x = kGridRowX;
            y += kGridStepY;
        }
    }
}

// Catalog and store are held by reference and must outlive the chooser.
ProfileChooser::ProfileChooser(const ProfileCatalog& catalog, SettingsStore& store)
    : catalog_(catalog), store_(store), currentProfile_(store.DefaultProfile())
{
}

void ProfileChooser::BuildProfilePages()
{
    pages_.assign(kPageCount, TMYPages{});
    for (int i = 0; i < kPageCount; ++i) {
        TMYPages& page = pages_[static_cast<size_t>(i)];
        page.Name = CategoryPageName(i);
        page.Left = kTabWidth * i;
        page.Top = 0;
        page.Width = kTabWidth;
        page.Height = kTabHeight;
    }
    RebuildCustomPage();
    RebuildRecentPage();
    std::vector<std::vector<int>> byPage(kPageCount);
    for (int i = 0; i <= catalog_.LastBuiltIn(); ++i) {
        const int category = catalog_.At(i).Category;
        // Custom and Recent are filled from other sources, so a shipped profile with category 0, 1
        // or one out of range is left out of this sorting.
        if (category > kRecentPage && category < kPageCount)
            byPage[static_cast<size_t>(category)].push_back(i);
    }
    for (int p = kVideoPage; p < kPageCount; ++p)
        PlaceItems(pages_[static_cast<size_t>(p)], catalog_, byPage[static_cast<size_t>(p)]);
    SetCurrentPage(kVideoPage);
}

void ProfileChooser::RebuildRecentPage()
{
    std::vector<int> recent;
    for (int slot = 1; slot <= kRecentSlots; ++slot) {
        const int index = store_.Recent(slot);
        if (index >= 0 && index < catalog_.Count())  // a stale key names no profile
            recent.push_back(index);
    }
    PlaceItems(pages_.at(kRecentPage), catalog_, recent);
}

void ProfileChooser::RebuildCustomPage()
{
    std::vector<int> user;
    for (int i = catalog_.LastBuiltIn() + 1; i < catalog_.Count(); ++i)
        user.push_back(i);
    PlaceItems(pages_.at(kCustomPage), catalog_, user);
}

void ProfileChooser::SetCurrentPage(int page)
{
    if (page < 0 || page >= static_cast<int>(pages_.size()))
        return;
    for (auto& p : pages_)
        p.Selected = false;
    currentPage_ = page;
    pages_[static_cast<size_t>(page)].Selected = true;
}

ProfileChoice ProfileChooser::ChooseProfile(int d, TaskList& list)
{
    // At throws for an index outside the catalog, before any task or stored key has been touched.
    const TFormat& f = catalog_.At(d);
    ApplyProfileToTasks(list, f, d);
    ProfileChoice choice;
    choice.Profile = d;
    if (!list.Empty())
        choice.Lists = FillSettingsLists(f, list.At(list.Count() - 1));
    store_.SetLastClickRoot(pages_.empty() ? CategoryPageName(currentPage_) : CurrentPageRef().Name);
    store_.SetLastClickSubitem(d);
    if (d != currentProfile_) {
        currentProfile_ = d;
        choice.CurrentChanged = true;
        store_.SetDefaultProfile(d);
        // The slots must be shifted first, because the Recent page is rebuilt from what the store
        // holds.
        shiftRecentList(d);
        if (!pages_.empty())
            RebuildRecentPage();
    }
    return choice;
}

void ProfileChooser::shiftRecentList(int d)
{
    // Older entries move one slot down; the slot where d stood before
    // becomes empty, so d appears once, at the top.
    for (int k = kRecentSlots - 1; k >= 1; --k) {
        // With 5, 7, 9 in slots 1 to 3 and d = 7, slot 4 gets 9, slot 3 gets -1 and slot 2 gets 5.
        // Counting down reads each slot before it is overwritten.
        const int value = store_.Recent(k);
        store_.SetRecent(k + 1, value == d ? -1 : value);
    }
    store_.SetRecent(1, d);
}

}  // namespace orvanta
