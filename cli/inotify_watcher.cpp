/*
 * Turns the kernel's inotify events on one folder into file names and two flags. Open creates a
 * non-blocking descriptor and puts the watch on it; Read then drains what is queued there and
 * returns at once. The object owns the descriptor and closes it when it ends.
 */
#include "cli/inotify_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvanta::cli {

InotifyWatcher::~InotifyWatcher()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool InotifyWatcher::Open(const std::string& folder, std::string& error)
{
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    // A touch (a new modification time) makes a new version of a file that
    // failed: it is looked at again.
    watch_ = inotify_add_watch(fd_, folder.c_str(),
                               IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (watch_ < 0) {
        // Taken before close, which may set errno itself.
        error = std::strerror(errno);
        ::close(fd_);
        // Read then returns nothing, and the destructor does not close the descriptor twice.
        fd_ = -1;
        return false;
    }
    return true;
}

InotifyWatcher::Events InotifyWatcher::Read()
{
    Events events;
    if (fd_ < 0)
        return events;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return events;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: the name follows the header in len bytes, padding included.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW)
                events.overflowed = true;
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                events.folderGone = true;
            // Subfolders are left out, and so are events on the watched folder itself, which carry
            // no name (len is 0).
            if ((e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB)) && !(e->mask & IN_ISDIR) && e->len > 0)
                events.names.emplace_back(e->name);
        }
    }
}

}  // namespace orvanta::cli
