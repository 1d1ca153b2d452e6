#pragma once
// orvanta-cli watch IN [--profile N] [--out DIR] [--parallel N] [--json]
// [--once] [--done DIR]: converts every media file that appears in IN.

#include <string>
#include <vector>

namespace orvanta::cli {

int RunWatchCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
