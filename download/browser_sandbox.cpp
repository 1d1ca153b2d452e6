/*
 * Decides from the user id and two environment variables whether the hidden browser must be
 * refused, and words the reason. The function with arguments holds the rule and reads nothing
 * itself; the one without gathers this process's facts for it.
 */
#include "download/browser_sandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace orvanta {

namespace {

bool HasNoSandboxFlag(const char* flags)
{
    if (flags == nullptr)
        return false;
    std::istringstream words{std::string(flags)};
    // Whole words are compared, so a longer flag that merely begins with --no-sandbox does not
    // count.
    for (std::string word; words >> word;)
        if (word == "--no-sandbox")
            return true;
    return false;
}

}  // namespace

std::string BrowserSandboxRefusal(unsigned effectiveUser, const char* disableSandbox, const char* chromiumFlags)
{
    // Either variable is enough to lift the refusal for root; disableSandbox counts as soon as it
    // is set, whatever its value.
    if (effectiveUser != 0 || disableSandbox != nullptr || HasNoSandboxFlag(chromiumFlags))
        return {};
    return "The web page analysis cannot run as root: its browser refuses to start with its sandbox there. "
           "Run the program as a normal user (or set QTWEBENGINE_DISABLE_SANDBOX=1, which turns that protection "
           "off).";
}

std::string BrowserSandboxRefusal()
{
    return BrowserSandboxRefusal(static_cast<unsigned>(geteuid()), std::getenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                 std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

}  // namespace orvanta
