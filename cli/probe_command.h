#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli probe [--json] FILE...: adds the files as the window would,
// with the default profile, and prints each one's information text and
// task facts. Exit status 1 when a file could not be added.
int RunProbeCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
