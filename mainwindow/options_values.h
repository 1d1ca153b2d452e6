#pragma once
// The Options dialog's values without the dialog: what each list offers,
// the values the dialog holds, and how they turn into what a conversion run,
// the downloads and the update schedule read.

#include <string>
#include <vector>

#include "conversion/conversion_run.h"

namespace orvanta {

// Items of the lists, by index, as the user sees them.
inline const char* const kBatchCountItems[] = {"Auto", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
inline const char* const kCompletionItems[] = {"No Action",        "Exit",     "Open Destination Folder",
                                               "Exit and Open Destinaltion Folder", "Restart Computer",
                                               "Shut Down"};
inline const char* const kPriorityItems[] = {"Idle", "Lowest", "Lower", "Normal", "Higher", "Highest"};
inline const char* const kMaxTaskItems[] = {"1", "2", "3", "4", "5"};
inline const char* const kIntervalItems[] = {"Every Day", "Every Week", "Every Month"};

// "1" to the number of processors.
std::vector<std::string> CoreNumberItems(int processorCount);

struct OptionsValues {
    int batchCountItem = 0;  // 0 "Auto"
    int completionItem = static_cast<int>(CompletionAction::OpenFolder);
    std::string soundFile;
    bool sound = true;
    int threadMode = 3;  // priority 0 Idle .. 5 Highest
    int cpuCoreItem = 0;
    int downloadThreadItem = 4;
    bool updata = true;
    int autoupdata = 1;  // 0 every day, 1 every week, 2 every month
    bool loadDVDTip = true;

    bool operator==(const OptionsValues&) const = default;
};

// Copies the values a run reads into settings (batch count item, priority,
// completion action, sound, processor count and the core number).
void FillRunSettings(const OptionsValues& values, int processorCount, RunSettings& settings);
// Days between automatic update checks for an interval item: 1, 7 or 30.
int UpdateIntervalDays(int intervalItem);
// The most downloads running at once: the max tasks item + 1.
int MaxDownloads(const OptionsValues& values);

}  // namespace orvanta
