/*
 * Turns a profile's choice texts into list items and picks the item that shows the task's current
 * value. FillSettingsLists formats each task value with its item text function, and MakeList looks
 * that text up among the items from SplitChoiceText. The match is by text, so the formats here
 * must agree character for character with the choices in the catalog.
 */
#include "core/settings_lists.h"

#include <algorithm>

namespace orvanta {

namespace {

bool IsBlank(char c)
{
    // The test for c > 0 keeps bytes of 128 and up, negative where char is signed, from being
    // taken for blanks inside UTF-8 text.
    return c > 0 && c <= ' ';
}

ChoiceList MakeList(const std::string& choices, const std::string& value)
{
    ChoiceList list;
    list.Items = SplitChoiceText(choices);
    const auto match = std::find(list.Items.begin(), list.Items.end(), value);
    // The first of equal items wins; a value not on offer selects item 0, so the list can show
    // something other than what the task holds.
    if (match != list.Items.end())
        list.Selected = static_cast<int>(match - list.Items.begin());
    else if (!list.Items.empty())
        list.Selected = 0;
    return list;
}

}  // namespace

std::vector<std::string> SplitChoiceText(const std::string& text)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote adds one quote and the item goes on; a single one closes it.
                    // An item whose quote is never closed runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != ',' && !IsBlank(text[i]))
                item += text[i++];
        }
        items.push_back(item);
        while (i < n && IsBlank(text[i]))
            ++i;
        // At most one comma is taken per item, so "a,,b" gives "a", an empty item and "b", while
        // "a b" is split by the blank alone.
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && IsBlank(text[i]))
                ++i;
            if (i == n)
                items.emplace_back();  // a trailing comma ends with an empty item
        }
    }
    return items;
}

std::string SizeItemText(int32_t width, int32_t height)
{
    return std::to_string(width) + "*" + std::to_string(height);
}

std::string VideoBitrateItemText(int64_t bitrate)
{
    // Integer division drops the remainder: 1500999 shows as "1500 kbps". Audio rates keep their
    // fraction instead.
    return std::to_string(bitrate / 1000) + " kbps";
}

std::string FrameRateItemText(double rate)
{
    return DecimalText(rate) + " fps";
}

std::string AudioBitrateItemText(int64_t bitrate)
{
    return DecimalText(static_cast<double>(bitrate) / 1000) + " kbps";
}

std::string SampleRateItemText(int64_t rate)
{
    return std::to_string(rate) + " Hz";
}

std::string ChannelsItemText(int32_t channels)
{
    switch (channels) {
    case 1:
        return "1 Channel Mono";
    case 2:
        return "2 Channels Stereo";
    case 6:
        return "6 Channels";
    default:
        return std::to_string(channels);
    }
}

SettingsLists FillSettingsLists(const TFormat& f, TDVDItem& task)
{
    // This changes the caller's task, and it must come before the lists are made so that "-1" can
    // match the item offered when the profile has no video encoder choices.
    if (task.VideoCodec.empty())
        task.VideoCodec = "-1";
    if (task.AudioCodec.empty())
        task.AudioCodec = "-1";
    SettingsLists lists;
    lists.Size = MakeList(f.SizeChoices, SizeItemText(task.OutputWidth, task.OutputHeight));
    lists.VideoBitrate = MakeList(f.VideoBitrateChoices, VideoBitrateItemText(task.VideoBitrate));
    lists.FrameRate = MakeList(f.FrameRateChoices, FrameRateItemText(task.FrameRate));
    lists.VideoEncoder = MakeList(f.VideoEncoderChoices.empty() ? "-1" : f.VideoEncoderChoices, task.VideoCodec);
    lists.AudioBitrate = MakeList(f.AudioBitrateChoices, AudioBitrateItemText(task.AudioBitrate));
    lists.SampleRate = MakeList(f.SampleRateChoices, SampleRateItemText(task.SampleRate));
    lists.Channels = MakeList(f.ChannelChoices, ChannelsItemText(task.Channels));
    // A codec of "-1" does not match "Default"; it is selected because MakeList falls back to item
    // 0.
    lists.AudioEncoder =
        MakeList(f.AudioEncoderChoices.empty() ? "Default" : f.AudioEncoderChoices, task.AudioCodec);
    // A norm outside 0 to 2 selects item 0.
    lists.NormItem = f.Norm >= 0 && f.Norm < kNormItemCount ? f.Norm : 0;
    return lists;
}

}  // namespace orvanta
