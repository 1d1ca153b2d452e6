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
    EXPECT_EQ(s.CpuCore(), ProcessorCount() - 1);
    EXPECT_EQ(s.Download_Thread(), 10);
    EXPECT_TRUE(s.LoadDVDTip());
    EXPECT_EQ(s.Merge_Tip(), "0");
    EXPECT_EQ(s.DefaultProfile(), 0);
    for (int slot = 1; slot <= kRecentSlots; ++slot)
        EXPECT_EQ(s.Recent(slot), -1);
    EXPECT_EQ(s.LastClickRoot(), "");
    EXPECT_FALSE(std::filesystem::exists(s.FilePath()));  // reading never creates the file

    std::filesystem::create_directory(folder + "OutputVideo");
    EXPECT_EQ(s.OutputDIR(), folder + "OutputVideo/");
}

TEST(SettingsStore, WritesAreReadBackWithoutCaching)
{
    TempDir dir;
    SettingsStore s(dir.path());
    ASSERT_TRUE(s.SetSound(false));
    ASSERT_TRUE(s.SetBatchCount(4));
    ASSERT_TRUE(s.SetOutputDIR("/media/out/"));
    ASSERT_TRUE(s.SetRecent(3, 17));
    ASSERT_TRUE(s.SetLastClickRoot("Apple"));
    ASSERT_TRUE(s.SetLastClickSubitem(12));

    const std::string text = ReadFile(s.FilePath());
    EXPECT_NE(text.find("Sound=0"), std::string::npos);
    EXPECT_NE(text.find("BatchCount=4"), std::string::npos);

    SettingsStore other(dir.path());  // a second reader sees every change
    EXPECT_FALSE(other.Sound());
    EXPECT_EQ(other.BatchCount(), 4);
    EXPECT_EQ(other.OutputDIR(), "/media/out/");
    EXPECT_EQ(other.Recent(3), 17);
    EXPECT_EQ(other.LastClickRoot(), "Apple");
    EXPECT_EQ(other.LastClickSubitem(), 12);

    test::WriteFile(s.FilePath(), "[setup]\nsound = 1\nBatchCount = many\n");
    EXPECT_TRUE(s.Sound());
    EXPECT_EQ(s.BatchCount(), 0);  // unreadable integers give the default
}

}  // namespace
}  // namespace orvanta
