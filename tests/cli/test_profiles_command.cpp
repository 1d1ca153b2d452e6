/*
 * Checks the profiles command in its text and JSON forms, each test in a program folder of its
 * own. The text listing is counted against the JSON objects, a user profile has to come after the
 * shipped ones, and an unusable catalog has to end the program with status 3 and nothing on
 * stdout.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/cli/cli_home.h"

namespace orvanta {
namespace {

using test::CliHome;

// Counts line breaks, so a last line without one would not be included.
int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(ProfilesCommand, ListsTheShippedCatalog)
{
    CliHome home;
    const auto text = home.Run({"profiles"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto json = home.Run({"profiles", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;

    // One line per profile after the heading, one object per profile.
    const int profiles = CountLines(text.out) - 1;
    // A lower bound leaves room for profiles to be added to the catalog; the exact check is that
    // both formats agree.
    EXPECT_GE(profiles, 60);
    int objects = 0;
    for (size_t at = json.out.find("\"index\":"); at != std::string::npos; at = json.out.find("\"index\":", at + 1))
        ++objects;
    EXPECT_EQ(objects, profiles);
    EXPECT_EQ(json.out.front(), '[');
    for (const char* key : {"\"page\":\"Video\"", "\"page\":\"Others\"", "\"Ext\":", "\"VideoBitrate\":",
                            "\"FrameRate\":", "\"AudioEncoder\":", "\"SizeChoices\":"})
        EXPECT_NE(json.out.find(key), std::string::npos) << key;
    EXPECT_NE(text.out.find("\tVideo\t"), std::string::npos);
}

TEST(ProfilesCommand, UserProfilesFollowTheShippedOnes)
{
    CliHome home;
    test::WriteFile(home.Folder() + "User.ini", "[Save_1]\r\nIndex=0\r\nName=My phone\r\ncategoryid=0\r\n");
    const auto text = home.Run({"profiles"});
    ASSERT_EQ(text.exitCode, 0);
    std::istringstream lines(text.out);
    std::string line, last;
    // When the loop ends, last holds the final line of the listing, which is where the user
    // profile must be.
    while (std::getline(lines, line))
        last = line;
    EXPECT_NE(last.find("\tCustom\tMy phone\t"), std::string::npos) << last;
}

TEST(ProfilesCommand, ABrokenCatalogEndsWithCode003)
{
    CliHome home;
    // Two kinds of damage: an empty file, and a Profile tag cut off before its closing bracket.
    for (const std::string broken : {"", "<?xml?>\n<Profile id=\"1\" ext=\".mp4\"\n"}) {
        test::WriteFile(home.Folder() + "format.dat", broken);
        const auto r = home.Run({"profiles"});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.err, "Initialization failed, please reinstall! Code=003\n");
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace orvanta
