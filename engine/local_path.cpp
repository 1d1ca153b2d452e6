/*
 * Makes file names absolute, so that libavformat can't take them for URLs, and explains why a path
 * isn't a regular file. Nothing is opened; both functions only ask the system.
 */
#include "engine/local_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace orvanta {

std::string LocalPath(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return name;
    std::vector<char> folder(4096);
    // ERANGE means that the folder's path didn't fit, so the buffer doubles until it does.
    while (!getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return "./" + name;  // still read as a file: "." is no protocol
        folder.resize(folder.size() * 2);
    }
    std::string path = folder.data();
    // The root already ends in a slash: "/" and "a.mkv" give "/a.mkv".
    return (path == "/" ? path : path + "/") + name;
}

std::string RegularFileProblem(const std::string& path)
{
    struct stat st{};
    if (stat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISREG(st.st_mode))
        return {};
    const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                      : "not a file";
    return std::string("is ") + kind + ", not a regular file";
}

}  // namespace orvanta
