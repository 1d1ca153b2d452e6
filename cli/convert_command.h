#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli convert [options] FILE...: adds the files as the window does,
// applies the profile and converts the batch with progress on stderr and
// each finished output path on stdout. 0 only when every file converted.
int RunConvertCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
