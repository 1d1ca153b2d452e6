/*
 * Carries out a removal one list line per call. next_ starts at 1, past the header, and moves on
 * once for each line handled, while every call hands back the wait its caller must let pass before
 * the next one. Nothing here sleeps or loops by itself. The wait in front of a FolderAndParents
 * line is charged to the step before it, or to the first wait when that line heads the list.
 */
#include "uninstaller/uninstall_run.h"

#include "uninstaller/program_leftovers.h"
#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_removal.h"

namespace orvanta {

UninstallRun::UninstallRun(std::vector<std::string> lines, const std::string& installFolder,
                           std::function<void()> removeEntry, BeneathDir::Resolver resolver)
    : lines_(std::move(lines)), install_(installFolder, resolver), removeEntry_(std::move(removeEntry))
{
}

int UninstallRun::waitBefore(size_t line) const
{
    if (line >= lines_.size())
        return 0;
    return ReadUninstallEntry(lines_[line]).kind == UninstallEntry::FolderAndParents ? kFolderWaitMs : 0;
}

int UninstallRun::FirstWaitMs() const
{
    return kStartWaitMs + waitBefore(1);
}

UninstallRun::Step UninstallRun::RemoveNext()
{
    // Stands before the Done() test, so that a list with nothing but its header still loses its
    // entry and leftovers.
    if (!entryRemoved_) {
        entryRemoved_ = true;
        if (removeEntry_)
            removeEntry_();
        RemoveProgramLeftovers(install_);
    }
    Step step;
    if (Done())
        return step;
    const UninstallEntry entry = ReadUninstallEntry(lines_[next_]);
    step.position = static_cast<int>(next_);
    switch (entry.kind) {
    case UninstallEntry::FolderAndParents:
        RemoveEmptyFolders(install_, entry.path);
        break;
    case UninstallEntry::Folder:
        RemoveEmptyFolder(install_, entry.path);
        break;
    case UninstallEntry::File:
        step.shownPath = entry.path;
        EmptyAndDeleteFile(install_, entry.path);
        step.waitAfterMs = kFileWaitMs;
        break;
    }
    ++next_;
    // next_ already names the following line here: a file followed by a FolderAndParents line
    // gives 10 + 1000 = 1010 ms.
    step.waitAfterMs += waitBefore(next_);
    return step;
}

std::string UninstallRun::RemovedMessage() const
{
    std::string message = kRemovedText;
    if (KeepsUsersVideos(install_))
        message += std::string("\n") + kKeptVideosText + install_.Folder() + "/";
    return message;
}

bool AsksConfirmation(const std::string& executableName)
{
    return executableName == "dismantor";
}

}  // namespace orvanta
