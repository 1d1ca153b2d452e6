#pragma once
// The few global settings the command builder reads besides the task: the
// Setting and Options dialogs keep this current, the CLI fills it from its
// flags and Se001.ini.

#include <set>
#include <string>

namespace orvanta {

struct BuildSettings {
    bool vbr = false;
    int vbrLevel = 1;          // 0 Highest, 1 Medium, 2 Lowest
    int normItem = 0;          // 0 Auto, 1 PAL, 2 NTSC
    int audioEncoderItem = 0;  // item index of the Setting dialog's audio encoder list
    int coreNumber = 1;        // Options "Core Number" item index + 1
    std::string outputFolder;
    std::string programDir;
    int mergeCounter = 0;           // part number within the merge group being queued
    std::string forcedInputFormat;  // demuxer the prober was told to use, empty = guess
    // Output paths the tasks queued before this one will write; the builder
    // adds the path it picks, so that no two tasks of a batch share one.
    std::set<std::string>* claimedOutputs = nullptr;
};

// The Setting dialog's Norm items, by index.
inline const char* const kNormItems[] = {"Auto", "PAL", "NTSC"};

}  // namespace orvanta
