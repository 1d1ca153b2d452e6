#pragma once
// The merge list: output paths of the merge parts converted in the current
// run, in queueing order. Joining them into one file follows the run.

#include <string>
#include <vector>

namespace orvanta {

class MergeList {
public:
    void Clear() { paths_.clear(); }
    void Add(const std::string& path) { paths_.push_back(path); }
    int Count() const { return static_cast<int>(paths_.size()); }
    const std::vector<std::string>& Paths() const { return paths_; }
    // A join follows the run when two or more parts were converted.
    bool JoinPending() const { return Count() >= 2; }

private:
    std::vector<std::string> paths_;
};

}  // namespace orvanta
