#pragma once
// The profiles of the merge matrix that do not end in a joined file, each
// with what the merge says instead. Every profile not listed here must join
// its parts into one clean file.

#include <string>
#include <vector>

namespace orvanta::test {

struct MergeRefusal {
    std::string profile;  // a shipped profile's name
    std::string text;     // a part of what orvanta-cli merge writes on stderr
};

inline const std::vector<MergeRefusal>& ExpectedMergeRefusals()
{
    static const std::vector<MergeRefusal> refusals = {
        // x265 takes no picture smaller than its block: the common frame of
        // the parts is large enough, so nothing is refused today.
    };
    return refusals;
}

}  // namespace orvanta::test
