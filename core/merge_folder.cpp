/*
 * Names the merge folder and empties it, one directory level deep.
 */
#include "core/merge_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace orvanta {

namespace {
bool Deletable(const fs::directory_entry& entry)
{
    std::error_code ec;
    // Looks at the link itself, not at its target, so a dangling link is still deletable.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec)
        return false;
    if (fs::is_symlink(status))
        return true;
    if (!fs::is_regular_file(status))
        return false;
    // Read-only: the owner may not write it.
    return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}
}  // namespace

std::string MergeFolder(const std::string& programFolder)
{
    return programFolder + "MergeVideo/";
}

int EmptyMergeFolder(const std::string& folder)
{
    int deleted = 0;
    std::error_code ec;
    // With ec passed, a folder that cannot be opened gives an empty walk and a count of 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code removeError;
        if (Deletable(entry) && fs::remove(entry.path(), removeError))
            ++deleted;
    }
    return deleted;
}

}  // namespace orvanta
