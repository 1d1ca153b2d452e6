#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli profiles [--json]: prints the loaded catalog.
int RunProfilesCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
