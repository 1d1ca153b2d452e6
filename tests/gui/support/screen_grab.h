#pragma once
// Reads the whole screen of an X display straight from the server, so the
// window tests can poll what is shown without starting a program per look.

#include <string>

namespace orvanta::gui {

struct Screenshot;

// The root window of display (":N") as rgb rows; an empty picture when the
// display cannot be reached or its pixels are not 24-bit colour in 32-bit
// units (what Xvfb's 24-bit screens use).
Screenshot GrabRootWindow(const std::string& display);

}  // namespace orvanta::gui
