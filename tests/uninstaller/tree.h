#pragma once
// Small file-tree helpers for the uninstaller's tests: write a file with
// its folders and list a tree.

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/media_tools.h"

namespace orvanta::test {

// WriteFile that makes the file's folders first.
inline void PutFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, content);
}

// Every file and folder below root, relative, folders ending with "/".
inline std::set<std::string> TreeOf(const std::string& root)
{
    std::set<std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relative = std::filesystem::relative(it->path(), root).string();
        entries.insert(it->is_directory() && !it->is_symlink() ? relative + "/" : relative);
    }
    return entries;
}

}  // namespace orvanta::test
