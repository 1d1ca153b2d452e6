#pragma once
// The usage texts of orvanta-cli and its commands, and the --help check.

#include <string>
#include <vector>

namespace orvanta::cli {

// The usage of one command ("profiles", "probe", "convert"), or of them all
// for any other name.
std::string UsageText(const std::string& command);

// True when --help or -h comes before any "--" in args.
bool WantsHelp(const std::vector<std::string>& args);

}  // namespace orvanta::cli
