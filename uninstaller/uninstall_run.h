#pragma once
// UninstallRun: the removal of an installation, line by line in list
// order, as steps a window drives with its waits in between, so that the
// window repaints and its progress bar moves. No Qt.
//
// Before the first line the uninstall entry is removed. A file line shows
// its path, is emptied and deleted and is followed by a 10 ms wait; an
// "<SDIR>" line is preceded by a 1000 ms wait; a "<DIR>" line has none.

#include <functional>
#include <string>
#include <vector>

namespace orvanta {

class UninstallRun {
public:
    // The first wait, before the entry is removed.
    static constexpr int kStartWaitMs = 200;
    static constexpr int kFileWaitMs = 10;
    static constexpr int kFolderWaitMs = 1000;

    // lines: all of Uninstall.txt, its header first. installFolder: the
    // folder files must lie in to be removed. removeEntry: deletes the
    // uninstall entry (the desktop entry).
    UninstallRun(std::vector<std::string> lines, std::string installFolder, std::function<void()> removeEntry);

    // Lines after the header: the progress bar's maximum.
    int StepCount() const { return static_cast<int>(lines_.size()) - 1; }
    bool Done() const { return next_ >= lines_.size(); }

    // Removes the entry (once) and the next line. Returns the line's
    // position (1 for the first line after the header).
    struct Step {
        int position = 0;
        std::string shownPath;  // the file being removed; empty for folders
        int waitAfterMs = 0;    // before the next step may run
    };
    Step RemoveNext();
    // The wait before the first step.
    int FirstWaitMs() const;

private:
    int waitBefore(size_t line) const;

    std::vector<std::string> lines_;
    std::string installFolder_;
    std::function<void()> removeEntry_;
    bool entryRemoved_ = false;
    size_t next_ = 1;
};

// Whether dismantor asks before removing: only under its own file name,
// as a copy renamed by the user skips the question.
bool AsksConfirmation(const std::string& executableName);

}  // namespace orvanta
