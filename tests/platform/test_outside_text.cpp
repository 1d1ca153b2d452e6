// Text from outside the program, cleaned before it is printed or shown.

#include <gtest/gtest.h>

#include "platform/outside_text.h"

namespace orvanta {
namespace {

TEST(OutsideText, ControlCharactersGoLineFeedsAndTabsStay)
{
    struct Case {
        const char* name;
        std::string text;
        std::string printable;
    };
    const Case cases[] = {
        {"plain", "Version 6.5 is out.\n", "Version 6.5 is out.\n"},
        {"tab and line feed", "a\tb\nc", "a\tb\nc"},
        {"window title", "\x1b]0;owned\x07Hello", "]0;ownedHello"},
        {"clear screen", "\x1b[2J\x1b[HHi", "[2J[HHi"},
        {"carriage return and backspace", "Safe\rEvil\b!", "SafeEvil!"},
        {"nul and delete", std::string("a\0b\x7f" "c", 5), "abc"},
        // U+009B, the one-character CSI of 8-bit terminals, written in UTF-8.
        {"C1 control", "x\xc2\x9b" "31mred", "x31mred"},
        {"UTF-8 letters", "Ça 日本 ✓", "Ça 日本 ✓"},
        {"a lone byte of another code page", "caf\xe9!", "caf\xef\xbf\xbd!"},
        {"a raw C1 byte", "\x9b" "2J", "\xef\xbf\xbd" "2J"},
        {"cut character", "ab\xe6\x97", "ab\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableOutsideText(c.text), c.printable) << c.name;
}

}  // namespace
}  // namespace orvanta
