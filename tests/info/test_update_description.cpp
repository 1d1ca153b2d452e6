// Reading up.txt: the version compare, the message and link rules.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "info/update_description.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Feeds description texts straight to EvaluateUpdateDescription, without a server, and compares
// verdict, message and link with a table. The first line is read as a number and compared with the
// own version, 6.4; only a newer one yields a message and a link. VersionNumber, which does that
// reading, is then tested alone, and the last test repeats one evaluation in a child process whose
// locale writes decimals with a comma.
struct DescriptionCase {
    const char* name;
    const char* description;
    UpdateVerdict verdict;
    const char* message;
    const char* link;
};

// Compared as numbers, 6.40 equals 6.4 and is no update. A first line that cannot be read counts
// as 0, which is below 6.4, so it gives NoUpdate too. A higher number without <download>, such as
// 7.0 alone, gives NotAnnounced.
const DescriptionCase kCases[] = {
    {"newer with a link", "6.5\nVersion 6.5 is out.<link>https://example.test/get\n<download>ignored",
     UpdateVerdict::NewVersion, "Version 6.5 is out.\n", "https://example.test/get"},
    {"newer without a link", "6.5\nFaster merging.\n<download>", UpdateVerdict::NewVersion, "Faster merging.\n", ""},
    {"the same version", "6.4\nNothing new.\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"the same version with a trailing zero", "6.40\nNothing new.\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"an older version", "6.3\nOld.\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"a carriage return before the line feed", "6.5\r\nNew.\r\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"a first line that is not a number", "latest\nNew.\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"a decimal comma", "6,5\nNew.\n<download>", UpdateVerdict::NoUpdate, "", ""},
    {"newer without <download>", "6.5\nNew.\n", UpdateVerdict::NotAnnounced, "", ""},
    {"only a version line", "7.0", UpdateVerdict::NotAnnounced, "", ""},
    {"a link that is not a web address", "6.5\nGet it<link>/usr/bin/something\n<download>",
     UpdateVerdict::NewVersion, "Get it\n", "/usr/bin/something"},
    {"a marker with nothing after it", "6.5\nText<link><download>", UpdateVerdict::NewVersion, "Text", ""},
    {"an empty description", "", UpdateVerdict::NoUpdate, "", ""},
};

TEST(UpdateDescription, VerdictMessageAndLink)
{
    for (const auto& c : kCases) {
        const UpdateEvaluation evaluation = EvaluateUpdateDescription(c.description, "6.4");
        EXPECT_EQ(evaluation.verdict, c.verdict) << c.name;
        EXPECT_EQ(evaluation.notice.message, c.message) << c.name;
        EXPECT_EQ(evaluation.notice.link, c.link) << c.name;
    }
}

TEST(UpdateDescription, VersionNumbers)
{
    EXPECT_DOUBLE_EQ(VersionNumber("6.4"), 6.4);
    EXPECT_DOUBLE_EQ(VersionNumber("6.40"), 6.4);
    EXPECT_DOUBLE_EQ(VersionNumber("10"), 10);
    // The whole text has to be a plain number: a trailing carriage return, a leading space or a
    // second point gives 0. The word "inf" is refused as well, since infinity would be newer than
    // any version.
    EXPECT_EQ(VersionNumber("6.5\r"), 0);
    EXPECT_EQ(VersionNumber(" 6.5"), 0);
    EXPECT_EQ(VersionNumber("6.5.1"), 0);
    EXPECT_EQ(VersionNumber("inf"), 0);
    EXPECT_EQ(VersionNumber(""), 0);
}

// The C library's number reading follows LC_NUMERIC; under a locale with
// a decimal comma "6.5" would read as 6 and no update would ever show. The
// locale is made from glibc's sources and set in a child process, as
// glibc keeps (and the leak checker reports) what a LOCPATH lookup
// allocates.
TEST(UpdateDescription, DecimalCommaLocaleStillSeesTheUpdate)
{
    test::TempDir locales;
    // The locale is written into the temporary folder under the very name that setlocale looks up
    // there through LOCPATH.
    const test::ProgramResult made =
        test::RunProgram({"/usr/bin/localedef", "-i", "de_DE", "-f", "UTF-8", locales.file("de_DE.UTF-8")});
    if (made.exitCode != 0)
        GTEST_SKIP() << "localedef could not make a German locale: " << made.output;
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t child = fork();
    if (child == 0) {
        setenv("LOCPATH", locales.path().c_str(), 1);
        // The child reports by text: this one if the locale could not be set, otherwise the
        // decimal sign followed by the verdict.
        std::string seen = "no locale";
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            // Sending the sign along proves that the comma was in force; without it a pass could
            // come from the plain C locale.
            seen = std::string(1, *std::localeconv()->decimal_point);
            seen += EvaluateUpdateDescription("6.5\nNew.\n<download>", "6.4").verdict == UpdateVerdict::NewVersion
                        ? " new"
                        : " none";
        }
        (void)!write(result[1], seen.data(), seen.size());
        // Leaves at once, so the copied test process runs no destructors or exit handlers and does
        // not go on with further tests.
        _exit(0);
    }
    // While the parent held the writing end open, its read would never see the end of the pipe if
    // the child died without writing.
    close(result[1]);
    char buffer[64] = {};
    const ssize_t n = read(result[0], buffer, sizeof(buffer) - 1);
    close(result[0]);
    waitpid(child, nullptr, 0);
    // A failed or empty read gives an empty string, which fails the comparison instead of using a
    // negative length.
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), ", new");
}

}  // namespace
}  // namespace orvanta
