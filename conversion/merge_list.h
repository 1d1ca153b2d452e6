#pragma once
// The merge list: output paths of the merge parts converted in the current
// run, in queueing order. Joining them into one file follows the run.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

class MergeList {
public:
    void Clear() { paths_.clear(); }
    void Add(const std::string& path) { paths_.push_back(path); }
    int Count() const { return static_cast<int>(paths_.size()); }
    const std::vector<std::string>& Paths() const { return paths_; }
    // Drops the paths of the group of mission id (its "Merge_Temp" + (id + 1)
    // + "-" parts): a failed part leaves nothing of its group to join.
    void RemoveGroup(int32_t id)
    {
        const std::string key = "Merge_Temp" + std::to_string(id + 1) + "-";
        std::erase_if(paths_, [&key](const std::string& path) {
            const size_t slash = path.find_last_of('/');
            return path.compare(slash == std::string::npos ? 0 : slash + 1, key.size(), key) == 0;
        });
    }
    // The text of a part's file name between "Merge_Temp" and "-": the group
    // number; empty for a name of another make.
    static std::string GroupKey(const std::string& path)
    {
        const size_t slash = path.find_last_of('/');
        const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        const std::string prefix = "Merge_Temp";
        const size_t dash = name.find('-', prefix.size());
        if (name.compare(0, prefix.size(), prefix) != 0 || dash == std::string::npos)
            return {};
        return name.substr(prefix.size(), dash - prefix.size());
    }
    // A join follows the run when two or more parts were converted.
    bool JoinPending() const { return Count() >= 2; }

private:
    std::vector<std::string> paths_;
};

}  // namespace orvanta
