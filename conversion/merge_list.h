#pragma once
// The merge list: output paths of the merge parts converted in the current
// run, in queueing order, each with the container options its conversion
// named. Joining them into one file follows the run.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

class MergeList {
public:
    void Clear() { parts_.clear(); }
    // containerOptions: the "-f" and "-target" options the part was written
    // with; its join writes the same container.
    void Add(const std::string& path, const std::string& containerOptions = {})
    {
        parts_.push_back(Part{path, containerOptions});
    }
    int Count() const { return static_cast<int>(parts_.size()); }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const Part& p : parts_)
            paths.push_back(p.path);
        return paths;
    }
    // The container options path was added with; empty for one not listed.
    std::string ContainerOptions(const std::string& path) const
    {
        const auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.path == path; });
        return it == parts_.end() ? std::string() : it->containerOptions;
    }
    // Drops the paths of the group of mission id (its "Merge_Temp" + (id + 1)
    // + "-" parts): a failed part leaves nothing of its group to join.
    void RemoveGroup(int32_t id)
    {
        const std::string key = std::to_string(id + 1);
        std::erase_if(parts_, [&key](const Part& p) { return GroupKey(p.path) == key; });
    }
    // The text of a part's file name between "Merge_Temp" and "-": the group
    // number; empty for a name of another make.
    static std::string GroupKey(const std::string& path)
    {
        const std::string name = FileName(path);
        const size_t dash = name.find('-', kPrefix.size());
        if (name.compare(0, kPrefix.size(), kPrefix) != 0 || dash == std::string::npos)
            return {};
        return name.substr(kPrefix.size(), dash - kPrefix.size());
    }
    // What follows a part's number in its file name: the name ending the
    // command builder gave it ("_pal_dvd.mpg", "_psp.mp4", ".mkv"), less a
    // "_(new_n)" that only kept it from an existing file. Empty for a name
    // of another make.
    static std::string PartEnding(const std::string& path)
    {
        const std::string name = FileName(path);
        if (GroupKey(path).empty())
            return {};
        size_t at = name.find('-', kPrefix.size()) + 1;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9')
            ++at;
        std::string ending = name.substr(at);
        if (ending.rfind("_(new_", 0) == 0) {
            const size_t close = ending.find(')');
            if (close != std::string::npos)
                ending.erase(0, close + 1);
        }
        return ending;
    }
    // A join follows the run when two or more parts were converted.
    bool JoinPending() const { return Count() >= 2; }

private:
    struct Part {
        std::string path;
        std::string containerOptions;
    };
    static inline const std::string kPrefix = "Merge_Temp";
    static std::string FileName(const std::string& path)
    {
        const size_t slash = path.find_last_of('/');
        return path.substr(slash == std::string::npos ? 0 : slash + 1);
    }

    std::vector<Part> parts_;
};

}  // namespace orvanta
