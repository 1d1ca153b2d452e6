#include "conversion/output_path.h"

#include "platform/program_folder.h"

namespace orvanta {

std::string FreeOutputPath(const std::string& folder, const std::string& base, const std::string& ext,
                           const std::set<std::string>* claimed)
{
    std::string path = folder + base + ext;
    // Any directory entry counts, a dangling symbolic link included:
    // writing through it would create or replace a file elsewhere.
    const auto taken = [claimed](const std::string& p) { return PathExists(p) || (claimed && claimed->count(p) > 0); };
    for (int n = 1; taken(path); ++n)
        path = folder + base + "_(new_" + std::to_string(n) + ")" + ext;
    return path;
}

}  // namespace orvanta
