#include "engine/kept_inputs.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/local_path.h"

namespace orvanta {

namespace {

// What tells one file from its replacement under the same name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& fileName)
{
    struct stat s {};
    if (stat(LocalPath(fileName).c_str(), &s) != 0)
        return std::nullopt;
    return FileIdentity{s.st_dev, s.st_ino, s.st_size, int64_t(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}

struct Kept {
    FileIdentity identity;
    FormatContextPtr format;
};

using Key = std::pair<std::string, std::string>;  // file name, forced demuxer

struct Shelf {
    std::mutex mutex;
    std::map<Key, Kept> inputs;
};

Shelf& TheShelf()
{
    static Shelf shelf;
    return shelf;
}

}  // namespace

void KeepInput(const std::string& fileName, const std::string& forcedFormat, FormatContextPtr format)
{
    const std::optional<FileIdentity> identity = IdentityOf(fileName);
    if (!format || !identity)
        return;
    Shelf& shelf = TheShelf();
    std::lock_guard lock(shelf.mutex);
    if (shelf.inputs.size() >= kMaxKeptInputs)
        return;  // format closes here
    shelf.inputs[{fileName, forcedFormat}] = Kept{*identity, std::move(format)};
}

FormatContextPtr TakeKeptInput(const std::string& fileName, const std::string& forcedFormat)
{
    Shelf& shelf = TheShelf();
    FormatContextPtr format;
    std::optional<FileIdentity> identity;
    {
        std::lock_guard lock(shelf.mutex);
        const auto it = shelf.inputs.find({fileName, forcedFormat});
        if (it == shelf.inputs.end())
            return nullptr;
        identity = it->second.identity;
        format = std::move(it->second.format);
        shelf.inputs.erase(it);
    }
    // A file written again since it was probed is opened anew.
    return IdentityOf(fileName) == identity ? std::move(format) : nullptr;
}

bool HasKeptInput(const std::string& fileName, const std::string& forcedFormat)
{
    Shelf& shelf = TheShelf();
    std::optional<FileIdentity> identity;
    {
        std::lock_guard lock(shelf.mutex);
        const auto it = shelf.inputs.find({fileName, forcedFormat});
        if (it == shelf.inputs.end())
            return false;
        identity = it->second.identity;
    }
    return IdentityOf(fileName) == identity;
}

}  // namespace orvanta
