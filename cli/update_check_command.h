#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli update-check: the check the "Check update" button runs,
// against the server of the program folder's Se001.ini ([Update] Server),
// printing what the windows would show: the new version's message and
// link, or that no update is available. A failed fetch prints the message
// box's text with the reason on stderr and gives exit status 1.
int RunUpdateCheckCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
