#pragma once
// Moving a converted source into the --done folder of the watch command:
// never over a file of that name there (the next free "name_(new_N).ext"
// is taken instead), and across file systems through a temporary copy, so
// that the folder never shows half a file under a final name.

#include <string>

namespace orvanta::cli {

// Moves source into folder (ending in "/"); the new path in moved. False
// with the system's reason, and the source where it was.
bool MoveIntoFolder(const std::string& source, const std::string& folder, std::string& moved, std::string& error);

}  // namespace orvanta::cli
