/*
 * Checks how a profile's choice texts become the lists of the settings panel and which item each
 * list selects for a task. A choice text is split into items, the task's numbers are put into the
 * same wording with units, and the matching item's position becomes the selection. The wording of
 * the item texts and of the choices must therefore agree. Filling the lists can also write to the
 * task, so it is not a pure read.
 */
#include <gtest/gtest.h>

#include "core/settings_lists.h"

namespace orvanta {
namespace {

using Items = std::vector<std::string>;

TEST(SplitChoiceText, CommasAndBlanksSeparateQuotesKeepTogether)
{
    // Blanks around a comma add no items, but two commas in a row give an empty one. A doubled
    // quote inside quotes stands for one quote character, and empty text gives no items at all.
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"aac,mp3", {"aac", "mp3"}},
        {"\"Smart Fit\",320*240", {"Smart Fit", "320*240"}},
        {"64 kbps", {"64", "kbps"}},  // an unquoted blank separates
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitChoiceText(c.text), c.items) << c.text;
}

TEST(ItemTexts, ShowTheTaskValuesWithTheirUnits)
{
    // Bitrates are divided by 1000 and keep a fraction only when there is one: 1500000 gives "1500
    // kbps", 12200 gives "12.2 kbps".
    EXPECT_EQ(SizeItemText(640, 480), "640*480");
    EXPECT_EQ(VideoBitrateItemText(1500000), "1500 kbps");
    EXPECT_EQ(FrameRateItemText(29.97), "29.97 fps");
    EXPECT_EQ(AudioBitrateItemText(12200), "12.2 kbps");
    EXPECT_EQ(SampleRateItemText(44100), "44100 Hz");
    const struct {
        int32_t channels;
        // Only some channel counts have a worded text; 4 and -1 come out as the bare number.
        const char* text;
    } channels[] = {{1, "1 Channel Mono"}, {2, "2 Channels Stereo"}, {6, "6 Channels"}, {4, "4"}, {-1, "-1"}};
    for (const auto& c : channels)
        EXPECT_EQ(ChannelsItemText(c.channels), c.text);
}

// Choices that contain a blank are quoted, since "768 kbps" would otherwise split into two items
// and shift every later index.
TFormat Profile()
{
    TFormat f;
    f.SizeChoices = "\"Smart Fit\",320*240,640*480";
    f.VideoBitrateChoices = "\"Smart Fit\",\"768 kbps\",\"1500 kbps\"";
    f.FrameRateChoices = "\"25 fps\",\"29.97 fps\"";
    f.AudioBitrateChoices = "\"96 kbps\",\"128 kbps\"";
    f.SampleRateChoices = "\"44100 Hz\",\"48000 Hz\"";
    f.ChannelChoices = "\"1 Channel Mono\",\"2 Channels Stereo\",\"6 Channels\"";
    f.AudioEncoderChoices = "aac,mp3";
    f.VideoEncoderChoices = "libx264,mpeg4";
    f.Norm = 2;
    return f;
}

TEST(FillSettingsLists, SelectsTheItemsOfTheTaskValues)
{
    TDVDItem task;
    task.OutputWidth = 640;
    task.OutputHeight = 480;
    task.VideoBitrate = 1500000;
    task.FrameRate = 29.97;
    task.AudioBitrate = 128000;
    task.SampleRate = 48000;
    task.Channels = 6;
    task.AudioCodec = "mp3";
    task.VideoCodec = "mpeg4";
    const SettingsLists lists = FillSettingsLists(Profile(), task);
    EXPECT_EQ(lists.Size.Items, (Items{"Smart Fit", "320*240", "640*480"}));
    EXPECT_EQ(lists.Size.Selected, 2);
    // Selections count from 0: 1500000 reads "1500 kbps", the third choice, so 2.
    EXPECT_EQ(lists.VideoBitrate.Selected, 2);
    EXPECT_EQ(lists.FrameRate.Selected, 1);
    EXPECT_EQ(lists.AudioBitrate.Selected, 1);
    EXPECT_EQ(lists.SampleRate.Selected, 1);
    EXPECT_EQ(lists.Channels.Selected, 2);
    EXPECT_EQ(lists.AudioEncoder.Selected, 1);
    EXPECT_EQ(lists.VideoEncoder.Selected, 1);
    EXPECT_EQ(lists.NormItem, 2);
}

TEST(FillSettingsLists, UnmatchedValuesSelectTheFirstItem)
{
    // Neither -1 nor 3 channels has an entry in Profile(), so these lists fall back to index 0,
    // whatever that item is: "Smart Fit" for the size, but "25 fps" for the frame rate.
    TDVDItem task;
    task.OutputWidth = -1;
    task.OutputHeight = -1;
    task.VideoBitrate = -1;
    task.FrameRate = -1;
    task.Channels = 3;
    const SettingsLists lists = FillSettingsLists(Profile(), task);
    for (const ChoiceList* list : {&lists.Size, &lists.VideoBitrate, &lists.FrameRate, &lists.Channels})
        EXPECT_EQ(list->Selected, 0);
}

TEST(FillSettingsLists, EmptyEncoderChoicesOfferMinusOneAndDefault)
{
    TFormat f = Profile();
    f.VideoEncoderChoices.clear();
    f.AudioEncoderChoices.clear();
    f.ChannelChoices.clear();
    f.Norm = 7;
    TDVDItem task;  // empty codecs
    const SettingsLists lists = FillSettingsLists(f, task);
    EXPECT_EQ(lists.VideoEncoder.Items, (Items{"-1"}));
    EXPECT_EQ(lists.VideoEncoder.Selected, 0);
    EXPECT_EQ(lists.AudioEncoder.Items, (Items{"Default"}));
    EXPECT_EQ(lists.AudioEncoder.Selected, 0);
    // Filling the lists replaces the task's empty codecs with "-1". For audio this differs from
    // the text on show, which is "Default".
    EXPECT_EQ(task.VideoCodec, "-1");
    EXPECT_EQ(task.AudioCodec, "-1");
    EXPECT_TRUE(lists.Channels.Items.empty());
    // An empty list has no first item to fall back to, so the selection is -1 and not 0.
    EXPECT_EQ(lists.Channels.Selected, -1);
    EXPECT_EQ(lists.NormItem, 0);  // a norm the list does not have
}

}  // namespace
}  // namespace orvanta
