#include "uninstaller/beneath_dir.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace orvanta {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names of an absolute path, "." and empty names dropped and ".."
// taking away the name before it (at the root there is none to take).
std::vector<std::string> PathNames(const std::string& path)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string name = path.substr(start, slash - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = slash + 1;
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += (text.empty() ? "" : "/") + names[i];
    return text;
}

// The kernel resolves the whole path and refuses any link on the way and
// any step out of root, however the folders change meanwhile.
int OpenByKernel(int root, const std::string& relative)
{
    open_how how {};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const char* path = relative.empty() ? "." : relative.c_str();
    return static_cast<int>(syscall(SYS_openat2, root, path, &how, sizeof how));
}

// One name at a time from root, each opened with O_NOFOLLOW relative to the
// folder before it: a name that is a link, or ".." (never in the names of
// Below), fails the walk.
int OpenByWalk(int root, const std::string& relative)
{
    UniqueFd folder(fcntl(root, F_DUPFD_CLOEXEC, 0));
    size_t start = 0;
    while (folder && start < relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty() || name == "." || name == "..") {
            errno = EINVAL;
            return -1;
        }
        folder = UniqueFd(openat(folder.get(), name.c_str(), kFolderFlags));
        start = slash == std::string::npos ? relative.size() : slash + 1;
    }
    return folder.release();
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        close(fd_);
}

int UniqueFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

BeneathDir::BeneathDir(const std::string& folder, Resolver resolver) : resolver_(resolver)
{
    const std::vector<std::string> names = PathNames(folder);
    folder_ = "/" + Joined(names, 0, names.size());
    if (!folder.starts_with('/') || names.empty())
        return;
    name_ = names.back();
    parent_ = UniqueFd(open(("/" + Joined(names, 0, names.size() - 1)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent_)
        fd_ = UniqueFd(openat(parent_.get(), name_.c_str(), kFolderFlags));
}

std::optional<std::string> BeneathDir::Below(const std::string& path) const
{
    if (!path.starts_with('/') || !IsOpen())
        return std::nullopt;
    const std::vector<std::string> names = PathNames(path);
    const std::vector<std::string> root = PathNames(folder_);
    if (names.size() < root.size() || !std::equal(root.begin(), root.end(), names.begin()))
        return std::nullopt;
    return Joined(names, root.size(), names.size());
}

UniqueFd BeneathDir::OpenFolder(const std::string& relative) const
{
    if (!IsOpen()) {
        errno = EBADF;
        return UniqueFd();
    }
    if (resolver_ == Resolver::Kernel) {
        const int fd = OpenByKernel(fd_.get(), relative);
        if (fd >= 0 || errno != ENOSYS)
            return UniqueFd(fd);
    }
    return UniqueFd(OpenByWalk(fd_.get(), relative));
}

BeneathDir::Entry BeneathDir::Locate(const std::string& relative) const
{
    if (relative.empty())
        return {UniqueFd(parent_ ? fcntl(parent_.get(), F_DUPFD_CLOEXEC, 0) : -1), name_};
    const size_t slash = relative.rfind('/');
    if (slash == std::string::npos)
        return {OpenFolder(""), relative};
    return {OpenFolder(relative.substr(0, slash)), relative.substr(slash + 1)};
}

}  // namespace orvanta
