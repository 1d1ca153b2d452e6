/*
 * Drives the profile chooser against a small catalog and a settings store that share one temporary
 * folder. A chooser built on both turns catalog entries and stored recent keys into pages of
 * items. A choice then flows back two ways: into the store as recent keys, default and last click,
 * and into a task list as output values and size texts. The tests therefore load the catalog and
 * preset the store before they build the chooser. The last two tests need no fixture and check
 * size texts and the item animation directly.
 */
#include <gtest/gtest.h>

#include "core/merge_group_size.h"
#include "core/profile_menu_items.h"
#include "core/profile_pages.h"
#include "tests/core/small_catalog.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::NumberedProfiles;
using test::TempDir;
using test::TestProfile;

std::vector<int> ItemIndexes(const TMYPages& page)
{
    std::vector<int> indexes;
    for (const auto& item : page.Items)
        indexes.push_back(item.ProfileIndex);
    return indexes;
}

// Cuts only the empty slots at the end, so a hole between two keys stays visible: slots 3, 7, -1,
// 9 followed by -1s give {3, 7, -1, 9}.
std::vector<int> RecentKeys(const SettingsStore& store)
{
    std::vector<int> keys;
    for (int slot = 1; slot <= kRecentSlots; ++slot)
        keys.push_back(store.Recent(slot));
    while (!keys.empty() && keys.back() == -1)
        keys.pop_back();
    return keys;
}

// Writes every slot, not just those with a key, so nothing is left over from an earlier case of
// the same test. Slots count from 1 and the vector from 0; with two keys, slot 3 and up get -1.
void SetRecentKeys(SettingsStore& store, const std::vector<int>& keys)
{
    for (int slot = 1; slot <= kRecentSlots; ++slot)
        store.SetRecent(slot, slot <= static_cast<int>(keys.size()) ? keys[static_cast<size_t>(slot - 1)] : -1);
}

// Duration is kept in microseconds. The size expectations depend on the two bitrates: 1000000 / 8
// = 125 kB/s and 128000 / 8 = 16 kB/s.
TaskPtr SourceTask(int64_t seconds, int32_t width, int32_t height)
{
    TaskPtr task = NewTask();
    task->Duration = seconds * 1000000;
    task->SourceWidth = width;
    task->SourceHeight = height;
    task->SourceVideoBitrate = 1000000;
    task->SourceAudioBitrate = 128000;
    return task;
}

class ProfilePagesTest : public ::testing::Test {
protected:
    // Writes the catalog into dir and reads it back at once. It has to return void because
    // ASSERT_TRUE leaves the function with a plain return.
    void Load(std::vector<TestProfile> profiles)
    {
        test::WriteCatalog(dir.path(), profiles);
        ASSERT_TRUE(catalog.LoadCatalog(dir.path() + "/")) << catalog.LastError();
    }
    // Must stay declared before store, whose initializer calls dir.path(); members are built in
    // declaration order.
    TempDir dir;
    ProfileCatalog catalog;
    SettingsStore store{dir.path()};
};

