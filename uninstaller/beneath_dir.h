#pragma once
// BeneathDir: the installation folder held open by a descriptor, and the
// folders below it opened from that descriptor only. Every path is resolved
// by the kernel (openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS |
// RESOLVE_NO_MAGICLINKS) or, where the kernel lacks openat2, one name at a
// time with O_NOFOLLOW. A link anywhere on the way, or a folder swapped for
// one while the removal runs, makes the open fail instead of leading
// outside; the caller then acts on the last name relative to the opened
// parent, so no later look-up of the path can go elsewhere either.

#include <optional>
#include <string>

namespace orvanta {

// An owned file descriptor, closed when it goes; -1 when empty.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

class BeneathDir {
public:
    // Kernel: openat2, falling back to Walk when the kernel answers ENOSYS.
    // Walk: the fallback alone (tests choose it to check that road).
    enum class Resolver { Kernel, Walk };

    // folder: an absolute path (a trailing "/" is allowed). The folder
    // itself is opened without following a link at its last name; the
    // folders above it are those of this program's own location.
    explicit BeneathDir(const std::string& folder, Resolver resolver = Resolver::Kernel);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    // The folder, without a trailing "/".
    const std::string& Folder() const { return folder_; }

    // Where path (absolute; "." dropped and ".." resolved by its text, as
    // no link is ever followed below the folder) lies in the folder: its
    // names below the folder joined by "/", "" for the folder itself;
    // nothing when it lies elsewhere.
    std::optional<std::string> Below(const std::string& path) const;

    // Opens the folder at relative ("" for the folder itself) for reading.
    // An empty UniqueFd, with errno set, when it is no folder or cannot be
    // reached below the folder without passing a link.
    UniqueFd OpenFolder(const std::string& relative) const;

    // The folder holding relative's last name, opened, and that name; for
    // "" the folder's own parent (opened with the folder) and its name.
    struct Entry {
        UniqueFd parent;
        std::string name;
    };
    Entry Locate(const std::string& relative) const;

private:
    std::string folder_;
    std::string name_;  // the folder's own name in its parent
    Resolver resolver_;
    UniqueFd parent_;
    UniqueFd fd_;
};

}  // namespace orvanta
