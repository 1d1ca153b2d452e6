// The desktop entry scripts/install.sh writes: valid by desktop-file-validate
// also for an installation folder whose name needs quoting, matched to the
// program's windows, found by its keywords, and offered by "Open With" for
// every type of the shared MIME database that the open dialog's patterns and
// the catalog's containers name.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "mainwindow/open_dialog_filters.h"
#include "platform/desktop_entry.h"
#include "tests/uninstaller/install_fixture.h"

namespace orvanta {
namespace {

using InstallDesktopEntryTest = test::InstallFixture;

// The value of key in the entry's main group; empty when missing.
std::string MainGroupValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    bool main = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('['))
            main = line == "[Desktop Entry]";
        else if (main && line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    return {};
}

std::set<std::string> SplitList(const std::string& value)
{
    std::set<std::string> items;
    std::istringstream parts(value);
    for (std::string item; std::getline(parts, item, ';');)
        if (!item.empty())
            items.insert(item);
    return items;
}

// The extensions ("mp4") of the open dialog's patterns and of the catalog's
// profiles, lower case.
std::set<std::string> ReadableExtensions()
{
    std::set<std::string> extensions;
    auto add = [&](std::string extension) {
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        extensions.insert(extension);
    };
    for (const FileFilter& filter : OpenDialogFilters())
        for (const std::string& pattern : SplitList(filter.patterns))
            if (pattern.starts_with("*."))
                add(pattern.substr(2));
    const std::string catalog = test::ReadFile(ORVANTA_PROGRAM_DIR "/format.dat");
    const std::string attribute = "ext=\".";
    for (size_t at = catalog.find(attribute); at != std::string::npos; at = catalog.find(attribute, at + 1)) {
        const size_t begin = at + attribute.size();
        add(catalog.substr(begin, catalog.find('"', begin) - begin));
    }
    return extensions;
}

// Every type the shared MIME database gives a name "*.EXT" for an extension.
std::set<std::string> DatabaseTypes(const std::set<std::string>& extensions)
{
    std::set<std::string> types;
    std::ifstream globs("/usr/share/mime/globs2");
    for (std::string line; std::getline(globs, line);) {
        if (line.starts_with('#'))
            continue;
        std::istringstream fields(line);
        std::string weight, type, glob;
        std::getline(fields, weight, ':');
        std::getline(fields, type, ':');
        std::getline(fields, glob, ':');
        for (char& c : glob)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (glob.starts_with("*.") && extensions.count(glob.substr(2)) != 0)
            types.insert(type);
    }
    return types;
}

TEST_F(InstallDesktopEntryTest, TheEntryIsValidAndOffersTheProgramForEveryTypeItReads)
{
    // Blanks, a backslash, "%", "$" and a quote: each needs its escape.
    prefix = home + "/apps/Or\\vanta 100% \"$HOME\"";
    const test::ProgramResult installed = Install();
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    const std::string entry = test::ReadFile(DesktopEntryPath());

    const test::ProgramResult validated = test::RunProgram({"desktop-file-validate", DesktopEntryPath()});
    EXPECT_EQ(validated.exitCode, 0) << validated.output;
    EXPECT_EQ(validated.output, "") << entry;

    // String values double each backslash; Exec first quotes by its own rule.
    EXPECT_EQ(MainGroupValue(entry, "Path"), home + "/apps/Or\\\\vanta 100% \"$HOME\"");
    EXPECT_EQ(MainGroupValue(entry, "Exec"),
              "\"" + home + "/apps/Or\\\\\\\\vanta 100%% \\\\\"\\\\$HOME\\\\\"/orvanta\" %F");
    EXPECT_EQ(MainGroupValue(entry, "StartupWMClass"), "Orvanta");
    const std::set<std::string> keywords = SplitList(MainGroupValue(entry, "Keywords"));
    for (const char* word : {"video", "convert", "converter"})
        EXPECT_EQ(keywords.count(word), 1u) << word;

    const std::set<std::string> offered = SplitList(MainGroupValue(entry, "MimeType"));
    const std::set<std::string> extensions = ReadableExtensions();
    ASSERT_GT(extensions.size(), 40u);
    const std::set<std::string> wanted = DatabaseTypes(extensions);
    ASSERT_GT(wanted.size(), 30u) << "no shared MIME database in /usr/share/mime";
    // Types the database gives those names that are no video: MIDI songs,
    // which the program cannot read, and Qt's translation sources (*.ts).
    const std::set<std::string> unread = {"audio/midi", "text/vnd.trolltech.linguist"};
    for (const std::string& type : wanted)
        EXPECT_NE(offered.count(type), unread.count(type)) << type;
    for (const std::string& type : offered)
        EXPECT_TRUE(type.starts_with("video/") || type.starts_with("audio/") || type.starts_with("application/"))
            << type;
}

}  // namespace
}  // namespace orvanta