TEST_F(ProfilePagesTest, PagesHoldTheirCategoriesRecentKeysAndUserProfiles)
{
    auto profiles = NumberedProfiles(4);
    profiles[2].category = 5;  // the second category of the file: page 3 "Audio"
    profiles[3].category = 5;
    Load(profiles);
    TaskPtr task = SourceTask(10, 640, 480);
    task->ProfileIndex = 1;
    // The user profile gets the next index after the four from the file, so the custom page below
    // expects index 4.
    ASSERT_TRUE(catalog.SaveUserProfile(dir.path() + "/", *task, "Mine"));
    SetRecentKeys(store, {2, -1, 0, 99});  // 99 names no profile

    ProfileChooser chooser(catalog, store);
    chooser.BuildProfilePages();
    const auto& pages = chooser.Pages();
    ASSERT_EQ(pages.size(), 14u);
    EXPECT_EQ(ItemIndexes(pages[kCustomPage]), (std::vector<int>{4}));
    EXPECT_EQ(pages[kCustomPage].Items[0].Name, "Mine");
    // The page keeps slot order but skips both the empty slot and the key without a profile, so
    // {2, -1, 0, 99} shows two items.
    EXPECT_EQ(ItemIndexes(pages[kRecentPage]), (std::vector<int>{2, 0}));
    EXPECT_EQ(ItemIndexes(pages[2]), (std::vector<int>{0, 1}));
    EXPECT_EQ(ItemIndexes(pages[3]), (std::vector<int>{2, 3}));
    for (int p = 4; p < kPageCount; ++p)
        EXPECT_TRUE(pages[static_cast<size_t>(p)].Items.empty()) << p;
    for (int p = 0; p < kPageCount; ++p) {
        const TMYPages& page = pages[static_cast<size_t>(p)];
        EXPECT_EQ(page.Name, kCategoryPages[static_cast<size_t>(p)]);
        EXPECT_EQ(page.Left, 65 * p);
        EXPECT_EQ(page.Top, 0);
        EXPECT_EQ(page.Width, 65);
        EXPECT_EQ(page.Height, 30);
        EXPECT_EQ(page.Selected, p == kVideoPage);
    }
    EXPECT_EQ(chooser.CurrentPage(), kVideoPage);
}

TEST_F(ProfilePagesTest, ItemsFillRowsOfNineStartingAt16ThenAt18)
{
    Load(NumberedProfiles(20));
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i)
        all[static_cast<size_t>(i)] = i;
    TMYPages page;
    PlaceItems(page, catalog, all);
    // Columns are 95 apart and rows 120 apart. Item 10 is the second in the second row: x = 18 +
    // 95 = 113, y = 40 + 120 = 160.
    const struct {
        int item, x, y;
    } cases[] = {{0, 16, 40}, {1, 111, 40}, {8, 776, 40}, {9, 18, 160}, {10, 113, 160}, {17, 778, 160}, {18, 18, 280}};
    for (const auto& c : cases) {
        EXPECT_EQ(page.Items[static_cast<size_t>(c.item)].X, c.x) << c.item;
        EXPECT_EQ(page.Items[static_cast<size_t>(c.item)].Y, c.y) << c.item;
    }
}

