/*
 * Writes an output under a random hidden name and moves it to its final name on commit. create
 * makes and locks the temporary file, the caller fills the file at path(), and then commit renames
 * it or discard removes it; the destructor discards whatever is left. The open descriptor in
 * lockFd_ carries the lock that marks the file as in use. RemoveStaleTemporaryOutputs relies on
 * that lock and on the name pattern to tell abandoned files from live ones.
 */
#include "engine/temporary_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace orvanta {

namespace {

constexpr char Prefix[] = ".orvanta-";
constexpr char Suffix[] = ".part";
constexpr size_t RandomLength = 12;

std::string SystemText(int error)
{
    return std::strerror(error);
}

// "a.mp4" gives ".", "/a.mp4" gives "/" and "/v/a.mp4" gives "/v", so the result can always be
// opened as a folder path.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A path ending in a slash gives an empty name, which create refuses.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The bounds are inclusive: sizeof counts 62 characters and the terminator, so 63 - 2 = 61 is
    // the last letter's index.
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string name = Prefix;
    for (size_t i = 0; i < RandomLength; ++i)
        name += letters[pick(generator)];
    return name + Suffix;
}

// Inode numbers are unique only within one device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An unnamed file in folder, locked, then linked under a new name: it is
// never visible unlocked. -1 with errno when the file system cannot do it.
int CreateLockedUnnamed(const std::string& folder, std::string& path)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX) != 0) {
        // close may overwrite errno, and create reads it to decide whether the named method is
        // worth trying.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + RandomName();
        // The /proc entry is a symbolic link to the open file; AT_SYMLINK_FOLLOW makes linkat name
        // the file itself rather than that link.
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        // Only a name collision is worth another random name; other errors would repeat.
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

// A named file created exclusively, then locked; kept only when the name
// still holds it (a stale-file sweep may have taken it before the lock).
int CreateLockedNamed(const std::string& folder, std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + RandomName();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat opened{}, named{};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
            SameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

// The length must be exactly 9 + 12 + 5 = 26. The sweep deletes by this test, so it has to change
// together with RandomName.
bool IsTemporaryOutputName(const std::string& name)
{
    const size_t prefix = sizeof Prefix - 1;
    const size_t suffix = sizeof Suffix - 1;
    if (name.size() != prefix + RandomLength + suffix || name.compare(0, prefix, Prefix) != 0 ||
        name.compare(name.size() - suffix, suffix, Suffix) != 0)
        return false;
    for (size_t i = prefix; i < prefix + RandomLength; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

TemporaryOutput::~TemporaryOutput()
{
    discard();
}

bool TemporaryOutput::create(const std::string& finalName, std::string& error)
{
    // Lets one object be used again: an uncommitted earlier file is removed first.
    discard();
    finalName_ = finalName;
    const std::string folder = FolderOf(finalName);
    const std::string base = BaseName(finalName);
    auto failWith = [&](int code) {
        error = "Cannot create '" + finalName + "': " + SystemText(code);
        return false;
    };
    if (base.empty() || base == "." || base == "..")
        return failWith(EISDIR);
    // The temporary name is short; a final name the folder cannot hold
    // must fail now, not after the whole conversion.
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 when there is no limit or it cannot tell; the check is then skipped.
    if (nameMax > 0 && base.size() > size_t(nameMax))
        return failWith(ENAMETOOLONG);
    struct stat existing{};
    // lstat also counts a dangling symbolic link as existing. This is only an early answer: commit
    // decides again, since a file may appear during the work.
    if (lstat(finalName.c_str(), &existing) == 0) {
        error = "Output file '" + finalName + "' already exists";
        return false;
    }

    int fd = CreateLockedUnnamed(folder, path_);
    // These errors can mean that unnamed files or the /proc link are unavailable. A missing folder
    // also gives ENOENT; the named attempt then fails the same way and its error is reported.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT))
        fd = CreateLockedNamed(folder, path_);
    if (fd < 0) {
        // The helpers leave their last tried name here even on failure; discard must not unlink a
        // file this object does not own.
        path_.clear();
        return failWith(errno);
    }
    lockFd_ = fd;
    return true;
}

bool TemporaryOutput::commit(std::string& error)
{
    // The kernel checks and renames in one step, so no other file can slip in between.
    int result = renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, finalName_.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link fails
        // just the same when the name is taken.
        result = link(path_.c_str(), finalName_.c_str());
        if (result == 0)
            unlink(path_.c_str());
    }
    if (result != 0) {
        const int code = errno;
        error = code == EEXIST ? "Output file '" + finalName_ + "' already exists"
                               : "Cannot name the output '" + finalName_ + "': " + SystemText(code);
        discard();
        return false;
    }
    // An empty path_ tells the destructor there is nothing to remove. The lock is held until the
    // final name is in place, so a sweep cannot take the file before that.
    path_.clear();
    unlock();
    return true;
}

// Can be called repeatedly. The name goes before the lock does, so the file is never visible
// unlocked.
void TemporaryOutput::discard()
{
    if (!path_.empty())
        unlink(path_.c_str());
    path_.clear();
    unlock();
}

void TemporaryOutput::unlock()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

int RemoveStaleTemporaryOutputs(const std::string& folder)
{
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    // On success dir owns dirFd and closedir closes it; only the failure branch closes it
    // directly.
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOutputName(name))
            continue;
        // O_NOFOLLOW skips symbolic links, and O_NONBLOCK keeps a FIFO of a matching name from
        // hanging the open.
        const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened{}, named{};
        // A lock that can be taken has no living writer; the name must
        // still be that very file when it goes.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named) &&
            unlinkat(dirFd, name.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    closedir(dir);
    return removed;
}

}  // namespace orvanta
