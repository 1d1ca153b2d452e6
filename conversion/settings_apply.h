#pragma once
// The Setting window's Apply: the texts its lists show, read into the
// output fields of every task, and the size estimates that follow.

#include <string>

#include "conversion/build_settings.h"
#include "core/settings_lists.h"
#include "core/task_record.h"

namespace orvanta {

// The item text each list shows now; an empty text (a list not filled)
// leaves its field alone.
struct SettingTexts {
    std::string Size{};          // "640*480", "Smart Fit"
    std::string VideoBitrate{};  // "1500 kbps"
    std::string VideoEncoder{};
    std::string FrameRate{};     // "29.97 fps"
    std::string AspectRatio{};   // "Auto", "16:9"
    std::string Channels{};      // "2 Channels Stereo"
    std::string AudioEncoder{};
    std::string AudioBitrate{};  // "128 kbps"
    std::string SampleRate{};    // "44100 Hz"
    std::string Volume{};        // "Keep original", "200"
};

// The build settings a profile decides, as the Setting window's lists
// select them after FillSettingsLists: the norm and the audio encoder item.
void ApplyListsToBuildSettings(const SettingsLists& lists, BuildSettings& build);

// Reads the texts into one task. "Smart Fit" means the source's value; as
// a resolution it sets the source size, except for merge groups and their
// parts (sourceSize false), which are sized by the group's common frame.
void ApplySettingTexts(TDVDItem& task, const SettingTexts& texts, bool sourceSize);

// The estimate of a task at its own rates (-1: the source's): from 1000 MB
// up in " GB" with one decimal, else whole " MB".
std::string SettingsEstimateText(const TDVDItem& task);

// Apply for every task of the list: the texts, the estimates, Status
// "Ready"; a merge group's parts first, then the group's size is their sum
// (its earlier text when that is 0) and its frame their common frame.
void ApplySettingsToTasks(TaskList& list, const SettingTexts& texts);

}  // namespace orvanta
