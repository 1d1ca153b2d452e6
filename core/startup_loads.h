#pragma once
// The main window's start-up loads in their order, each with the code its
// failure notice names: engine libraries "001", player libraries "002",
// SDL "002-1", profile catalog "003". The first load that fails ends the
// start-up; the ones after it are not tried.

#include <functional>
#include <string>

namespace orvanta {

struct StartupLoads {
    std::function<bool()> engineLibraries;
    std::function<bool()> playerLibraries;
    std::function<bool()> sdl;
    std::function<bool()> catalog;
};

// The code of the first load that failed, or empty when all succeeded.
// A load left unset counts as succeeded.
std::string RunStartupLoads(const StartupLoads& loads);

// "Initialization failed, please reinstall! Code=" + code.
std::string InitializationFailedText(const std::string& code);

}  // namespace orvanta
