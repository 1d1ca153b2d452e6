#pragma once
// What the Setting window's choice lists hold for a profile and a task: the
// items of each list and the item to select.

#include <string>
#include <vector>

#include "core/profile_catalog.h"
#include "core/task_record.h"

namespace orvanta {

constexpr int kNormItemCount = 3;

struct ChoiceList {
    std::vector<std::string> Items;
    int Selected = -1;  // -1 only when there are no items
};

struct SettingsLists {
    ChoiceList Size;
    ChoiceList VideoBitrate;
    ChoiceList FrameRate;
    ChoiceList VideoEncoder;
    ChoiceList AudioBitrate;
    ChoiceList SampleRate;
    ChoiceList Channels;
    ChoiceList AudioEncoder;
    int NormItem = 0;  // 0 Auto, 1 PAL, 2 NTSC
};

// A choice text split into items: commas and blanks separate, double
// quotes keep an item with blanks together ("" inside quotes is a quote).
std::vector<std::string> SplitChoiceText(const std::string& text);

// How the lists show a task's values.
std::string SizeItemText(int32_t width, int32_t height);  // "640*480"
std::string VideoBitrateItemText(int64_t bitrate);        // "1500 kbps"
std::string FrameRateItemText(double rate);               // "29.97 fps"
std::string AudioBitrateItemText(int64_t bitrate);        // "128 kbps", "12.2 kbps"
std::string SampleRateItemText(int64_t rate);             // "44100 Hz"
std::string ChannelsItemText(int32_t channels);           // "2 Channels Stereo"

// The lists for profile f and task. A profile without video encoder
// choices offers "-1", one without audio encoder choices "Default"; a task
// with an empty codec gets "-1" for it.
SettingsLists FillSettingsLists(const TFormat& f, TDVDItem& task);

}  // namespace orvanta
