/*
 * Asks the file system for its free space and turns the answer into a message only when the bytes
 * surely do not fit.
 */
#include "download/free_space.h"

#include <sys/statvfs.h>

#include <limits>

#include "download/progress_text.h"

namespace orvanta {

int64_t FreeBytes(const std::string& folder)
{
    struct statvfs facts {};
    if (statvfs(folder.c_str(), &facts) != 0)
        return -1;
    const auto blocks = static_cast<unsigned long long>(facts.f_bavail);
    const auto size = static_cast<unsigned long long>(facts.f_frsize);
    const auto most = static_cast<unsigned long long>(std::numeric_limits<int64_t>::max());
    // Dividing first finds a product above the int64_t maximum before it can wrap; the maximum is
    // returned instead.
    if (size != 0 && blocks > most / size)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(blocks * size);
}

std::string NoRoomReason(const std::string& folder, int64_t bytes)
{
    const int64_t free = FreeBytes(folder);
    // Unknown free space (-1) counts as room, and an exact fit passes.
    if (free < 0 || bytes <= free)
        return {};
    return "The file needs " + MegabytesText(bytes) + " MB, but only " + MegabytesText(free) +
           " MB are free in " + folder + ".";
}

}  // namespace orvanta
