#pragma once
// Whether the hidden browser may start in this process. Its engine
// (Chromium, in Qt WebEngine) refuses to run as root with its sandbox on,
// and it does not fail: it ends the whole process at once, the user's task
// list with it. So the program asks first, before the engine starts, and
// shows the reason instead.

#include <string>

namespace orvanta {

// Empty when the browser may start; otherwise why it may not. Refused:
// effective user root, QTWEBENGINE_DISABLE_SANDBOX unset, and no
// "--no-sandbox" among QTWEBENGINE_CHROMIUM_FLAGS.
std::string BrowserSandboxRefusal();
// The same from the facts given (an unset variable is nullptr).
std::string BrowserSandboxRefusal(unsigned effectiveUser, const char* disableSandbox, const char* chromiumFlags);

}  // namespace orvanta
