/*
 * Derives the running executable's folder from its /proc link.
 */
#include "uninstaller/dismantor_folder.h"

#include <filesystem>

namespace orvanta {

std::string DismantorFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute())
        return std::string();
    // Root already ends in "/"; appending would give "//".
    return exe.parent_path() == "/" ? "/" : exe.parent_path().string() + "/";
}

}  // namespace orvanta
