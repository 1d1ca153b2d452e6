#pragma once
// Output file naming: never a name that already exists.

#include <set>
#include <string>

namespace orvanta {

// folder + base + ext when nothing of that name exists, else the first of
// folder + base + "_(new_" + n + ")" + ext, n = 1, 2, ..., that is free.
// folder is empty or ends in "/". A path in claimed (taken by another task
// of the same batch) counts as existing.
std::string FreeOutputPath(const std::string& folder, const std::string& base, const std::string& ext,
                           const std::set<std::string>* claimed = nullptr);

}  // namespace orvanta
