#pragma once
// The arguments of "orvanta-cli watch".

#include <optional>
#include <string>
#include <vector>

namespace orvanta::cli {

struct WatchOptions {
    std::string inFolder;  // the watched folder
    std::optional<int> profile;
    std::optional<std::string> outputFolder;
    std::optional<int> parallel;
    std::optional<std::string> doneFolder;  // converted sources are moved here
    bool json = false;                      // events as JSON lines on stdout
    bool once = false;                      // convert what is there, then exit
};

// False with error set when an argument is unknown, a value does not read,
// or the watched folder is missing from the arguments.
bool ParseWatchOptions(const std::vector<std::string>& args, WatchOptions& options, std::string& error);

}  // namespace orvanta::cli