TEST_F(ProfilePagesTest, ChoosingShiftsTheRecentList)
{
    Load(NumberedProfiles(20));
    // The chosen key goes to slot 1 and the others move down one, but the slot where its old copy
    // lands becomes -1 instead of being closed. Choosing 3 from {7, 3, 9} shifts to {3, 7, 3, 9}
    // and ends as {3, 7, -1, 9}. A full list loses its last key.
    const struct {
        std::vector<int> before;
        int choice;
        std::vector<int> after;
    } cases[] = {
        {{7, 3, 9}, 3, {3, 7, -1, 9}},
        {{}, 5, {5}},
        {{1, 2}, 4, {4, 1, 2}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 17,
         {17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        SetRecentKeys(store, c.before);
        // The chooser starts from the stored default. No case chooses 19, so each choice counts as
        // a change.
        store.SetDefaultProfile(19);
        ProfileChooser chooser(catalog, store);
        chooser.BuildProfilePages();
        TaskList list;
        const ProfileChoice choice = chooser.ChooseProfile(c.choice, list);
        EXPECT_TRUE(choice.CurrentChanged);
        EXPECT_EQ(RecentKeys(store), c.after) << c.choice;
        EXPECT_EQ(store.DefaultProfile(), c.choice);
        EXPECT_EQ(chooser.CurrentProfile(), c.choice);
        // The recent page is already rebuilt after the choice, and it leaves out the holes that
        // the store keeps.
        std::vector<int> shown;
        for (const int k : c.after)
            if (k != -1)
                shown.push_back(k);
        EXPECT_EQ(ItemIndexes(chooser.Pages()[kRecentPage]), shown);
        EXPECT_FALSE(choice.Lists.has_value());  // nothing to fill without tasks
    }
}

TEST_F(ProfilePagesTest, SeventeenDifferentChoicesDropTheOldest)
{
    Load(NumberedProfiles(20));
    // Without this the default would be 0, and the first choice of the loop would not be a change.
    store.SetDefaultProfile(19);
    ProfileChooser chooser(catalog, store);
    chooser.BuildProfilePages();
    TaskList list;
    for (int d = 0; d < 17; ++d)
        chooser.ChooseProfile(d, list);
    // Newest first: 16 down to 1. Profile 0, chosen first, is pushed out by the seventeenth
    // choice.
    std::vector<int> expected;
    for (int d = 16; d >= 1; --d)
        expected.push_back(d);
    EXPECT_EQ(RecentKeys(store), expected);
    EXPECT_EQ(chooser.Pages()[kRecentPage].Items.size(), 16u);
}

TEST_F(ProfilePagesTest, ChoosingTheCurrentProfileAgainOnlyReappliesAndRecordsTheClick)
{
    Load(NumberedProfiles(3));
    SetRecentKeys(store, {1, 2});
    store.SetDefaultProfile(1);
    ProfileChooser chooser(catalog, store);
    chooser.BuildProfilePages();
    // The click is recorded under the name of the open page, not under the profile's own category:
    // these profiles have the default category, which belongs to page 2, yet "Audio" is expected.
    chooser.SetCurrentPage(3);
    TaskList list;
    list.Add(SourceTask(600, 640, 480));
    // A stale name shows whether the profile is really applied again although the current one did
    // not change.
    list[0].ProfileName = "old";

    const ProfileChoice choice = chooser.ChooseProfile(1, list);
    EXPECT_FALSE(choice.CurrentChanged);
    EXPECT_EQ(RecentKeys(store), (std::vector<int>{1, 2}));
    EXPECT_EQ(store.DefaultProfile(), 1);
    EXPECT_EQ(store.LastClickRoot(), "Audio");
    EXPECT_EQ(store.LastClickSubitem(), 1);
    EXPECT_EQ(list[0].ProfileName, "P1");
    EXPECT_EQ(list[0].Status, "Ready");
}

TEST_F(ProfilePagesTest, ChoosingAppliesTheProfileToTasksAndMergeGroups)
{
    auto profiles = NumberedProfiles(2);
    profiles[1].width = 640;
    profiles[1].height = 480;
    profiles[1].videoBitrate = 2000000;
    Load(profiles);
    store.SetDefaultProfile(0);
    ProfileChooser chooser(catalog, store);
    chooser.BuildProfilePages();

    TaskList list;
    list.Add(SourceTask(600, 320, 240));
    TaskPtr group = NewTask();
    group->MergeFlag = true;
    group->FileSizeText = "12 MB";
    group->MergeParts.push_back(SourceTask(600, 1920, 1080));
    group->MergeParts.push_back(SourceTask(600, 1280, 720));
    group->MergeParts.push_back(SourceTask(600, 640, 480));
    list.Add(std::move(group));

    // Profile 0 keeps the source size: the group takes its parts' common frame.
    const ProfileChoice keep = chooser.ChooseProfile(0, list);
    // A reference into the list, so the checks after the second choice see the same group with its
    // new values.
    const TDVDItem& g = list[1];
    EXPECT_EQ(g.OutputWidth, 1386);
    EXPECT_EQ(g.OutputHeight, 780);
    // Each part: 600 s x (16 + 125) kB/s = 84.6 MB -> "85 MB"; three make 255.
    EXPECT_EQ(g.MergeParts[0]->SizeText, "85 MB");
    // The group adds the rounded texts of its parts: 3 x 85 = 255, whereas 3 x 84.6 = 253.8 would
    // show as 254.
    EXPECT_EQ(g.SizeText, "255 MB");
    EXPECT_EQ(g.Status, "Ready");
    // A single task keeps -1 for the source size; only the group needs a real frame, since its
    // parts differ in size.
    EXPECT_EQ(list[0].OutputWidth, -1);
    ASSERT_TRUE(keep.Lists.has_value());
    EXPECT_EQ(keep.Lists->Size.Items.size(), 3u);

    // A profile with a fixed size replaces the common frame, and it reaches the parts of the group
    // as well.
    chooser.ChooseProfile(1, list);
    EXPECT_EQ(g.OutputWidth, 640);
    EXPECT_EQ(g.OutputHeight, 480);
    EXPECT_EQ(g.MergeParts[2]->ProfileName, "P1");
    EXPECT_EQ(list[0].SizeText, "160 MB");  // 600 s x (16 + 250) kB/s
}

TEST(SizeTextToMB, ReadsTheUnitAfterTheFirstBlank)
{
    // A gigabyte counts as 1024 MB here, so 1.5 GB gives 1536 and 512 KB gives 0.5. Text without a
    // number gives 0 rather than an error.
    const struct {
        const char* text;
        double mb;
    } cases[] = {{"160 MB", 160}, {"1.5 GB", 1536}, {"512 KB", 0.5}, {"abc MB", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SizeTextToMB(c.text), c.mb) << c.text;
    EXPECT_EQ(MegabytesText(1023.4), "1023 MB");
    EXPECT_EQ(MegabytesText(1536), "1.5 GB");
}

TEST(ProfileMenuItems, UnfoldingReachesTheIconAndHoverGrowsByFive)
{
    TMYPages page;
    for (int k = 0; k < 3; ++k) {
        ProfileItem item;
        item.X = 16 + 95 * k;
        item.Y = 40;
        item.ProfileIndex = 10 + k;
        page.Items.push_back(item);
    }
    // Folds each item to zero width at the middle of its place: 16 + 64 / 2 = 48 for the first.
    // Later items get a negative delay, so they open one after another.
    ResetPageItems(page);
    EXPECT_EQ(page.Items[0].Drawn.Width(), 0);
    EXPECT_EQ(page.Items[0].Drawn.Left, 48);
    EXPECT_EQ(page.Items[2].Delay, -4);
    // Counts only the calls that return true. The last item needs 4 waiting and 64 / 4 = 16
    // widening calls, and the final one returns false, which leaves 19. The limit of 1000 stops a
    // loop that would never settle.
    int ticks = 0;
    while (TickPageItems(page) && ticks < 1000)
        ++ticks;
    // The last item waits 4 ticks, then widens by 4 per tick to 64.
    EXPECT_EQ(ticks, 4 + 15);
    for (const auto& item : page.Items)
        EXPECT_EQ(item.Drawn, item.Home());

    EXPECT_TRUE(HoverItems(page, 16 + 95 + 10, 50));
    EXPECT_FALSE(HoverItems(page, 16, 50));  // the edge is not inside
    // Hovers the middle item again, because the edge check above moved the pointer off it.
    HoverItems(page, 16 + 95 + 10, 50);
    TickPageItems(page);
    // Home is {111, 40, 175, 104}; growing by 5 on each side gives these edges, in the order left,
    // top, right, bottom.
    EXPECT_EQ(page.Items[1].Drawn, (ItemRect{106, 35, 180, 109}));
    EXPECT_EQ(page.Items[0].Drawn, page.Items[0].Home());
    // Returns the item's ProfileIndex, 10 + 1, not its position on the page; -1 means no item is
    // there.
    EXPECT_EQ(HoveredProfileAt(page, 16 + 95 + 10, 50), 11);
    EXPECT_EQ(HoveredProfileAt(page, 5, 5), -1);
}

}  // namespace
}  // namespace orvanta
