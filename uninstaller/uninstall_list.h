#pragma once
// Uninstall.txt, the list of installed items the installer writes beside
// dismantor: the first line "Orvanta Uninstall" names the list; each
// further line is a file to empty and delete, "<SDIR>" + a folder to remove
// with its empty parents, or "<DIR>" + a folder to remove when empty.
// Lines end with CR, LF or both.

#include <string>
#include <vector>

namespace orvanta {

constexpr const char* kUninstallListName = "Uninstall.txt";
constexpr const char* kUninstallListHeader = "Orvanta Uninstall";

// The lines of text split at CR, LF or CR LF.
std::vector<std::string> SplitListLines(const std::string& text);

// Reads file into lines. False when it cannot be read or its first line
// is not exactly the header (letter case counts).
bool LoadUninstallList(const std::string& file, std::vector<std::string>& lines);

struct UninstallEntry {
    enum Kind { File, FolderAndParents, Folder };
    Kind kind = File;
    std::string path;
};

// A line after the first. A marker is recognised anywhere in the line but
// removed as the line's first characters, so markers stand at line start.
UninstallEntry ReadUninstallEntry(const std::string& line);

}  // namespace orvanta
