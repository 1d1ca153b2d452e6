#pragma once
// Output file naming: never a name that already exists.

#include <string>

namespace orvanta {

// folder with a "/" at its end; an empty folder text stays empty.
std::string WithTrailingSlash(std::string folder);

// folder + base + ext when nothing of that name exists, else the first of
// folder + base + "_(new_" + n + ")" + ext, n = 1, 2, ..., that is free.
// folder ends in "/" (or is empty).
std::string FreeOutputPath(const std::string& folder, const std::string& base, const std::string& ext);

}  // namespace orvanta
