#pragma once
// Output file naming: never a name that already exists.

#include <string>

namespace orvanta {

// folder + base + ext when nothing of that name exists, else the first of
// folder + base + "_(new_" + n + ")" + ext, n = 1, 2, ..., that is free.
// folder is empty or ends in "/".
std::string FreeOutputPath(const std::string& folder, const std::string& base, const std::string& ext);

}  // namespace orvanta
