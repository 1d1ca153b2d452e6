// scripts/install.sh into a folder that already holds something: a folder
// that is not an earlier installation is refused untouched; an update keeps
// listing what the older version installed and is still there.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/desktop_entry.h"
#include "tests/uninstaller/install_fixture.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

using InstallPrefixTest = test::InstallFixture;

// Each case puts one kind of content at prefix, snapshots home and runs the script, which must
// fail, name the folder with the case's reason, and leave the tree as it was.
TEST_F(InstallPrefixTest, AFolderThatHoldsNoEarlierInstallationIsRefusedUntouched)
{
    // The "link to a list" case points here. The text has the header in its right letter case, so
    // that case differs from an accepted list by the link.
    const std::string realList = outside + "/" + kUninstallListName;
    test::PutFile(realList, "Orvanta Uninstall\n");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"the user's files", [](const std::string& p) { test::PutFile(p + "/data/oldfilm.dat", "my film"); },
         "is not empty and holds no earlier installation"},
        {"a hidden file", [](const std::string& p) { test::PutFile(p + "/.keep", ""); },
         "is not empty and holds no earlier installation"},
        {"another product's list",
         [](const std::string& p) { test::PutFile(p + "/Uninstall.txt", "Other Uninstall\n" + p + "/a\n"); },
         "is not empty and holds no earlier installation"},
        {"a list in other letter case",
         [](const std::string& p) { test::PutFile(p + "/Uninstall.txt", "orvanta uninstall\n"); },
         "is not empty and holds no earlier installation"},
        {"a link to a list",
         [&](const std::string& p) {
             // create_symlink does not make the parent folder, as PutFile does for the other
             // cases.
             fs::create_directories(p);
             fs::create_symlink(realList, p + "/Uninstall.txt");
         },
         "is not empty and holds no earlier installation"},
        {"a file", [](const std::string& p) { test::PutFile(p, "not a folder"); }, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one prefix, and the last one makes it a file, so whatever the case
        // before left has to go first.
        fs::remove_all(prefix);
        c.make(prefix);
        const auto before = test::TreeOf(home);
        // TreeOf compares names and not contents, so where prefix is itself a file its text is
        // compared as well.
        const std::string content = fs::is_regular_file(prefix) ? test::ReadFile(prefix) : "";
        const test::ProgramResult refused = Install();
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_NE(refused.err.find(prefix + " " + c.message), std::string::npos) << refused.err;
        EXPECT_EQ(test::TreeOf(home), before);
        if (fs::is_regular_file(prefix)) {
            EXPECT_EQ(test::ReadFile(prefix), content);
        }
    }
}

// The list holds one path to a line and marks folders with <DIR> or <SDIR>. A line break or such a
// mark in the folder's own name would make its lines read back as something else.
TEST_F(InstallPrefixTest, AFolderNameTheListCannotHoldIsRefused)
{
    for (const std::string name : {"two\nlines", "Orvanta<DIR>", "x<SDIR>y", "cr\r"}) {
        SCOPED_TRACE(name);
        prefix = home + "/apps/" + name;
        const test::ProgramResult refused = Install();
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_NE(refused.err.find("the installation folder's name holds"), std::string::npos) << refused.err;
        // Even the parent folder must be missing: the refusal comes before the script makes any
        // folder.
        EXPECT_FALSE(fs::exists(home + "/apps"));
    }
}

TEST_F(InstallPrefixTest, AnEmptyFolderIsInstalledInto)
{
    fs::create_directories(prefix);
    const test::ProgramResult installed = Install();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(test::TreeOf(prefix), InstalledTree());
}

// The second installation must carry over the old lines whose targets are still below prefix and
// drop the others, so that the uninstall can bring home back to the first snapshot.
TEST_F(InstallPrefixTest, AnUpdateKeepsListingWhatTheOlderVersionLeftAndUninstallRemovesIt)
{
    const auto before = test::TreeOf(home);
    Ship("skins/old_button.png", "old");
    Ship("Format/legacy/divx.png", "old");
    Ship("Format/gone.png", "old");
    ASSERT_EQ(Install().exitCode, 0);
    // The user removed one file; an edited list names things outside.
    fs::remove(prefix + "/Format/gone.png");
    test::PutFile(outside + "/victim.txt", "not the installer's");
    // An empty folder is the bait for the <DIR> lines: a filled one would survive even if such a
    // line were followed.
    fs::create_directories(outside + "/empty");
    // This path begins with prefix and still leads out, so comparing the start of the string is
    // not enough to reject it.
    const std::string escape = prefix + "/../../../outside";
    test::PutFile(prefix + "/" + kUninstallListName,
                  test::ReadFile(prefix + "/" + kUninstallListName) + outside + "/victim.txt\r\n<DIR>" + outside +
                      "/empty\n" + escape + "/victim.txt\n<DIR>" + escape + "/empty\n<SDIR>" + outside + "\n");

    // The new version ships none of the three.
    Unship("skins/old_button.png");
    Unship("Format/legacy/divx.png");
    Unship("Format/gone.png");
    // With the whole folder gone from the source, the <DIR> lines for Format can only come from
    // the older list.
    fs::remove_all(source + "/Format");
    const test::ProgramResult updated = Install();
    ASSERT_EQ(updated.exitCode, 0) << updated.output;

    EXPECT_TRUE(Lists(prefix + "/skins/old_button.png"));
    EXPECT_TRUE(Lists(prefix + "/Format/legacy/divx.png"));
    EXPECT_TRUE(Lists("<DIR>" + prefix + "/Format/legacy"));
    EXPECT_TRUE(Lists("<DIR>" + prefix + "/Format"));
    // The user deleted this file before the update, so its old line is dropped.
    EXPECT_FALSE(Lists(prefix + "/Format/gone.png"));
    EXPECT_EQ(ListLines().back(), "<SDIR>" + prefix);
    const std::string list = test::ReadFile(prefix + "/" + kUninstallListName);
    EXPECT_EQ(list.find(outside), std::string::npos) << list;
    EXPECT_EQ(list.find("/.."), std::string::npos) << list;
    // Each line once; folders after every file, deepest first.
    const std::vector<std::string> lines = ListLines();
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
    // A folder can be removed only once it is empty, so legacy has to go before Format. A missing
    // legacy line fails here too, since find then returns the end.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "<DIR>" + prefix + "/Format/legacy"),
              std::find(lines.begin(), lines.end(), "<DIR>" + prefix + "/Format"));

    Uninstall();
    EXPECT_EQ(test::TreeOf(home), before);
    EXPECT_EQ(test::ReadFile(outside + "/victim.txt"), "not the installer's");
    EXPECT_TRUE(fs::is_directory(outside + "/empty"));
}

}  // namespace
}  // namespace orvanta
