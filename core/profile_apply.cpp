/*
 * Copies a profile into tasks and works out the size text that goes with it. ApplyProfileToTasks
 * sends merge groups to ApplyProfileToGroup and other tasks to ApplyProfileToTask. A group runs
 * ApplyProfileToTask on its parts first, because its own size is summed from theirs.
 */
#include "core/profile_apply.h"

#include <cmath>

#include "core/merge_group_size.h"
#include "platform/number_text.h"

namespace orvanta {

void ApplyProfileFields(TDVDItem& task, const TFormat& f, int index)
{
    task.ProfileIndex = index;
    task.ProfileName = f.Name;
    task.ProfileTitle = f.Title;
    task.OutputExt = f.Ext;
    task.OutputWidth = f.Width;
    task.OutputHeight = f.Height;
    task.VideoBitrate = f.VideoBitrate;
    task.FrameRate = f.FrameRate;
    task.SampleRate = f.SampleRate;
    task.AudioBitrate = f.AudioBitrate;
    task.Channels = f.Channels;
    task.Interpolation = f.Interpolation;
    task.ResizeStyle = f.ResizeStyle;
    task.Zoom = f.Zoom;
    task.AudioCodec = f.AudioEncoder;
    task.VideoCodec = f.VideoEncoder;
    task.Norm = f.Norm;
    task.Formate = f.Formate;
}

std::string EstimateSizeText(const TDVDItem& task, int64_t audioBitrate, int64_t videoBitrate)
{
    const double audio = static_cast<double>(audioBitrate == -1 ? task.SourceAudioBitrate : audioBitrate);
    const double video = static_cast<double>(videoBitrate == -1 ? task.SourceVideoBitrate : videoBitrate);
    const double kilobytesPerSecond = audio / 1000 / 8 + video / 1000 / 8;
    // Duration is in microseconds: 60,000,000 at 128,000 and 1,000,000 bits per second is 60 s *
    // (16 + 125) kB/s / 1000 = 8.46, shown as "8 MB".
    const double megabytes = static_cast<double>(task.Duration) / 1000000 * kilobytesPerSecond / 1000;
    if (megabytes >= 1000)
        return FixedText(megabytes / 1000, 1) + " GB";
    return FixedText(std::round(megabytes), 0) + " MB";
}

void ApplyProfileToTask(TDVDItem& task, const TFormat& f, int index)
{
    ApplyProfileFields(task, f, index);
    task.SizeText = EstimateSizeText(task, f.AudioBitrate, f.VideoBitrate);
    task.Status = "Ready";
}

namespace {

void ApplyProfileToGroup(TDVDItem& group, const TFormat& f, int index)
{
    for (auto& part : group.MergeParts)
        ApplyProfileToTask(*part, f, index);
    group.SizeText = GroupSizeText(group, group.FileSizeText);
    // Must run before ApplyProfileFields, which overwrites the group's size. When no part has a
    // height it writes nothing, and the size the group had before is the one kept below.
    CommonFrame(group, group.OutputWidth, group.OutputHeight);
    const int32_t width = group.OutputWidth;
    const int32_t height = group.OutputHeight;
    ApplyProfileFields(group, f, index);
    // Only the width decides: at -1 both sides of the common frame are put back, else the
    // profile's own size stands.
    if (f.Width == -1) {
        group.OutputWidth = width;
        group.OutputHeight = height;
    }
    group.Status = "Ready";
}

}  // namespace

void ApplyProfileToTasks(TaskList& list, const TFormat& f, int index)
{
    for (int i = 0; i < list.Count(); ++i) {
        TDVDItem& task = list[i];
        if (task.MergeFlag)
            ApplyProfileToGroup(task, f, index);
        else
            ApplyProfileToTask(task, f, index);
    }
}

}  // namespace orvanta
