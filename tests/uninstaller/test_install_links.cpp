// scripts/install.sh never writes through a link planted in the installation
// folder or beside the desktop entry: not at the temporary names an earlier
// installer used, not at a final name, not as a folder of the installation.

#include <gtest/gtest.h>

#include "platform/desktop_entry.h"
#include "tests/uninstaller/install_fixture.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

using InstallLinksTest = test::InstallFixture;

// Installs once, plants links over the result and installs again. The second run must succeed,
// replace the links at final names and leave their targets as they were.
TEST_F(InstallLinksTest, LinksAtTemporaryOrFinalNamesAreReplacedNeverWrittenThrough)
{
    ASSERT_EQ(Install().exitCode, 0);
    const std::string victim = outside + "/victim.txt";
    const std::string victimFolder = outside + "/folder";
    test::PutFile(victim, "not the installer's");
    fs::create_directories(victimFolder);
    struct Planted {
        std::string at;      // the link
        std::string target;  // what it points to
    };
    // Links to a file would show a write through them as changed text in victim. Links to a folder
    // catch a move that lands inside the target instead of replacing the link.
    const std::vector<Planted> planted = {
        {prefix + "/Uninstall.txt.installing", victim},
        {prefix + "/format.dat.installing", victim},
        {prefix + "/skins/mark_256.png.installing", victim},
        {DesktopEntryPath() + ".installing", victim},
        {prefix + "/orvanta", victim},
        {prefix + "/format.dat", victimFolder},
        {prefix + "/skins/qss/check.png", victimFolder},
        {DesktopEntryPath(), victimFolder},
        {DesktopIconPath(), victim},
    };
    for (const Planted& p : planted) {
        // Removes the installed file at a final name; at a temporary name there may be nothing to
        // remove, which is no error.
        fs::remove(p.at);
        fs::create_symlink(p.target, p.at);
    }
    const auto outsideBefore = test::TreeOf(outside);

    // New content, so that reading "catalog 2" below proves the second run really wrote the file.
    Ship("format.dat", "catalog 2");
    const test::ProgramResult again = Install();
    ASSERT_EQ(again.exitCode, 0) << again.output;

    EXPECT_EQ(test::ReadFile(victim), "not the installer's");
    EXPECT_EQ(test::TreeOf(outside), outsideBefore);
    EXPECT_EQ(test::ReadFile(prefix + "/format.dat"), "catalog 2");
    // symlink_status looks at the name itself; a plain status would follow a link to victim and
    // call it a regular file.
    for (const std::string& finalName : {prefix + "/orvanta", prefix + "/format.dat",
                                         prefix + "/skins/qss/check.png", DesktopEntryPath(),
                                         DesktopIconPath()})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(finalName))) << finalName;
    EXPECT_NE(test::ReadFile(DesktopEntryPath()).find("[Desktop Entry]"), std::string::npos);
    // No temporary file of this installation is left behind.
    for (const std::string& folder : {prefix, prefix + "/skins", data + "/applications"})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".installing")) << entry.path();
}

// Each round swaps one installed folder for a link to outside, expects a refusal that changes
// nothing, and puts the folder back for the next round.
TEST_F(InstallLinksTest, AFolderOfTheInstallationThatIsALinkStopsItBeforeAnyWrite)
{
    ASSERT_EQ(Install().exitCode, 0);
    // The folder skins/qss, and on a first look skins/, lead out of the prefix.
    for (const std::string folder : {"skins/qss", "skins"}) {
        SCOPED_TRACE(folder);
        fs::remove_all(outside);
        test::PutFile(outside + "/check.png", "not the installer's");
        const std::string moved = prefix + "/moved";
        // The real folder is kept under another name inside the prefix, so it can be restored
        // whole after the round.
        fs::rename(prefix + "/" + folder, moved);
        fs::create_symlink(outside, prefix + "/" + folder);
        // Taken after the link is planted, so the moved folder and the link belong to the expected
        // state.
        const auto prefixBefore = test::TreeOf(prefix);
        const auto outsideBefore = test::TreeOf(outside);
        const std::string listBefore = test::ReadFile(prefix + "/" + kUninstallListName);

        // The source now differs from the installed file, so an installer that had begun copying
        // before noticing the link would leave "catalog 2" in the prefix.
        Ship("format.dat", "catalog 2");
        const test::ProgramResult again = Install();
        EXPECT_NE(again.exitCode, 0);
        EXPECT_NE(again.err.find(prefix + "/" + folder + " is in the way"), std::string::npos) << again.err;
        EXPECT_EQ(test::TreeOf(outside), outsideBefore);
        // The trees compare names, so contents are checked separately.
        EXPECT_EQ(test::ReadFile(outside + "/check.png"), "not the installer's");
        EXPECT_EQ(test::TreeOf(prefix), prefixBefore);
        EXPECT_EQ(test::ReadFile(prefix + "/format.dat"), "catalog 1");
        EXPECT_EQ(test::ReadFile(prefix + "/" + kUninstallListName), listBefore);

        // Removes just the link, not what it leads to. It has to go first, because a folder cannot
        // be renamed onto a link.
        fs::remove(prefix + "/" + folder);
        fs::rename(moved, prefix + "/" + folder);
        Ship("format.dat", "catalog 1");
    }
}

// Unlike skins, OutputVideo ships without files, so nothing has to be written below it and a link
// there is accepted.
TEST_F(InstallLinksTest, TheUsersLinkInPlaceOfAnEmptyShippedFolderStaysAndIsNotListed)
{
    ASSERT_EQ(Install().exitCode, 0);
    test::PutFile(outside + "/videos/clip.mp4", "the user's");
    // fs::remove takes a folder only when it is empty, as this one is after installing.
    fs::remove(prefix + "/OutputVideo");
    fs::create_symlink(outside + "/videos", prefix + "/OutputVideo");

    const test::ProgramResult again = Install();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(fs::is_symlink(prefix + "/OutputVideo"));
    // A listed folder is one the uninstallation would act on; leaving it out keeps the link and
    // the clip behind it out of reach.
    EXPECT_FALSE(Lists("<DIR>" + prefix + "/OutputVideo"));
    Uninstall();
    EXPECT_EQ(test::ReadFile(outside + "/videos/clip.mp4"), "the user's");
}

TEST_F(InstallLinksTest, AFileWhereAFolderBelongsOrAFolderWhereAFileBelongsIsRefused)
{
    ASSERT_EQ(Install().exitCode, 0);
    // The folder holds check.png, so it needs remove_all before a file can take its name.
    fs::remove_all(prefix + "/skins/qss");
    test::PutFile(prefix + "/skins/qss", "a file");
    test::ProgramResult again = Install();
    EXPECT_NE(again.exitCode, 0);
    EXPECT_NE(again.err.find(prefix + "/skins/qss is in the way"), std::string::npos) << again.err;

    // Clears the first obstacle, so the second refusal can come only from format.dat.
    fs::remove(prefix + "/skins/qss");
    fs::remove(prefix + "/format.dat");
    fs::create_directories(prefix + "/format.dat/inside");
    again = Install();
    EXPECT_NE(again.exitCode, 0);
    EXPECT_NE(again.err.find(prefix + "/format.dat is in the way"), std::string::npos) << again.err;
    // skins/qss was missing when the second run began; its absence now shows that the refusal came
    // before that folder was made.
    EXPECT_FALSE(fs::exists(prefix + "/skins/qss"));
}

}  // namespace
}  // namespace orvanta
