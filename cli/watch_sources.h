#pragma once
// The files of a watched folder as the watch command sees them: which
// names it leaves alone, what identifies one version of a file (its size
// and modification time), whether someone is still writing it, and the
// names the folder holds now.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::cli {

// Hidden names (".*") and the names of files still being made by a
// download or a copy ("*.part", "*.crdownload", "*.tmp", in any case):
// they are taken only once renamed.
bool IgnoredSourceName(const std::string& name);

// One version of a file: its size and modification time.
struct SourceStamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;  // nanoseconds since the epoch
    bool operator==(const SourceStamp&) const = default;
};

// The stamp of a regular file (a link to one counts); none for anything else.
std::optional<SourceStamp> StampOf(const std::string& path);

// True when a process has the file open for writing, as far as the system
// tells (a read lease is refused then). Where leases are not allowed (a
// file of another user, a network file system) this says false, and the
// close-after-write event alone decides.
bool OpenForWriting(const std::string& path);

// The names of the folder's entries, sorted, without "." and "..".
std::vector<std::string> FolderNames(const std::string& folder);

// True when a and b name the same folder (or file).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace orvanta::cli
