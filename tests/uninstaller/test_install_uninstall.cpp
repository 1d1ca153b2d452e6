// scripts/install.sh and the removal of what it lists, in a temp HOME and
// XDG_DATA_HOME: an installation, an update over it that keeps the user's
// settings, and an uninstall that leaves only what was there before.

#include <gtest/gtest.h>

#include "platform/desktop_entry.h"
#include "tests/uninstaller/install_fixture.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

using InstallTest = test::InstallFixture;

TEST_F(InstallTest, InstallThenUninstallLeavesOnlyWhatWasThere)
{
    const auto before = test::TreeOf(home);
    const test::ProgramResult installed = Install();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;

    EXPECT_EQ(test::ReadFile(prefix + "/format.dat"), "catalog 1");
    EXPECT_TRUE(fs::is_directory(prefix + "/OutputVideo"));
    EXPECT_EQ(fs::status(prefix + "/orvanta").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(DesktopEntryPath(), data + "/applications/orvanta.desktop");
    const std::string entry = test::ReadFile(DesktopEntryPath());
    EXPECT_NE(entry.find("Exec=\"" + prefix + "/orvanta\" %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exec=\"" + prefix + "/dismantor\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=orvanta\n"), std::string::npos) << entry;
    EXPECT_EQ(test::ReadFile(DesktopIconPath()), "icon");

    const std::vector<std::string> lines = ListLines();
    ASSERT_FALSE(lines.empty());
    // Files before the folders that hold them, the installation folder last.
    EXPECT_EQ(lines.back(), "<SDIR>" + prefix);
    bool folderSeen = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool folder = ReadUninstallEntry(lines[i]).kind != UninstallEntry::File;
        EXPECT_FALSE(folderSeen && !folder) << "a file after a folder: " << lines[i];
        folderSeen = folderSeen || folder;
    }

    // The program ran: the user's settings.
    test::PutFile(prefix + "/Se001.ini", "[Setup]\nBatchCount=2\n");
    Uninstall();
    EXPECT_EQ(test::TreeOf(home), before);
}

TEST_F(InstallTest, ASecondInstallUpdatesAndKeepsTheUsersSettingsAndProfiles)
{
    ASSERT_EQ(Install().exitCode, 0);
    test::PutFile(prefix + "/Se001.ini", "[Setup]\nBatchCount=3\n");
    test::PutFile(prefix + "/User.ini", "[My profile]\n");
    test::PutFile(prefix + "/OutputVideo/clip.mp4", "the user's");
    Ship("format.dat", "catalog 2");
    Ship("Se001.ini", "[Setup]\nBatchCount=1\n");

    const test::ProgramResult again = Install();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(test::ReadFile(prefix + "/format.dat"), "catalog 2");
    EXPECT_EQ(test::ReadFile(prefix + "/Se001.ini"), "[Setup]\nBatchCount=3\n");
    EXPECT_EQ(test::ReadFile(prefix + "/User.ini"), "[My profile]\n");
    EXPECT_EQ(test::ReadFile(prefix + "/OutputVideo/clip.mp4"), "the user's");
    for (const auto& entry : test::TreeOf(prefix))
        EXPECT_EQ(entry.find(".installing"), std::string::npos) << entry;

    // The list names each installed file once and never the user's outputs.
    const std::string list = test::ReadFile(prefix + "/" + kUninstallListName);
    EXPECT_EQ(list.find("clip.mp4"), std::string::npos);
    const std::string ini = prefix + "/Se001.ini\n";
    EXPECT_NE(list.find(ini), std::string::npos);
    EXPECT_EQ(list.find(ini, list.find(ini) + 1), std::string::npos);
}

TEST_F(InstallTest, AFolderWithoutTheProgramsOrAPrefixInsideTheSourceIsRefused)
{
    prefix = source + "/nested";
    EXPECT_NE(Install().exitCode, 0);
    EXPECT_FALSE(fs::exists(prefix));
    prefix = home + "/apps/Orvanta Video";
    Unship("dismantor");
    EXPECT_NE(Install().exitCode, 0);
    EXPECT_FALSE(fs::exists(prefix));
    EXPECT_FALSE(fs::exists(DesktopEntryPath()));
}

}  // namespace
}  // namespace orvanta
