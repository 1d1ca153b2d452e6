/*
 * Carries out the uninstall list one line per call and tells the caller how long to wait before
 * the next call. RemoveNext reads the line at next_, hands its path to the matching removal
 * function and moves on, until Done. The waits are only reported; nothing here sleeps.
 */
#include "uninstaller/uninstall_run.h"

#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_removal.h"

namespace orvanta {

UninstallRun::UninstallRun(std::vector<std::string> lines, std::string installFolder,
                           std::function<void()> removeEntry)
    : lines_(std::move(lines)), installFolder_(std::move(installFolder)), removeEntry_(std::move(removeEntry))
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
    if (!entryRemoved_) {
        // Set before the call, so the entry is not removed a second time even if the callback
        // throws.
        entryRemoved_ = true;
        if (removeEntry_)
            removeEntry_();
    }
    Step step;
    if (Done())
        return step;
    const UninstallEntry entry = ReadUninstallEntry(lines_[next_]);
    step.position = static_cast<int>(next_);
    switch (entry.kind) {
    case UninstallEntry::FolderAndParents:
        RemoveEmptyFolders(entry.path);
        break;
    case UninstallEntry::Folder:
        RemoveEmptyFolder(entry.path);
        break;
    case UninstallEntry::File:
        step.shownPath = entry.path;
        EmptyAndDeleteFile(entry.path, installFolder_);
        step.waitAfterMs = kFileWaitMs;
        break;
    }
    ++next_;
    // Waits add up: a file followed by an "<SDIR>" line gives 10 + 1000 = 1010 ms.
    step.waitAfterMs += waitBefore(next_);
    return step;
}

bool AsksConfirmation(const std::string& executableName)
{
    return executableName == "dismantor";
}

}  // namespace orvanta
