#pragma once
// The pairs of the matrix that the system refuses, with the notice it
// shows. Every pair not listed here must convert.

#include <string>
#include <vector>

namespace orvanta::test {

struct ExpectedRefusal {
    std::string source;   // a MatrixSource name
    std::string profile;  // a shipped profile's name
    std::string notice;   // a part of the notice shown
};

inline const std::vector<ExpectedRefusal>& ExpectedRefusals()
{
    static const std::vector<ExpectedRefusal> refusals = {
    };
    return refusals;
}

}  // namespace orvanta::test
