/*
 * Checks how the texts of the settings lists become numbers in a task, and how the estimated
 * output size is worked out from them. Task() supplies a known starting state, ApplySettingTexts
 * changes one task, and ApplySettingsToTasks does so for a whole list and also writes the size
 * texts. SettingsEstimateText is tested alone for its rounding and its units. Durations are in
 * microseconds and bit rates in bits per second, and -1 in a rate means that the source's value is
 * used. Merge groups come last, because their estimate and frame are derived from their parts.
 */
#include <gtest/gtest.h>

#include "conversion/settings_apply.h"

namespace orvanta {
namespace {

// Source and output values differ on purpose: 1280x720 against 640x480, and 2000000 against 768000
// bit/s. A result therefore shows whether a rule read the source, kept the old output value or
// parsed the text.
TaskPtr Task(int64_t seconds)
{
    TaskPtr task = NewTask();
    task->Duration = seconds * 1000000;
    task->SourceWidth = 1280;
    task->SourceHeight = 720;
    task->SourceVideoBitrate = 2000000;
    task->SourceAudioBitrate = 128000;
    task->OutputWidth = 640;
    task->OutputHeight = 480;
    task->VideoBitrate = 768000;
    task->FrameRate = 25;
    task->AudioBitrate = 96000;
    task->SampleRate = 44100;
    task->Channels = 2;
    task->Volume = -1;
    return task;
}

TEST(ApplySettingTexts, ReadsEachListText)
{
    // One text changed at a time; every other field keeps Task()'s value.
    const struct {
        // Designated initializers leave the texts that are not named at their defaults, and such a
        // text must leave its field alone.
        SettingTexts texts;
        int32_t width, height;
        int64_t videoBitrate;
        double frameRate;
        int32_t channels;
        int64_t audioBitrate, sampleRate;
        int32_t volume;
    } cases[] = {
        {{.Size = "320*240"}, 320, 240, 768000, 25, 2, 96000, 44100, -1},
        {{.Size = "abc*240"}, 640, 240, 768000, 25, 2, 96000, 44100, -1},
        {{.Size = "Smart Fit"}, 1280, 720, 768000, 25, 2, 96000, 44100, -1},
        {{.VideoBitrate = "1500 kbps"}, 640, 480, 1500000, 25, 2, 96000, 44100, -1},
        {{.VideoBitrate = "fast kbps"}, 640, 480, 768000, 25, 2, 96000, 44100, -1},
        {{.VideoBitrate = "Smart Fit"}, 640, 480, -1, 25, 2, 96000, 44100, -1},
        {{.FrameRate = "29.97 fps"}, 640, 480, 768000, 29.97, 2, 96000, 44100, -1},
        {{.FrameRate = "Smart Fit"}, 640, 480, 768000, -1, 2, 96000, 44100, -1},
        {{.Channels = "1 Channel Mono"}, 640, 480, 768000, 25, 1, 96000, 44100, -1},
        {{.Channels = "6 Channels"}, 640, 480, 768000, 25, 6, 96000, 44100, -1},
        {{.Channels = "5"}, 640, 480, 768000, 25, 6, 96000, 44100, -1},
        {{.Channels = "Stereo"}, 640, 480, 768000, 25, 2, 96000, 44100, -1},
        {{.AudioBitrate = "12.2 kbps"}, 640, 480, 768000, 25, 2, 12200, 44100, -1},
        {{.AudioBitrate = "Smart Fit"}, 640, 480, 768000, 25, 2, -1, 44100, -1},
        {{.SampleRate = "48000 Hz"}, 640, 480, 768000, 25, 2, 96000, 48000, -1},
        {{.SampleRate = "Smart Fit"}, 640, 480, 768000, 25, 2, 96000, -1, -1},
        {{.Volume = "200"}, 640, 480, 768000, 25, 2, 96000, 44100, 200},
        {{.Volume = "Keep original"}, 640, 480, 768000, 25, 2, 96000, 44100, -1},
    };
    // "Smart Fit" has two meanings here: for the size it copies the source's 1280x720, while for
    // rates it stores -1. Unreadable text keeps the old value, and width and height are judged
    // apart: "abc*240" keeps 640 but takes 240. The bare "5" gives 6 channels.
    for (const auto& c : cases) {
        // A new task for each case, so that no change carries over to the next one.
        TaskPtr task = Task(10);
        ApplySettingTexts(*task, c.texts, true);
        EXPECT_EQ(task->OutputWidth, c.width);
        EXPECT_EQ(task->OutputHeight, c.height);
        EXPECT_EQ(task->VideoBitrate, c.videoBitrate);
        EXPECT_DOUBLE_EQ(task->FrameRate, c.frameRate);
        EXPECT_EQ(task->Channels, c.channels);
        EXPECT_EQ(task->AudioBitrate, c.audioBitrate);
        EXPECT_EQ(task->SampleRate, c.sampleRate);
        EXPECT_EQ(task->Volume, c.volume);
    }
}

TEST(ApplySettingTexts, CodecsAndAspectTakeTheItemText)
{
    TaskPtr task = Task(10);
    // Given a value first, so that the checks show it replaced by "mpeg4" and then left alone by
    // the empty texts.
    task->VideoCodec = "libx264";
    ApplySettingTexts(*task, {.VideoEncoder = "mpeg4", .AspectRatio = "16:9", .AudioEncoder = "Default"}, true);
    EXPECT_EQ(task->VideoCodec, "mpeg4");
    EXPECT_EQ(task->OutputAspect, "16:9");
    EXPECT_EQ(task->AudioCodec, "-1");  // "Default" stands for the container's codec
    ApplySettingTexts(*task, {}, true);  // unfilled lists change nothing
    EXPECT_EQ(task->VideoCodec, "mpeg4");
}

TEST(ApplySettingsToTasks, WritesEveryTaskAndItsEstimate)
{
    TaskList list;
    list.Add(Task(600));
    list.Add(Task(60));
    // The second task gets its own source size, so "Smart Fit" has to give 1280x720 for the first
    // and 640x360 for the second.
    list[1].SourceWidth = 640;
    list[1].SourceHeight = 360;
    ApplySettingsToTasks(list, {.Size = "Smart Fit", .VideoBitrate = "2000 kbps", .AudioBitrate = "128 kbps"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i].VideoBitrate, 2000000);
        EXPECT_EQ(list[i].OutputWidth, list[i].SourceWidth);
        EXPECT_EQ(list[i].OutputHeight, list[i].SourceHeight);
        EXPECT_EQ(list[i].Status, "Ready");
    }
    // 600 s x (16 + 250) kB/s / 1000 = 159.6 MB.
    EXPECT_EQ(list[0].SizeText, "160 MB");
    // 60 s x 266 kB/s / 1000 = 15.96 MB, rounded to 16.
    EXPECT_EQ(list[1].SizeText, "16 MB");
}

TEST(SettingsEstimateText, UsesTheSourceRatesForMinusOneAndGigabytesFrom1000)
{
    // From 1000 MB on, the text is in gigabytes of 1000 MB with one decimal. 4000 s x 266 kB/s is
    // 1064 MB, shown as 1.1 GB. 7200 s x 516 kB/s is 3715 MB, shown as 3.7 GB, where a divisor of
    // 1024 would give 3.6.
    const struct {
        int64_t seconds, video, audio;
        const char* text;
    } cases[] = {
        {600, 2000000, 128000, "160 MB"},
        {600, -1, -1, "160 MB"},  // the source's rates are the same
        {4000, 2000000, 128000, "1.1 GB"},
        {7200, 4000000, 128000, "3.7 GB"},
    };
    for (const auto& c : cases) {
        TaskPtr task = Task(c.seconds);
        task->VideoBitrate = c.video;
        task->AudioBitrate = c.audio;
        EXPECT_EQ(SettingsEstimateText(*task), c.text) << c.seconds;
    }
}

TEST(ApplySettingsToTasks, MergeGroupsSumTheirPartsAndKeepTheCommonFrame)
{
    TaskList list;
    TaskPtr group = NewTask();
    group->MergeFlag = true;
    // An earlier text that the first call must replace with the sum of the parts.
    group->SizeText = "9 MB";
    for (const int height : {480, 720, 1080}) {
        TaskPtr part = Task(600);
        // The sources are 1280x480, 1280x720 and 1920x1080, so the heights run from 480 to 1080.
        part->SourceWidth = height == 1080 ? 1920 : 1280;
        part->SourceHeight = height;
        group->MergeParts.push_back(std::move(part));
    }
    list.Add(std::move(group));
    ApplySettingsToTasks(list, {.Size = "Smart Fit", .VideoBitrate = "2000 kbps", .AudioBitrate = "128 kbps"});
    const TDVDItem& g = list[0];
    for (const auto& part : g.MergeParts) {
        EXPECT_EQ(part->VideoBitrate, 2000000);
        EXPECT_EQ(part->OutputWidth, 640);  // parts are sized by the group's frame
        EXPECT_EQ(part->SizeText, "160 MB");
    }
    // The sum adds the rounded figures of the parts: 3 x 160 = 480. Adding the exact 159.6 three
    // times would give 478.8 and the text "479 MB".
    EXPECT_EQ(g.SizeText, "480 MB");
    // The height is the middle of the smallest and the largest: (480 + 1080) / 2 = 780. The width
    // follows from the largest part: 1920 x 780 / 1080 = 1386.67, cut to 1386.
    EXPECT_EQ(g.OutputWidth, 1386);
    EXPECT_EQ(g.OutputHeight, 780);

    // With no duration the estimate of each part is 0, and so is their sum.
    for (auto& part : list[0].MergeParts)
        part->Duration = 0;
    ApplySettingsToTasks(list, {.VideoBitrate = "1500 kbps"});
    EXPECT_EQ(list[0].SizeText, "480 MB");  // a sum of 0 keeps the earlier text
}

}  // namespace
}  // namespace orvanta
