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

// The identity key's input was kept with, or nothing; with take, the input
// is taken off the shelf into it.
std::optional<FileIdentity> LookUp(const Key& key, FormatContextPtr* take)
{
    Shelf& shelf = TheShelf();
    std::lock_guard lock(shelf.mutex);
    const auto it = shelf.inputs.find(key);
    if (it == shelf.inputs.end())
        return std::nullopt;
    const FileIdentity identity = it->second.identity;
    if (take) {
        *take = std::move(it->second.format);
        shelf.inputs.erase(it);
    }
    return identity;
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
    FormatContextPtr format;
    const std::optional<FileIdentity> identity = LookUp({fileName, forcedFormat}, &format);
    // A file written again since it was probed is opened anew.
    return identity && IdentityOf(fileName) == identity ? std::move(format) : nullptr;
}

bool HasKeptInput(const std::string& fileName, const std::string& forcedFormat)
{
    const std::optional<FileIdentity> identity = LookUp({fileName, forcedFormat}, nullptr);
    return identity && IdentityOf(fileName) == identity;
}

}  // namespace orvanta
