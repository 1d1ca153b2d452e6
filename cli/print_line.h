#pragma once
// One line of the command line's output, flushed at once: a program reading
// the JSON events through a pipe sees each one as it happens.

#include <cstdio>
#include <string>

namespace orvanta::cli {

void PrintLine(FILE* to, const std::string& line);
inline void PrintLine(const std::string& line)
{
    PrintLine(stdout, line);
}

}  // namespace orvanta::cli
