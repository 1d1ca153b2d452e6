/*
 * Checks the settings store against a real file in a temporary folder: the defaults without a
 * file, writing and rereading, and the limits put on numbers. Getters look at the file at the time
 * of the call, so a change made by another store object or by a direct write shows up at once. The
 * tests use this to plant raw text and read it through a store that already exists. Numbers
 * outside their range are replaced on reading, so callers get usable values whatever the file
 * holds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings_store.h"
#include "platform/program_folder.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(SettingsStore, DefaultsWithoutAFile)
{
    TempDir dir;
    SettingsStore s(dir.path());
    // Folder settings end in a slash, which lets callers append a file name directly.
    const std::string folder = dir.path() + "/";
    EXPECT_EQ(s.OutputDIR(), folder);
    EXPECT_EQ(s.Date(), "2010-02-02");
    EXPECT_EQ(s.Date_count(), 0);
    EXPECT_TRUE(s.Updata());
    EXPECT_EQ(s.Autoupdata(), 1);
    EXPECT_EQ(s.SoundFile(), folder + "Complete.wav");
    EXPECT_TRUE(s.Sound());
    EXPECT_EQ(s.BatchCount(), 0);
    EXPECT_EQ(s.ThreadMode(), 3);
    // Depends on the machine, so the expectation is computed instead of being a fixed number.
    EXPECT_EQ(s.CpuCore(), ProcessorCount() - 1);
    EXPECT_EQ(s.Download_Thread(), 10);
    EXPECT_TRUE(s.LoadDVDTip());
    EXPECT_EQ(s.Merge_Tip(), "0");
    EXPECT_EQ(s.DefaultProfile(), 0);
    for (int slot = 1; slot <= kRecentSlots; ++slot)
        EXPECT_EQ(s.Recent(slot), -1);
    EXPECT_EQ(s.LastClickRoot(), "");
    EXPECT_FALSE(std::filesystem::exists(s.FilePath()));  // reading never creates the file

    // The default output folder is worked out on each call: once OutputVideo exists, the same
    // store object returns it.
    std::filesystem::create_directory(folder + "OutputVideo");
    EXPECT_EQ(s.OutputDIR(), folder + "OutputVideo/");
}

TEST(SettingsStore, WritesAreReadBackWithoutCaching)
{
    TempDir dir;
    SettingsStore s(dir.path());
    // Setters return whether the write succeeded; ASSERT stops here because the later checks would
    // mean nothing without the file.
    ASSERT_TRUE(s.SetSound(false));
    ASSERT_TRUE(s.SetBatchCount(4));
    ASSERT_TRUE(s.SetOutputDIR("/media/out/"));
    ASSERT_TRUE(s.SetRecent(3, 17));
    ASSERT_TRUE(s.SetLastClickRoot("Apple"));
    ASSERT_TRUE(s.SetLastClickSubitem(12));

    const std::string text = ReadFile(s.FilePath());
    // Booleans are stored as 0 or 1, not as words.
    EXPECT_NE(text.find("Sound=0"), std::string::npos);
    EXPECT_NE(text.find("BatchCount=4"), std::string::npos);

    SettingsStore other(dir.path());  // a second reader sees every change
    EXPECT_FALSE(other.Sound());
    EXPECT_EQ(other.BatchCount(), 4);
    EXPECT_EQ(other.OutputDIR(), "/media/out/");
    EXPECT_EQ(other.Recent(3), 17);
    EXPECT_EQ(other.LastClickRoot(), "Apple");
    EXPECT_EQ(other.LastClickSubitem(), 12);

    // Section and key match in any letter case and with blanks around the equals sign, so "sound =
    // 1" under [setup] undoes the earlier Sound=0.
    test::WriteFile(s.FilePath(), "[setup]\nsound = 1\nBatchCount = many\n");
    EXPECT_TRUE(s.Sound());
    EXPECT_EQ(s.BatchCount(), 0);  // unreadable integers give the default
}

TEST(SettingsStore, IntegersAreClampedIntoTheirRange)
{
    TempDir dir;
    SettingsStore s(dir.path());
    const int lastCore = ProcessorCount() - 1;
    // Most keys move to the nearest limit, as 6 does to 5 for ThreadMode. Autoupdata is different:
    // a value outside its range gives the default 1, so 3 does not become 2. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in the table.
    const struct {
        const char* key;
        const char* value;
        int (*read)(const SettingsStore&);
        int expected;
    } cases[] = {
        {"CpuCore", "2147483647", [](const SettingsStore& st) { return st.CpuCore(); }, lastCore},
        {"CpuCore", "100000", [](const SettingsStore& st) { return st.CpuCore(); }, lastCore},
        {"CpuCore", "-5", [](const SettingsStore& st) { return st.CpuCore(); }, 0},
        {"CpuCore", "99999999999999999999", [](const SettingsStore& st) { return st.CpuCore(); }, lastCore},
        {"BatchCount", "2147483647", [](const SettingsStore& st) { return st.BatchCount(); }, 10},
        {"BatchCount", "-2147483648", [](const SettingsStore& st) { return st.BatchCount(); }, 0},
        {"BatchCount", "7", [](const SettingsStore& st) { return st.BatchCount(); }, 7},
        {"ThreadMode", "6", [](const SettingsStore& st) { return st.ThreadMode(); }, 5},
        {"ThreadMode", "-1", [](const SettingsStore& st) { return st.ThreadMode(); }, 0},
        {"Autoupdata", "2", [](const SettingsStore& st) { return st.Autoupdata(); }, 2},
        {"Autoupdata", "3", [](const SettingsStore& st) { return st.Autoupdata(); }, 1},  // weekly, the default
        {"Autoupdata", "-2147483648", [](const SettingsStore& st) { return st.Autoupdata(); }, 1},
        {"Download_Thread", "2147483647", [](const SettingsStore& st) { return st.Download_Thread(); }, 10},
        {"Download_Thread", "-3", [](const SettingsStore& st) { return st.Download_Thread(); }, 0},
        {"Date_count", "2147483647", [](const SettingsStore& st) { return st.Date_count(); }, 30},
        {"Date_count", "-1", [](const SettingsStore& st) { return st.Date_count(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Replaces the whole file, so each case sees just its own key.
        test::WriteFile(s.FilePath(), std::string("[Setup]\n") + c.key + "=" + c.value + "\n");
        EXPECT_EQ(c.read(s), c.expected);
    }
    // A core count read back can be turned into a thread count.
    test::WriteFile(s.FilePath(), "[Setup]\nCpuCore=2147483647\n");
    // Adding one to an unclamped 2147483647 would overflow an int, which is undefined behaviour.
    EXPECT_EQ(s.CpuCore() + 1, ProcessorCount());

    // Profile keys have their own lower limits: a negative default becomes 0, a real profile
    // index, while a recent slot and the last subitem become -1, meaning none.
    test::WriteFile(s.FilePath(),
                    "[ProFiles]\nDefault=-4\nRecent_1=-9\nRecent_2=2147483647\n[LastClick]\nSubitem=-2147483648\n");
    EXPECT_EQ(s.DefaultProfile(), 0);
    EXPECT_EQ(s.Recent(1), -1);
    EXPECT_LT(s.Recent(2), 2147483647);  // one more still fits an int
    EXPECT_EQ(s.LastClickSubitem(), -1);
}

}  // namespace
}  // namespace orvanta
