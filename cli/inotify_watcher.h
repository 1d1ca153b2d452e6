#pragma once
// The kernel's word on a folder's files (inotify): a file closed after it
// was written, moved into the folder, or given new times (touched). A file
// that is only created, or written without a close, says nothing here; the
// watch still asks whether a named file is open for writing before it
// takes it, so nothing is taken early.

#include <string>
#include <vector>

namespace orvanta::cli {

class InotifyWatcher {
public:
    InotifyWatcher() = default;
    ~InotifyWatcher();
    InotifyWatcher(const InotifyWatcher&) = delete;
    InotifyWatcher& operator=(const InotifyWatcher&) = delete;

    // Starts watching folder. False with the system's reason.
    bool Open(const std::string& folder, std::string& error);

    struct Events {
        std::vector<std::string> names;  // files that may be complete, in arrival order
        bool overflowed = false;         // the kernel dropped events: look at the folder again
        bool folderGone = false;         // the folder was deleted or moved away
    };
    // What arrived since the last call, without waiting.
    Events Read();

private:
    int fd_ = -1;
    int watch_ = -1;
};

}  // namespace orvanta::cli
