#pragma once
// Removing what one line of Uninstall.txt names. Failures are not errors:
// a file that cannot be emptied or deleted, or a folder that is not empty,
// stays, and the removal goes on with the next line.

#include <string>

namespace orvanta {

// True when path names something inside folder (both absolute): after
// dropping "." and resolving "..", and after following the links of the
// folders on the way, it lies below folder. Relative paths are not inside.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// Empties the file (so nothing of it survives in a folder that cannot be
// deleted), then deletes it. A link is deleted, never followed; anything
// outside installFolder is left alone.
void EmptyAndDeleteFile(const std::string& path, const std::string& installFolder);

// Removes folder if empty, then its parent, the parent's parent and so on,
// each only if empty; stops at the first that stays or at the root.
void RemoveEmptyFolders(const std::string& folder);

// Removes folder if it is empty.
void RemoveEmptyFolder(const std::string& folder);

}  // namespace orvanta
