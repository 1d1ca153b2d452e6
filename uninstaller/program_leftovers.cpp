/*
 * Deletes the program's own files by name, then tries each folder, which goes only when empty.
 * KeepsUsersVideos merely tests whether a folder opens, so ask it after RemoveProgramLeftovers has
 * taken the empty ones.
 */
#include "uninstaller/program_leftovers.h"

#include <dirent.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "uninstaller/beneath_dir.h"
#include "uninstaller/uninstall_removal.h"

namespace orvanta {

namespace {

// The task list the window keeps while it runs stays behind after a crash.
constexpr const char* kOwnFiles[] = {"VideoTemp.dat", "TaskList.ini", "Download_Video/Download.ini"};
constexpr const char* kWorkingFolders[] = {"MergeVideo", "Subtitle"};
constexpr const char* kUsersFolders[] = {"OutputVideo", "Download_Video"};

// The names in the folder at relative; none when it cannot be opened.
std::vector<std::string> NamesIn(const BeneathDir& install, const std::string& relative)
{
    std::vector<std::string> names;
    UniqueFd folder = install.OpenFolder(relative);
    // fdopendir takes the descriptor over only on success; otherwise folder still closes it.
    DIR* listing = folder ? fdopendir(folder.get()) : nullptr;
    if (listing == nullptr)
        return names;
    folder.release();  // closedir closes it
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(listing);
    return names;
}

}  // namespace

void RemoveProgramLeftovers(const BeneathDir& install)
{
    // Download.ini must go before the last loop, or it would keep Download_Video from being empty.
    for (const char* file : kOwnFiles)
        DeleteFileBelow(install, file);
    for (const char* folder : kWorkingFolders) {
        // One level deep: a subfolder is not deleted and keeps its working folder in place.
        for (const std::string& name : NamesIn(install, folder))
            DeleteFileBelow(install, std::string(folder) + "/" + name);
        RemoveFolderBelow(install, folder);
    }
    // Nothing inside is listed: one remaining file makes the removal fail, so videos stay.
    for (const char* folder : kUsersFolders)
        RemoveFolderBelow(install, folder);
}

bool KeepsUsersVideos(const BeneathDir& install)
{
    for (const char* folder : kUsersFolders) {
        if (install.OpenFolder(folder))
            return true;
    }
    return false;
}

}  // namespace orvanta
