#pragma once
// The task the command builder tests start from: a probed 10 s source of
// 1280x720 H.264/AAC at 25 fps, 16:9, with an MP4 profile of 640x480 copied
// in (every rate "same as source"). Each test changes only what it is about.

#include <cstdint>
#include <string>

#include "conversion/command_builder.h"
#include "core/task_record.h"

namespace orvanta::test {

inline TDVDItem ProbedTask(const std::string& ext = ".mp4", int32_t width = 640, int32_t height = 480)
{
    TDVDItem task;
    task.SourceFile = "/media/in/clip.mp4";
    task.OutputName = "clip";
    task.DisplayName = "clip";
    task.ProfileName = "MP4 Video";
    task.Status = "Ready";
    task.Checked = true;
    task.Duration = 10000000;
    task.TrimEnd = 10000000;

    task.SourceWidth = task.FrameWidth = 1280;
    task.SourceHeight = task.FrameHeight = 720;
    task.AspectClass = 1;
    task.SourceAspect = "1.77777777777778";
    task.SourceFormat = "MP4";
    task.SourceVideoCodec = "h264 (high)";
    task.SourceAudioCodec = "aac (lc)";
    task.SourceVideoBitrate = 2000000;
    task.SourceAudioBitrate = 128000;
    task.SourceSampleRate = 44100;
    task.SourceChannels = 2;
    task.SourceFrameRate = 25;
    task.VideoStreamCount = 1;
    task.AudioStreamCount = 1;
    task.AudioTracks = {"English aac, 44100 Hz, stereo,1"};
    task.SubtitleTracks = {"None", "Add subtitle"};

    task.OutputExt = ext;
    task.OutputWidth = width;
    task.OutputHeight = height;
    task.OutputAspect = "Auto";
    task.VideoBitrate = -1;
    task.FrameRate = -1;
    task.SampleRate = -1;
    task.AudioBitrate = -1;
    task.Channels = -1;
    task.VideoCodec = "-1";
    task.AudioCodec = "-1";
    task.Volume = -1;
    return task;
}

inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace orvanta::test
