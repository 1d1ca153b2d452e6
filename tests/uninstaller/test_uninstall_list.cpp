// Uninstall.txt: the header, the line breaks and the markers.

#include <gtest/gtest.h>

#include "tests/support/media_tools.h"
#include "tests/uninstaller/tree.h"
#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_run.h"

namespace orvanta {
namespace {

// Checks the text side of the uninstaller: splitting a list into lines, accepting it by its
// header, turning a line into a kind and a path, and deciding from a program name whether to ask
// first. The loading tests write small files to a temp folder, the others work on strings alone.
// Nothing is removed here.
TEST(UninstallList, LinesEndWithCrLfOrBoth)
{
    EXPECT_EQ(SplitListLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A blank line in the middle is kept, but the break at the end of the text does not start
    // another line.
    EXPECT_EQ(SplitListLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    // A line feed followed by CR LF is two breaks, so one empty line lies between them.
    EXPECT_EQ(SplitListLines("a\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitListLines("").empty());
}

TEST(UninstallList, OnlyTheExactHeaderMakesAList)
{
    test::TempDir dir;
    struct Case {
        const char* content;
        bool loads;
    };
    // The first line must match to the letter, so other case, a trailing space or a blank line
    // before it all fail. A header without a line break or entries is still a list.
    const Case cases[] = {
        {"Orvanta Uninstall\r\n/opt/orvanta/orvanta\r\n", true},
        {"Orvanta Uninstall", true},
        {"orvanta uninstall\n/opt/orvanta/orvanta\n", false},
        {"ORVANTA UNINSTALL\n", false},
        {"Orvanta Uninstall \n", false},
        {"\nOrvanta Uninstall\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        test::PutFile(dir.file("Uninstall.txt"), c.content);
        std::vector<std::string> lines;
        EXPECT_EQ(LoadUninstallList(dir.file("Uninstall.txt"), lines), c.loads) << c.content;
    }
    std::vector<std::string> lines;
    EXPECT_FALSE(LoadUninstallList(dir.file("missing.txt"), lines));
}

TEST(UninstallList, MarkersAreRecognisedAnywhereAndCutFromTheStart)
{
    struct Case {
        const char* line;
        UninstallEntry::Kind kind;
        const char* path;
    };
    // The marker's length is cut from the start wherever the marker stands. In "/opt/<DIR>x" the
    // five characters of "<DIR>" are counted off the front, which takes "/opt/" and leaves
    // "<DIR>x". A marker alone gives an empty path.
    const Case cases[] = {
        {"/opt/orvanta/format.dat", UninstallEntry::File, "/opt/orvanta/format.dat"},
        {"<SDIR>/opt/orvanta", UninstallEntry::FolderAndParents, "/opt/orvanta"},
        {"<DIR>/opt/orvanta/skins", UninstallEntry::Folder, "/opt/orvanta/skins"},
        {"/opt/<DIR>x", UninstallEntry::Folder, "<DIR>x"},
        {"<SDIR>", UninstallEntry::FolderAndParents, ""},
    };
    for (const auto& c : cases) {
        const UninstallEntry entry = ReadUninstallEntry(c.line);
        EXPECT_EQ(entry.kind, c.kind) << c.line;
        EXPECT_EQ(entry.path, c.path) << c.line;
    }
}

TEST(UninstallList, OnlyDismantorsOwnNameAsksFirst)
{
    EXPECT_TRUE(AsksConfirmation("dismantor"));
    EXPECT_FALSE(AsksConfirmation("Dismantor"));
    EXPECT_FALSE(AsksConfirmation("remove-orvanta"));
}

}  // namespace
}  // namespace orvanta
