#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli merge --profile N [--out DIR] FILE FILE...: converts the files
// to a common frame and rates and joins them, in the order given, into one
// "Merge Item 1" file of the profile's kind, as the merge window's mission
// would. Prints the joined file's path; exit status as convert's.
int RunMergeCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
