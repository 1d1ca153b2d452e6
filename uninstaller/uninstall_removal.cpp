#include "uninstaller/uninstall_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace orvanta {

namespace {

bool LexicallyBelow(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The folder of path with its links resolved; the file itself is not
// followed, so a link inside the installation counts as inside.
fs::path RealParent(const fs::path& path)
{
    std::error_code ec;
    const fs::path parent = fs::canonical(path.parent_path(), ec);
    return ec ? fs::path() : parent / path.filename();
}

}  // namespace

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    const fs::path file = fs::path(path).lexically_normal();
    const fs::path root = fs::path(folder).lexically_normal();
    if (!file.is_absolute() || !root.is_absolute() || !LexicallyBelow(file, root))
        return false;
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec)
        return false;
    const fs::path realFile = RealParent(file);
    return !realFile.empty() && LexicallyBelow(realFile, realRoot);
}

void EmptyAndDeleteFile(const std::string& path, const std::string& installFolder)
{
    if (!IsInsideFolder(path, installFolder))
        return;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISREG(info.st_mode)) {
        // O_NOFOLLOW and O_NONBLOCK: a link swapped in meanwhile or a pipe
        // never makes this truncate something else or wait.
        const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
    } else if (!S_ISLNK(info.st_mode)) {
        return;
    }
    unlink(path.c_str());
}

void RemoveEmptyFolders(const std::string& folder)
{
    std::string path = folder;
    while (true) {
        rmdir(path.c_str());
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return;
        path.resize(slash);
    }
}

void RemoveEmptyFolder(const std::string& folder)
{
    rmdir(folder.c_str());
}

}  // namespace orvanta
