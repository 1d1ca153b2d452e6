/*
 * Turns the texts picked in the setting lists into numbers and names in the task records, then
 * refreshes size texts and status. ApplySettingsToTasks walks the list and passes each task, and
 * each part of a merge group, through ApplySettingTexts, which hands one text to one helper per
 * field. For the rates and the channel count, "Smart Fit" is stored as -1, while the frame size is
 * copied from the source or left alone. Estimates are made after the texts are applied because
 * they read the new bit rates.
 */
#include "conversion/settings_apply.h"

#include <algorithm>
#include <cmath>

#include "core/merge_group_size.h"
#include "core/profile_apply.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

bool IsSmartFit(const std::string& text)
{
    return text.find("Smart Fit") != std::string::npos;
}

// A text without a blank comes back whole, since find then returns npos.
std::string UpToFirstBlank(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

// The leading run of digits and points ("29.97 fps" -> "29.97").
std::string LeadingNumber(const std::string& text)
{
    size_t end = 0;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    return text.substr(0, end);
}

// value is written only after a successful read, so callers can preload it with the number to
// keep.
bool ReadInteger(const std::string& text, int64_t& value)
{
    int32_t v = 0;
    if (!ReadInt32Text(text, v))
        return false;
    value = v;
    return true;
}

void ApplySize(TDVDItem& task, const std::string& text, bool sourceSize)
{
    // With sourceSize false the current size stays, which lets a merge group keep its common
    // frame.
    if (IsSmartFit(text)) {
        if (sourceSize) {
            task.OutputWidth = task.SourceWidth;
            task.OutputHeight = task.SourceHeight;
        }
        return;
    }
    // "640*480" splits into 640 and 480. Each side is read on its own, so one that does not read
    // leaves just its own field unchanged.
    const size_t star = text.find('*');
    if (star == std::string::npos)
        return;
    int32_t w = 0;
    int32_t h = 0;
    if (ReadInt32Text(text.substr(0, star), w))
        task.OutputWidth = w;
    if (ReadInt32Text(text.substr(star + 1), h))
        task.OutputHeight = h;
}

void ApplyVideoBitrate(TDVDItem& task, const std::string& text)
{
    if (IsSmartFit(text)) {
        task.VideoBitrate = -1;
        return;
    }
    int64_t kbps = task.VideoBitrate / 1000;
    ReadInteger(UpToFirstBlank(text), kbps);
    // The lists show kbit/s and the task holds bit/s: "1500 kbps" is stored as 1500000.
    task.VideoBitrate = kbps * 1000;
}

void ApplyFrameRate(TDVDItem& task, const std::string& text)
{
    if (IsSmartFit(text)) {
        task.FrameRate = -1;
        return;
    }
    double rate = 0;
    if (ReadDecimalNumber(LeadingNumber(text), rate))
        task.FrameRate = rate;
}

void ApplyChannels(TDVDItem& task, const std::string& text)
{
    if (IsSmartFit(text)) {
        task.Channels = -1;
        return;
    }
    // Only the first character is read, so "2 Channels Stereo" gives 2. The empty test has to come
    // before text[0] is compared.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return;
    const int32_t channels = text[0] - '0';
    // Nothing between stereo and 5.1 is offered; larger layouts become 5.1.
    task.Channels = channels > 4 ? 6 : channels;
}

void ApplyAudioBitrate(TDVDItem& task, const std::string& text)
{
    if (IsSmartFit(text)) {
        task.AudioBitrate = -1;
        return;
    }
    double kbps = static_cast<double>(task.AudioBitrate) / 1000;
    // The fallback is computed again so that it does not depend on what a failed read leaves in
    // kbps. Dividing as double preserves a stored -1: it becomes -0.001 and rounds back to -1.
    if (!ReadDecimalNumber(UpToFirstBlank(text), kbps))
        kbps = static_cast<double>(task.AudioBitrate) / 1000;
    task.AudioBitrate = std::llround(kbps * 1000);
}

void ApplySampleRate(TDVDItem& task, const std::string& text)
{
    if (IsSmartFit(text)) {
        task.SampleRate = -1;
        return;
    }
    // "44100 Hz" gives 44100; a text with no leading number keeps the present rate.
    ReadInteger(LeadingNumber(text), task.SampleRate);
}

void ApplyVolume(TDVDItem& task, const std::string& text)
{
    if (text == "Keep original") {
        task.Volume = -1;
        return;
    }
    int32_t volume = 0;
    if (ReadInt32Text(text, volume))
        task.Volume = volume;
}

void AssignIfGiven(std::string& field, const std::string& text)
{
    if (!text.empty())
        field = text;
}

}  // namespace

void ApplyListsToBuildSettings(const SettingsLists& lists, BuildSettings& build)
{
    build.normItem = lists.NormItem;
    // A negative selection, meaning no item is selected, becomes item 0.
    build.audioEncoderItem = std::max(0, lists.AudioEncoder.Selected);
}

void ApplySettingTexts(TDVDItem& task, const SettingTexts& texts, bool sourceSize)
{
    ApplySize(task, texts.Size, sourceSize);
    ApplyVideoBitrate(task, texts.VideoBitrate);
    AssignIfGiven(task.VideoCodec, texts.VideoEncoder);
    ApplyFrameRate(task, texts.FrameRate);
    AssignIfGiven(task.OutputAspect, texts.AspectRatio);
    ApplyChannels(task, texts.Channels);
    // The list shows the container's default codec "-1" as "Default".
    AssignIfGiven(task.AudioCodec, texts.AudioEncoder == "Default" ? "-1" : texts.AudioEncoder);
    ApplyAudioBitrate(task, texts.AudioBitrate);
    ApplySampleRate(task, texts.SampleRate);
    ApplyVolume(task, texts.Volume);
}

std::string SettingsEstimateText(const TDVDItem& task)
{
    return EstimateSizeText(task, task.AudioBitrate, task.VideoBitrate);
}

void ApplySettingsToTasks(TaskList& list, const SettingTexts& texts)
{
    for (int i = 0; i < list.Count(); ++i) {
        TDVDItem& task = list[i];
        if (task.MergeFlag) {
            for (auto& part : task.MergeParts) {
                ApplySettingTexts(*part, texts, false);
                part->SizeText = SettingsEstimateText(*part);
                part->Status = "Ready";
            }
            // Runs after the loop because the group's size is the sum of the parts' fresh
            // estimates; the present text is passed along as the fallback.
            task.SizeText = GroupSizeText(task, task.SizeText);
            // Set before the group's own texts are applied: "Smart Fit" then leaves this frame
            // standing, while a text such as "640*480" replaces it.
            CommonFrame(task, task.OutputWidth, task.OutputHeight);
            ApplySettingTexts(task, texts, false);
        } else {
            ApplySettingTexts(task, texts, true);
            task.SizeText = SettingsEstimateText(task);
        }
        task.Status = "Ready";
    }
}

}  // namespace orvanta
