#include "conversion/output_path.h"

#include <filesystem>
#include <system_error>

namespace orvanta {

namespace {

// Any directory entry counts, a dangling symbolic link included: writing
// through it would create or replace a file elsewhere.
bool NameTaken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string FreeOutputPath(const std::string& folder, const std::string& base, const std::string& ext)
{
    std::string path = folder + base + ext;
    for (int n = 1; NameTaken(path); ++n)
        path = folder + base + "_(new_" + std::to_string(n) + ")" + ext;
    return path;
}

}  // namespace orvanta
