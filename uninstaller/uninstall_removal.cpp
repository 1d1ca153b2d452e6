#include "uninstaller/uninstall_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "uninstaller/beneath_dir.h"

namespace orvanta {

namespace {

// Empties the file folder/name when that name is its only link; true when
// it was emptied. Checked on the opened file itself, so a file replaced
// after the first look is judged by what is really open. O_NONBLOCK: a pipe
// swapped in never makes this wait.
bool EmptySoleLink(int folder, const std::string& name)
{
    const UniqueFd file(openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    return file && fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
           ftruncate(file.get(), 0) == 0;
}

// The installation folder's parent, which lies outside it: the last level
// the "<SDIR>" walk may remove. rmdir removes an empty folder only and never
// follows a link at its last name.
void RemoveParentFolder(const BeneathDir& install)
{
    const std::string& folder = install.Folder();
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0)
        rmdir(folder.substr(0, slash).c_str());
}

}  // namespace

void DeleteFileBelow(const BeneathDir& install, const std::string& relative)
{
    if (relative.empty())
        return;
    const BeneathDir::Entry entry = install.Locate(relative);
    struct stat info {};
    if (!entry.parent || fstatat(entry.parent.get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISREG(info.st_mode))
        EmptySoleLink(entry.parent.get(), entry.name);  // deleted whether emptied or not
    else if (!S_ISLNK(info.st_mode))
        return;
    unlinkat(entry.parent.get(), entry.name.c_str(), 0);
}

void RemoveFolderBelow(const BeneathDir& install, const std::string& relative)
{
    const BeneathDir::Entry entry = install.Locate(relative);
    if (entry.parent)
        unlinkat(entry.parent.get(), entry.name.c_str(), AT_REMOVEDIR);
}

void EmptyAndDeleteFile(const BeneathDir& install, const std::string& path)
{
    if (const auto relative = install.Below(path))
        DeleteFileBelow(install, *relative);
}

void RemoveEmptyFolders(const BeneathDir& install, const std::string& folder)
{
    const auto relative = install.Below(folder);
    if (!relative)
        return;
    std::string level = *relative;
    while (!level.empty()) {
        RemoveFolderBelow(install, level);
        const size_t slash = level.rfind('/');
        level.resize(slash == std::string::npos ? 0 : slash);
    }
    RemoveFolderBelow(install, "");
    RemoveParentFolder(install);
}

void RemoveEmptyFolder(const BeneathDir& install, const std::string& folder)
{
    if (const auto relative = install.Below(folder))
        RemoveFolderBelow(install, *relative);
}

}  // namespace orvanta
