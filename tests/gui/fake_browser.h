#pragma once
// Stands in for the web browser of the programs under test: an xdg-open
// first in PATH (Qt opens web pages through it on a desktop-less X
// session) that only writes the address it was given into a log. Set up
// before the session starts the program, which inherits PATH.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/media_tools.h"

namespace orvanta::gui {

class FakeBrowser {
public:
    FakeBrowser()
    {
        const std::string script = folder_.file("xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        previousPath_ = path != nullptr ? path : "/usr/bin:/bin";
        setenv("PATH", (folder_.path() + ":" + previousPath_).c_str(), 1);
        unsetenv("BROWSER");
    }
    ~FakeBrowser() { setenv("PATH", previousPath_.c_str(), 1); }

    std::string Log() const { return folder_.file("opened.log"); }
    // The addresses opened so far, in order.
    std::vector<std::string> Opened() const
    {
        std::ifstream in(Log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    test::TempDir folder_;
    std::string previousPath_;
};

}  // namespace orvanta::gui
