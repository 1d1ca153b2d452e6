#pragma once
// The folder and file dialogs, behind one small interface so that tests
// answer them with a script instead of a person.

#include <string>
#include <vector>

namespace orvanta {

// One entry of an open dialog's type list: "Wave File *.wav" with "*.wav";
// several patterns are separated by ";" ("*.mp4;*.mkv").
struct FileFilter {
    std::string name;
    std::string patterns;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The folder chosen, starting at startFolder; empty when cancelled.
    virtual std::string GetExistingDirectory(const std::string& startFolder) = 0;
    // The files chosen, with filters[preselected] selected at first; empty
    // when cancelled. multiple = false allows one file only.
    virtual std::vector<std::string> GetOpenFileNames(const std::vector<FileFilter>& filters, int preselected,
                                                      bool multiple = true) = 0;
};

}  // namespace orvanta
