#pragma once
// The fixture of the installation tests: a temp HOME and XDG_DATA_HOME, a
// small program folder in the build's layout with the manifest the build
// writes, and scripts/install.sh run on it into a prefix below HOME.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop_entry.h"
#include "tests/support/media_tools.h"
#include "tests/uninstaller/tree.h"
#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_run.h"

namespace orvanta::test {

class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = root.file("home");
        data = home + "/data";
        source = root.file("built");
        outside = root.file("outside");
        // What the user had before.
        PutFile(home + "/notes.txt", "mine");
        PutFile(data + "/applications/other.desktop", "[Desktop Entry]\n");
        // A small program folder as the build makes it.
        Ship("orvanta", "#!/bin/sh\n");
        Ship("dismantor", "#!/bin/sh\n");
        std::filesystem::permissions(source + "/orvanta", std::filesystem::perms::owner_all);
        std::filesystem::permissions(source + "/dismantor", std::filesystem::perms::owner_all);
        Ship("format.dat", "catalog 1");
        Ship("User.ini", "[Shipped]\n");
        Ship("skins/mark_256.png", "icon");
        Ship("skins/qss/check.png", "check");
        ShipFolder("OutputVideo");
        prefix = home + "/apps/Orvanta Video";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        setenv("HOME", previousHome.c_str(), 1);
    }

    // A file of the program folder that the build made, named in its manifest.
    void Ship(const std::string& name, const std::string& content)
    {
        PutFile(source + "/" + name, content);
        manifest.insert(name);
    }
    void ShipFolder(const std::string& name)
    {
        std::filesystem::create_directories(source + "/" + name);
        manifest.insert(name + "/");
    }
    // Takes a file out of what the build makes.
    void Unship(const std::string& name)
    {
        std::filesystem::remove(source + "/" + name);
        manifest.erase(name);
    }

    // Writes the manifest and runs the installation.
    ProgramResult Install() const
    {
        std::string text;
        for (const std::string& name : manifest) text += name + "\n";
        WriteFile(source + "/.manifest", text);
        return RunInstaller();
    }
    // Runs the installation on the source's manifest as it stands.
    ProgramResult RunInstaller() const
    {
        return RunProgram({ORVANTA_SOURCE_DIR "/scripts/install.sh", source, prefix},
                          {"HOME=" + home, "XDG_DATA_HOME=" + data});
    }

    // What the prefix holds after installing the manifest, as TreeOf gives it.
    std::set<std::string> InstalledTree() const
    {
        std::set<std::string> tree = {kUninstallListName};
        for (const std::string& name : manifest) {
            tree.insert(name);
            for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
                tree.insert(name.substr(0, slash + 1));
        }
        return tree;
    }

    std::vector<std::string> ListLines() const
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(LoadUninstallList(prefix + "/" + kUninstallListName, lines));
        return lines;
    }
    bool Lists(const std::string& line) const
    {
        for (const std::string& listed : ListLines())
            if (listed == line) return true;
        return false;
    }

    // Removes what the list names and the desktop entry, as dismantor does.
    void Uninstall() const
    {
        UninstallRun run(ListLines(), prefix + "/", RemoveDesktopEntry);
        do
            run.RemoveNext();
        while (!run.Done());
    }

    std::string previousHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    TempDir root;
    std::string home, data, source, outside, prefix;
    std::set<std::string> manifest;
};

}  // namespace orvanta::test
