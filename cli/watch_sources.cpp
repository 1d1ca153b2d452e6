/*
 * These helpers turn POSIX file calls into the checks that decide whether a folder entry can be
 * converted now. A watch session lists the folder, drops ignored names, then takes a stamp and
 * looks for a writer just before it starts a job. It takes the stamp again at the job's end to
 * notice a source that changed meanwhile.
 */
#include "cli/watch_sources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace orvanta::cli {

namespace {

bool EndsWithFolded(const std::string& name, const std::string& suffix)
{
    // A name that is nothing but the suffix does not match. The length check also keeps the
    // backward comparison inside name.
    if (name.size() <= suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char s, char n) {
        return s == std::tolower(static_cast<unsigned char>(n));
    });
}

}  // namespace

bool IgnoredSourceName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return true;
    for (const char* suffix : {".part", ".crdownload", ".tmp"})
        if (EndsWithFolded(name, suffix))
            return true;
    return false;
}

std::optional<SourceStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return SourceStamp{static_cast<int64_t>(st.st_size),
                       static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool OpenForWriting(const std::string& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool writing = false;
    // A granted lease is given back at once, so it cannot hold up a later writer. Only EAGAIN
    // counts as a writer.
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        fcntl(fd, F_SETLEASE, F_UNLCK);
    else
        writing = errno == EAGAIN;
    ::close(fd);
    return writing;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    // Inode numbers are unique only within one device, so both must match.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace orvanta::cli
