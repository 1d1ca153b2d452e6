/*
 * Runs the start-up loads one by one until one fails, and turns that failure into a code and a
 * notice text.
 */
#include "core/startup_loads.h"

#include <utility>

namespace orvanta {

std::string RunStartupLoads(const StartupLoads& loads)
{
    const std::pair<const std::function<bool()>*, const char*> checks[] = {
        {&loads.engineLibraries, "001"},
        {&loads.playerLibraries, "002"},
        {&loads.sdl, "002-1"},
        {&loads.catalog, "003"},
    };
    // An unset function is skipped, as calling it would throw.
    for (const auto& [load, code] : checks)
        if (*load && !(*load)())
            return code;
    return {};
}

std::string InitializationFailedText(const std::string& code)
{
    return "Initialization failed, please reinstall! Code=" + code;
}

}  // namespace orvanta
