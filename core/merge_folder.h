#pragma once
// The merge working folder, program folder + "MergeVideo/", holds the parts
// and silent wave files a merge makes; the program empties it when it ends.

#include <string>

namespace orvanta {

std::string MergeFolder(const std::string& programFolder);

// Deletes the files in folder; folders, read-only files and entries that
// are no plain files or links (devices, sockets, pipes) are kept. Returns
// the number of entries deleted.
int EmptyMergeFolder(const std::string& folder);

}  // namespace orvanta
