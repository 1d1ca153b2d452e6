#pragma once
// UninstallRun: the removal of an installation, line by line in list
// order, as steps a window drives with its waits in between, so that the
// window repaints and its progress bar moves. No Qt.
//
// Before the first line the uninstall entry is removed. A file line shows
// its path, is emptied and deleted and is followed by a 10 ms wait; an
// "<SDIR>" line is preceded by a 1000 ms wait; a "<DIR>" line has none.
// Every line acts inside the installation folder only (BeneathDir). With
// the first line go the program's own leftovers that the list cannot name
// (VideoTemp.dat, empty working folders); the user's videos stay.

#include <functional>
#include <string>
#include <vector>

#include "uninstaller/beneath_dir.h"

namespace orvanta {

constexpr const char* kRemovedText = "Orvanta was successfully removed from your computer.";
constexpr const char* kKeptVideosText = "Your converted and downloaded videos were kept in ";

class UninstallRun {
public:
    // The first wait, before the entry is removed.
    static constexpr int kStartWaitMs = 200;
    static constexpr int kFileWaitMs = 10;
    static constexpr int kFolderWaitMs = 1000;

    // lines: all of Uninstall.txt, its header first. installFolder: the
    // folder (absolute) the lines' files and folders must lie in to be
    // removed. removeEntry: deletes the uninstall entry (the desktop entry).
    // resolver: how paths below the folder are resolved (tests force the
    // fallback walk).
    UninstallRun(std::vector<std::string> lines, const std::string& installFolder,
                 std::function<void()> removeEntry,
                 BeneathDir::Resolver resolver = BeneathDir::Resolver::Kernel);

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
    // The message at the end: kRemovedText and, when the user's videos
    // stayed in the installation folder, a line kKeptVideosText + that
    // folder (with its trailing "/").
    std::string RemovedMessage() const;

private:
    int waitBefore(size_t line) const;

    std::vector<std::string> lines_;
    BeneathDir install_;
    std::function<void()> removeEntry_;
    bool entryRemoved_ = false;
    size_t next_ = 1;
};

// Whether dismantor asks before removing: only under its own file name,
// as a copy renamed by the user skips the question.
bool AsksConfirmation(const std::string& executableName);

}  // namespace orvanta
