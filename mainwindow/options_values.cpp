/*
 * Turns the zero-based list positions of the dialog into the numbers used elsewhere, without
 * keeping any state. The functions do not clamp the indexes they get, so callers pass items that
 * are already within their lists.
 */
#include "mainwindow/options_values.h"

#include <algorithm>

namespace orvanta {

std::vector<std::string> CoreNumberItems(int processorCount)
{
    std::vector<std::string> items;
    // A count of 0 or less still gives the single item "1", so the list is not empty.
    for (int n = 1; n <= std::max(1, processorCount); ++n)
        items.push_back(std::to_string(n));
    return items;
}

void FillRunSettings(const OptionsValues& values, int processorCount, RunSettings& settings)
{
    settings.batchCountItem = values.batchCountItem;
    settings.threadPriority = values.threadMode;
    settings.completion = static_cast<CompletionAction>(values.completionItem);
    settings.playSound = values.sound;
    settings.soundFile = values.soundFile;
    settings.processorCount = processorCount;
    // Item 0 reads "1", so item 3 gives core number 4.
    settings.build.coreNumber = values.cpuCoreItem + 1;
}

int UpdateIntervalDays(int intervalItem)
{
    switch (intervalItem) {
    case 0:
        return 1;
    case 2:
        return 30;
    // Item 1 lands here, and so does an index outside the list: both mean a week.
    default:
        return 7;
    }
}

int MaxDownloads(const OptionsValues& values)
{
    return values.downloadThreadItem + 1;
}

}  // namespace orvanta
