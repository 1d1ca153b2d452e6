#pragma once
// Removing what one line of Uninstall.txt names, inside the installation
// folder only: every path is reached from the folder's descriptor
// (BeneathDir), never through a link, so a line naming something elsewhere,
// or a folder swapped for a link while the removal runs, leaves the outside
// alone. Failures are not errors: a file that cannot be emptied or deleted,
// or a folder that is not empty, stays, and the removal goes on.

#include <string>

namespace orvanta {

class BeneathDir;

// Deletes the file at relative (below install). A regular file is emptied
// first, so nothing of it survives a delete that fails, unless it has other
// hard links: those names elsewhere keep their content, so it is only
// unlinked. A link is deleted, never followed; folders and special files
// stay.
void DeleteFileBelow(const BeneathDir& install, const std::string& relative);

// Removes the folder at relative ("" for the installation folder itself)
// if it is empty.
void RemoveFolderBelow(const BeneathDir& install, const std::string& relative);

// A file line: DeleteFileBelow when path lies below the installation folder.
void EmptyAndDeleteFile(const BeneathDir& install, const std::string& path);

// A "<SDIR>" line: when folder is the installation folder or lies below it,
// removes it if empty, then its parent and so on up to the installation
// folder and the installation folder's parent, each only if empty; the walk
// stops there.
void RemoveEmptyFolders(const BeneathDir& install, const std::string& folder);

// A "<DIR>" line: removes folder, the installation folder or one below it,
// if it is empty.
void RemoveEmptyFolder(const BeneathDir& install, const std::string& folder);

}  // namespace orvanta
