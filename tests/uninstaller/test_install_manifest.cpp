// scripts/install.sh installs what the build made, as its manifest names it,
// never what running the program from the build folder left there; and the
// build's own program folder carries a manifest that installs and uninstalls.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop_entry.h"
#include "tests/uninstaller/install_fixture.h"

namespace fs = std::filesystem;

namespace orvanta {
namespace {

using InstallManifestTest = test::InstallFixture;

// The manifest's lines, empty when it cannot be read.
std::vector<std::string> ManifestOf(const std::string& programFolder)
{
    std::vector<std::string> names;
    std::ifstream in(programFolder + "/.manifest");
    for (std::string line; std::getline(in, line);) names.push_back(line);
    return names;
}

TEST_F(InstallManifestTest, WhatTheProgramMadeInTheBuildFolderIsNotInstalled)
{
    // The program ran from the build folder: settings, downloads with their
    // page addresses, outputs, merge parts.
    const std::vector<std::string> madeByARun = {
        "Se001.ini",
        "Download_Video/Download.ini",
        "Download_Video/holiday \xe9t\xe9.mp4",
        "OutputVideo/converted.mp4",
        "VideoTemp.dat",
        "MergeVideo/part0.ts",
        "Subtitle/track2.srt",
    };
    for (const std::string& name : madeByARun) test::PutFile(source + "/" + name, "the user's");
    test::PutFile(source + "/Download_Video/Download.ini", "[1]\nUrl=http://127.0.0.1/private?id=42\n");
    const auto before = test::TreeOf(home);

    const test::ProgramResult installed = Install();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;

    EXPECT_EQ(test::TreeOf(prefix), InstalledTree());
    const std::string list = test::ReadFile(prefix + "/" + kUninstallListName);
    for (const char* made : {"Download", "converted", "VideoTemp", "MergeVideo", "Subtitle"})
        EXPECT_EQ(list.find(made), std::string::npos) << made << " in\n" << list;

    Uninstall();
    EXPECT_EQ(test::TreeOf(home), before);
}

TEST_F(InstallManifestTest, AManifestNamingAMissingFileOrAPathOutsideIsRefusedUntouched)
{
    test::PutFile(root.file("secret.txt"), "not the installer's");
    const std::vector<std::string> badNames = {
        "../secret.txt", "skins/../../secret.txt", root.file("secret.txt"),
        "./format.dat", "skins//qss/check.png", "Complete.wav", "skins/gone/",
        "skins/<DIR>check.png", "<SDIR>skins/",
    };
    test::PutFile(source + "/skins/<DIR>check.png", "a name the list cannot hold");
    fs::create_directories(source + "/<SDIR>skins");
    for (const std::string& bad : badNames) {
        SCOPED_TRACE(bad);
        manifest.insert(bad);
        const test::ProgramResult refused = Install();
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_NE(refused.err.find("the manifest names"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(prefix));
        EXPECT_FALSE(fs::exists(DesktopEntryPath()));
        manifest.erase(bad);
    }
    // The programs the desktop entry starts are part of every installation.
    manifest.erase("dismantor");
    const test::ProgramResult withoutDismantor = Install();
    EXPECT_NE(withoutDismantor.exitCode, 0);
    EXPECT_NE(withoutDismantor.err.find("does not name dismantor"), std::string::npos) << withoutDismantor.err;
    EXPECT_FALSE(fs::exists(prefix));
    fs::remove(source + "/.manifest");
    const test::ProgramResult noManifest = RunInstaller();
    EXPECT_NE(noManifest.exitCode, 0);
    EXPECT_NE(noManifest.err.find(".manifest"), std::string::npos) << noManifest.err;
    EXPECT_FALSE(fs::exists(prefix));
}

// The build's program folder: its manifest names the programs and the data
// they read, nothing a run leaves there, and only what is there.
TEST_F(InstallManifestTest, TheBuildsProgramFolderInstallsWhatItsManifestNames)
{
    const std::string built = ORVANTA_PROGRAM_DIR;
    const std::vector<std::string> names = ManifestOf(built);
    const std::set<std::string> named(names.begin(), names.end());
    for (const char* shipped : {"orvanta", "orvanta-cli", "dismantor", "format.dat", "data/oldfilm.dat",
                                "App_date.dat", "Load.gif", "Complete.wav", "skins/mark_256.png",
                                "OutputVideo/", "Format/", "skins/"})
        EXPECT_EQ(named.count(shipped), 1u) << shipped;
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::exists(built + "/" + name)) << name;
        for (const char* made : {"Se001.ini", "User.ini", "Download", "MergeVideo", "VideoTemp", ".manifest"})
            EXPECT_EQ(name.find(made), std::string::npos) << name;
    }

    source = built;
    manifest = named;
    const auto before = test::TreeOf(home);
    const test::ProgramResult installed = RunInstaller();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(test::TreeOf(prefix), InstalledTree());
    EXPECT_EQ(test::ReadFile(prefix + "/format.dat"), test::ReadFile(built + "/format.dat"));

    Uninstall();
    EXPECT_EQ(test::TreeOf(home), before);
}

}  // namespace
}  // namespace orvanta
