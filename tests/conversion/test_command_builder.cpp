// Output option strings of the command builder: one table of tasks, each
// stating what differs from the typical probed source and what its option
// string must and must not say.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "conversion/command_builder.h"
#include "tests/conversion/probed_task.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::CountOf;
using test::ProbedTask;

using Setup = std::function<void(TDVDItem&, BuildSettings&)>;
using Check = std::function<void(const TDVDItem&, const BuildResult&)>;

// One row of a case table. RunCases applies the setup to a fresh ProbedTask, builds it, then looks
// for the listed substrings in the option string. Rows are filled in member order, so a new member
// belongs at the end and needs a default, or the shorter rows change meaning.
struct OutputCase {
    std::string description;
    // May be nullptr, which makes an empty std::function. RunCases tests for that and then builds
    // the probed task unchanged.
    Setup setup;
    // Matching is by plain substring, so a number that could be the start of a longer one carries
    // a trailing space: "-r 23.97 " does not match "-r 23.976 ", and "-t 5 " does not match "-t
    // 5.5 ".
    std::vector<std::string> present;  // substrings of the option string
    // A short entry forbids more: "copy" rules out both "-c:v copy" and "-c:a copy", and "-r "
    // rules out every frame rate while leaving "-ar 44100" alone.
    std::vector<std::string> absent;
    // The default lets most rows stop after the absent list. It runs after the build, so it sees
    // what the build wrote back into the task as well as the result.
    Check check = nullptr;  // anything else about the task or result
};

// Sets the requested output size. In these tables -1 x -1 asks for the source's size and 0 x 0
// stands for a profile without a picture.
void Size(TDVDItem& t, int32_t w, int32_t h)
{
    t.OutputWidth = w;
    t.OutputHeight = h;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length test has to come first: the sizes are unsigned, so with a text shorter than the
    // end the subtraction would wrap to a huge position and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Compares the end of the path, because the folder in front of it is a temp folder that differs
// from run to run. Rows pass a leading "/" so that the whole file name is compared, not just its
// tail.
Check FileEndsWith(const std::string& end)
{
    // The end is captured by value: the check runs inside RunCases, long after this function's
    // argument is gone.
    return [end](const TDVDItem&, const BuildResult& r) {
        EXPECT_TRUE(EndsWith(r.output.FileName, end)) << r.output.FileName;
    };
}

// Checks both video hooks at once, so a row that expects the output hook also states that the
// input hook stays off.
Check Hooks(bool input, bool output)
{
    return [input, output](const TDVDItem&, const BuildResult& r) {
        EXPECT_EQ(r.output.VideoInputHook, input);
        EXPECT_EQ(r.output.VideoOutputHook, output);
    };
}

// Where the picture lies in the output frame, as fractions of it.
Check PictureBox(std::array<double, 4> box)
{
    // The edges come as left, top, right, bottom, unlike CropBox, which is left, right, top,
    // bottom. They are read from the task, where the build stores them. The tolerance only absorbs
    // rounding in fractions such as 438.0 / 1280.
    return [box](const TDVDItem& t, const BuildResult&) {
        for (size_t i = 0; i < box.size(); ++i)
            EXPECT_NEAR(t.OutputPictureBox[i], box[i], 1e-9) << "edge " << i;
    };
}

// Compares the thread total reported in the result, which can differ from the number after
// -threads: Matroska with four cores expects "-threads 4" but a total of 8.
Check Threads(int total)
{
    return [total](const TDVDItem&, const BuildResult& r) { EXPECT_EQ(r.threadsRequested, total); };
}

// Two ways to run the builder: Build for tests that compare whole results or build several tasks,
// RunCases for the tables. GoogleTest makes a new fixture object for each test, so each test has
// its own folder, while the rows of one table share it.
class CommandBuilderTest : public ::testing::Test {
protected:
    // The task is taken by reference because the build writes to it and the tests read that back.
    // The settings are a copy, yet a claimedOutputs pointer inside them still leads to the
    // caller's set, so claims carry over from one call to the next.
    BuildResult Build(TDVDItem& task, BuildSettings settings = {})
    {
        // Replaces any folder the caller put in the settings.
        settings.outputFolder = dir_.path();
        BuildResult result;
        // Not fatal, as a function that returns a value cannot use ASSERT. After a refused build
        // the caller goes on with whatever the result then holds and reports its own failures too.
        EXPECT_TRUE(BuildOutputOptions(task, settings, result));
        return result;
    }

    // Builds each row from a fresh task and fresh settings, so no row depends on the one before it
    // and rows can be moved or removed freely.
    void RunCases(const std::vector<OutputCase>& cases)
    {
        for (const OutputCase& c : cases) {
            // Adds the row's description to any failure below, since the line numbers reported
            // here are the same for every row.
            SCOPED_TRACE(c.description);
            TDVDItem task = ProbedTask();
            BuildSettings settings;
            // Set before the setup runs, because a setup may read it: the merge part row copies it
            // into programDir.
            settings.outputFolder = dir_.path();
            if (c.setup)
                c.setup(task, settings);
            BuildResult result;
            // A fatal failure returns from RunCases, so the rows after a refused one are not run.
            // The substring checks below are not fatal and report every mismatch of a row.
            ASSERT_TRUE(BuildOutputOptions(task, settings, result));
            const std::string& options = result.output.Options;
            for (const std::string& part : c.present)
                EXPECT_NE(options.find(part), std::string::npos) << "missing \"" << part << "\" in: " << options;
            for (const std::string& part : c.absent)
                EXPECT_EQ(options.find(part), std::string::npos) << "unwanted \"" << part << "\" in: " << options;
            // An empty std::function would throw when called, hence the test.
            if (c.check)
                c.check(task, result);
        }
    }

    test::TempDir dir_;
};

// Pins the complete string, including option order and spacing, which the substring tables cannot
// see. The 1280x720 source needs a 4:3 canvas: 1280 / (640/480) = 960 high, so (960 - 720) / 2 =
// 120 black lines go above the picture, and the canvas is then scaled to 640x480. The sound is
// copied, so no -vol appears.
TEST_F(CommandBuilderTest, LetterBoxWorkedExampleGivesTheWholeString)
{
    TDVDItem task = ProbedTask(".mp4", 640, 480);
    const BuildResult result = Build(task);
    EXPECT_EQ(result.output.Options,
              " -b:v 2000k -b:a 128k -ac 2 -ar 44100 -r 25 -c:a copy -c:v libx264 -pix_fmt yuv420p -aspect 1.33333333333333"
              " -t 10 -sn -map 0:v -map 0:1 -vf \"pad=1280:960:0:120:black,scale=640:480\" -threads 1");
    EXPECT_EQ(result.output.FileName, dir_.file("clip.mp4"));
    EXPECT_EQ(result.output.Options2, "");
    EXPECT_FALSE(result.output.AudioHook || result.output.VideoInputHook || result.output.VideoOutputHook);
    EXPECT_FALSE(result.output.FrameInputHook || result.output.FrameOutputHook || result.output.Join);
    EXPECT_EQ(result.output.HookPixelFormat, 24);
    EXPECT_EQ(result.threadsRequested, 1);
    EXPECT_FALSE(result.disablePreview);
    EXPECT_EQ(result.mergeListPath, "");
}

// Size -1 x -1 and rates equal to the source's let both streams be copied. The options still carry
// rates and a scale filter beside "-c:v copy"; the test pins that string as it is.
TEST_F(CommandBuilderTest, MatchingSourceIsStreamCopiedWholeString)
{
    TDVDItem task = ProbedTask(".mp4", -1, -1);
    const BuildResult result = Build(task);
    EXPECT_EQ(result.output.Options, " -b:v 2000k -b:a 128k -ac 2 -ar 44100 -r 25 -c:a copy -c:v copy -aspect 16:9"
                                     " -t 10 -sn -map 0:v -map 0:1 -vf \"scale=1280:720\"");
    EXPECT_TRUE(result.disablePreview);
    // The build writes the resolved size over the -1 values and turns the codec marker "-1" into
    // an empty string. Code that reads the task after a build therefore sees different values from
    // those it put in.
    EXPECT_EQ(task.OutputWidth, 1280);
    EXPECT_EQ(task.OutputHeight, 720);
    EXPECT_EQ(task.VideoCodec, "");
    EXPECT_EQ(task.AudioCodec, "");
    EXPECT_FALSE(task.HasEffects);
}

// Width and height 0 mean no picture. VBR is switched on as well, yet the expected string has
// neither -qscale nor -b:v. The two spaces after -vn are part of the string being pinned.
TEST_F(CommandBuilderTest, AudioOnlyProfileWholeString)
{
    TDVDItem task = ProbedTask(".mp3", 0, 0);
    task.Lightness = 10;  // effects and subtitles cannot switch hooks on without a picture
    task.SubtitleIndex = 1;
    BuildSettings settings;
    settings.vbr = true;
    const BuildResult result = Build(task, settings);
    EXPECT_EQ(result.output.Options, " -b:a 128k -vol 200 -ac 2 -ar 44100 -vn  -t 10 -map 0:v -map 0:1");
    EXPECT_FALSE(result.output.VideoInputHook);
    EXPECT_FALSE(result.output.VideoOutputHook);
    // The flag follows the Lightness setting even though both hooks stay off, so it cannot be read
    // as a sign that a hook is active.
    EXPECT_TRUE(task.HasEffects);
}

// The filters are expected in a fixed order: crop, then turn or flip, then fitting the turned
// picture, then the box, then the final scale. Offsets and sizes in a later filter refer to the
// picture the earlier ones left, so changing the order changes the numbers.
TEST_F(CommandBuilderTest, PictureGeometry)
{
    RunCases({
        {"letter-box: 16:9 source in a 4:3 frame", nullptr,
         {"-vf \"pad=1280:960:0:120:black,scale=640:480\"", "-aspect 1.33333333333333"}, {}},
        {"pillar-box: 4:3 source in a 16:9 frame",
         [](TDVDItem& t, BuildSettings&) {
             // The full frame would be 480 * 16/9 = 853.33 wide and 852 is expected, the multiple
             // of four below it. The bar on the left is (852 - 640) / 2 = 106. The portrait row
             // behaves alike: 1280 * 4/3 = 1706.67 becomes 1704, with bars of (1704 - 720) / 2 =
             // 492.
             t.SourceWidth = 640;
             t.SourceHeight = 480;
             t.AspectClass = 0;
             t.SourceAspect = "1.33333333333333";
             Size(t, 1280, 720);
         },
         {"-vf \"pad=852:480:106:0:black,scale=1280:720\"", "-aspect 1.77777777777778"}, {}},
        {"pillar-box: wide target for a 16:9 source",
         [](TDVDItem& t, BuildSettings&) { Size(t, 640, 240); },
         {"-vf \"pad=1920:720:320:0:black,scale=640:240\"", "-aspect 2.66666666666667"}, {}},
        {"portrait source in a landscape frame",
         [](TDVDItem& t, BuildSettings&) {
             t.SourceWidth = 720;
             t.SourceHeight = 1280;
             t.AspectClass = 999;
             t.SourceAspect = "0.5625";
         },
         {"-vf \"pad=1704:1280:492:0:black,scale=640:480\""}, {}},
        {"unknown aspect label and unknown probed aspect use the frame's shape",
         [](TDVDItem& t, BuildSettings&) {
             // With neither label nor probed aspect usable, the shape comes from 1280 / 720, which
             // gives the same box as the first row. The absent entry makes sure the unusable "0"
             // is not written out as the aspect.
             t.AspectClass = 999;
             t.SourceAspect = "0";
         },
         {"pad=1280:960:0:120:black", "-aspect 1.33333333333333"}, {"-aspect 0"}},
        {"same shape, other size: scale only",
         [](TDVDItem& t, BuildSettings&) { Size(t, 854, 480); }, {"-vf \"scale=854:480\""}, {"pad="}},
        {"size -1 x -1 keeps the source size and still scales to it",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             // A rate other than the source's 2000k forces an encode, so the row shows the kept
             // size without a stream copy.
             t.VideoBitrate = 1500000;
         },
         {"-b:v 1500k", "-c:v libx264", "-aspect 16:9", "-vf \"scale=1280:720\""}, {"pad=", "-c:v copy"},
         [](const TDVDItem& t, const BuildResult&) {
             EXPECT_EQ(t.OutputWidth, 1280);
             EXPECT_EQ(t.OutputHeight, 720);
         }},
        {"source size into .wmv is boxed, not kept",
         [](TDVDItem& t, BuildSettings&) {
             // The shape is the same either way; the form of the option tells the two paths apart.
             // A kept size writes the label 16:9, a boxed one the computed 1.77777777777778.
             t.OutputExt = ".wmv";
             Size(t, 1280, 720);
         },
         {"-aspect 1.77777777777778", "-vf \"scale=1280:720\""}, {"-aspect 16:9"}},
        {"crop at the source's size: the size follows the crop",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.CropSet = true;
             // Left, right, top, bottom in source pixels, the right and bottom edges exclusive:
             // 1120 - 160 = 960 wide and 720 - 0 = 720 high, which the crop filter takes as
             // width:height:x:y.
             t.CropBox = {160, 1120, 0, 720};
         },
         {"-vf \"crop=960:720:160:0,scale=960:720\"", "-aspect 1.33333333333333", "-c:v libx264"}, {"pad="},
         [](const TDVDItem& t, const BuildResult& r) {
             Hooks(false, true)(t, r);
             // Still asked as the source's size, for the next build and the row.
             EXPECT_EQ(t.OutputWidth, -1);
             EXPECT_EQ(t.OutputHeight, -1);
         }},
        {"crop: odd box sizes round down to even",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.CropSet = true;
             // The box is 1120 - 161 = 959 by 720 - 1 = 719. The crop filter keeps those odd sizes
             // and the scale after it brings them to 958x718; the aspect is taken from the rounded
             // size, 958 / 718 = 1.33426.
             t.CropBox = {161, 1120, 1, 720};
         },
         {"-vf \"crop=959:719:161:1,scale=958:718\"", "-aspect 1.33426183844011"}, {}},
        {"crop: a 4:3 label on a 16:9 frame narrows the picture",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             // The label now says 4:3 while SourceAspect and the frame stay 16:9, so the pixels
             // count as narrower than square. The aspect written is that of the scaled size, 532 /
             // 720 = 0.73889.
             t.AspectClass = 0;
             t.CropSet = true;
             t.CropBox = {160, 1120, 0, 720};
         },
         {"-vf \"crop=960:720:160:0,scale=532:720\"", "-aspect 0.738888888888889"}, {}},
        {"crop into a profile's own frame: letter-boxed with the crop's aspect",
         [](TDVDItem& t, BuildSettings&) {
             t.CropSet = true;
             // The 1280x360 crop goes on a 1280x960 canvas with (960 - 360) / 2 = 300 lines above
             // it. As fractions of the height, the picture runs from 300 / 960 = 0.3125 to 660 /
             // 960 = 0.6875.
             t.CropBox = {0, 1280, 180, 540};  // 1280x360
         },
         {"-vf \"crop=1280:360:0:180,pad=1280:960:0:300:black,scale=640:480\"", "-aspect 1.33333333333333"}, {},
         PictureBox({0, 0.3125, 1, 0.6875})},
        {"crop with a profile frame the size of the source: pillar-boxed into that frame",
         [](TDVDItem& t, BuildSettings&) {
             // The size is given outright instead of as -1, and that decides the outcome: the
             // frame stays 1280x720 and the 960 wide crop gets bars of 160 on both sides. With -1
             // the same crop shrinks the frame to 960x720.
             Size(t, 1280, 720);
             t.CropSet = true;
             t.CropBox = {160, 1120, 0, 720};
         },
         {"-vf \"crop=960:720:160:0,pad=1280:720:160:0:black,scale=1280:720\"", "-aspect 1.77777777777778"}, {},
         [](const TDVDItem& t, const BuildResult& r) {
             PictureBox({0.125, 0, 0.875, 1})(t, r);
             EXPECT_EQ(t.OutputWidth, 1280);
         }},
        {"crop into a fixed-size codec's frame: H.263 gets its own size",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".3gp";
             t.VideoCodec = "h263";
             // The frame's shape is 176 / 144 = 1.2222, so the canvas height is 960 / 1.2222 =
             // 785.45, taken down to 784, and the bar above is (784 - 720) / 2 = 32.
             Size(t, 176, 144);
             t.CropSet = true;
             t.CropBox = {160, 1120, 0, 720};
         },
         {"crop=960:720:160:0,pad=960:784:0:32:black,scale=176:144\""}, {"scale=960:720"}},
        {"crop into a player's fixed frame",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".ipod";
             // Although -1 asks for the source's size, this target is expected to end at 320x240,
             // so the crop must not set the output size here.
             Size(t, -1, -1);
             t.CropSet = true;
             t.CropBox = {160, 1120, 0, 720};
         },
         {"crop=960:720:160:0,scale=320:240\""}, {"scale=960:720"}},
        {"crop: a box covering the frame adds no crop filter but counts as an effect",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.CropSet = true;
             // The crop removes nothing, but having it set is enough to rule out a stream copy.
             t.CropBox = {0, 1280, 0, 720};
         },
         {"-vf \"scale=1280:720\"", "-c:v libx264"}, {"crop=", "-c:v copy"},
         [](const TDVDItem& t, const BuildResult&) { EXPECT_TRUE(t.HasEffects); }},
        {"rotation: a quarter turn clockwise is fitted inside the frame with black bars",
         [](TDVDItem& t, BuildSettings&) { t.Rotation = 90; },
         {"-vf \"transpose=1,scale=404:720,pad=1280:720:438:0:black,pad=1280:960:0:120:black,scale=640:480"},
         {"hflip", "-c:v copy"},
         [](const TDVDItem& t, const BuildResult& r) {
             // The turned 720x1280 picture fits a 1280x720 frame at 720 * 720 / 1280 = 405 wide,
             // taken down to 404, with (1280 - 404) / 2 = 438 on the left. Its box then ends at
             // 438 + 404 = 842. The letter-box after it moves top and bottom to 120 / 960 and 840
             // / 960.
             Hooks(false, true)(t, r);
             // The turned picture's box, then the letter-box.
             PictureBox({438.0 / 1280, 0.125, 842.0 / 1280, 0.875})(t, r);
         }},
        {"rotation: 450 degrees is a quarter turn",
         [](TDVDItem& t, BuildSettings&) { t.Rotation = 450; }, {"-vf \"transpose=1,"}, {"transpose=2"}},
        {"rotation: a negative quarter turn goes counter-clockwise",
         [](TDVDItem& t, BuildSettings&) { t.Rotation = -90; }, {"-vf \"transpose=2,"}, {"transpose=1"}},
        {"rotation: a half turn is both flips, keeping the size",
         [](TDVDItem& t, BuildSettings&) { t.Rotation = -180; }, {"-vf \"hflip,vflip,pad=1280:960:0:120:black,"},
         {"transpose"}},
        {"flips: a horizontal flip and a half turn leave a vertical flip",
         [](TDVDItem& t, BuildSettings&) {
             // A half turn is a horizontal plus a vertical flip, so the two horizontal flips
             // cancel and one vflip is left.
             t.FlipHorizontal = true;
             t.Rotation = 180;
         },
         {"-vf \"vflip,pad=1280:960:0:120:black,"}, {"hflip"}},
        {"flips: a flip alone still converts the video",
         [](TDVDItem& t, BuildSettings&) { t.FlipVertical = true; }, {"-vf \"vflip,"}, {"-c:v copy"},
         Hooks(false, true)},
        {"rotation: a quarter turn at the source's size turns the frame with the picture",
         [](TDVDItem& t, BuildSettings&) {
             // The frame turns along with the picture, to 720x1280 with aspect 720 / 1280 =
             // 0.5625, so no bars are needed. With a profile's own size the frame stays put and
             // the turned picture is boxed.
             Size(t, -1, -1);
             t.Rotation = 90;
         },
         {"-vf \"transpose=1,scale=720:1280\"", "-aspect 0.5625"}, {"pad=", "-aspect 16:9", "-c:v copy"},
         [](const TDVDItem& t, const BuildResult&) {
             // The same-as-source size written back is the source's own.
             EXPECT_EQ(t.OutputWidth, 1280);
             EXPECT_EQ(t.OutputHeight, 720);
         }},
        {"rotation: a turned frame at the source's size gives the same strings when built again",
         [](TDVDItem& t, BuildSettings&) {
             // This is the state a first build leaves behind, when -1 has been replaced by
             // 1280x720. The explicit source size must therefore be treated like -1, or a second
             // build would box the picture. The 270 degrees come out as a counter-clockwise
             // quarter turn.
             t.OutputWidth = t.SourceWidth;
             t.OutputHeight = t.SourceHeight;
             t.Rotation = 270;
         },
         {"-vf \"transpose=2,scale=720:1280\""}, {"pad="}},
        {"rotation: a half turn at the source's size keeps the frame",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.Rotation = 180;
         },
         {"-vf \"hflip,vflip,scale=1280:720\"", "-aspect 16:9"}, {"transpose"}},
        {"crop then a quarter turn at the source's size: the cropped frame turns",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.CropSet = true;
             // The crop leaves 960x720, which turns to 720x960, hence the aspect 720 / 960 = 0.75.
             t.CropBox = {160, 1120, 0, 720};
             t.Rotation = 90;
         },
         {"-vf \"crop=960:720:160:0,transpose=1,scale=720:960\"", "-aspect 0.75"}, {"pad="}},
        {"crop then rotation: the turned box is fitted inside the cropped frame",
         [](TDVDItem& t, BuildSettings&) {
             t.CropSet = true;
             t.CropBox = {160, 1120, 0, 720};
             // The 960x720 crop turns to 720x960 and fits back into 960x720 at three quarters:
             // 540x720, with (960 - 540) / 2 = 210 on the left. That frame is already 4:3 like the
             // output, so no second pad follows.
             t.Rotation = 270;
         },
         {"-vf \"crop=960:720:160:0,transpose=2,scale=540:720,pad=960:720:210:0:black,scale=640:480\""}, {},
         PictureBox({210.0 / 960, 0, 750.0 / 960, 1})},
    });
}

// Video and sound are decided apart: an effect or a subtitle stops the video copy while the sound
// may still be copied. -vol goes with encoded sound, so its absence is a second sign of a copy.
TEST_F(CommandBuilderTest, StreamCopy)
{
    RunCases({
        {"codecs, rates and size match the container defaults",
         [](TDVDItem& t, BuildSettings&) { Size(t, -1, -1); }, {"-c:v copy", "-c:a copy"},
         {"-vol", "-c:v libx264", "-astrict"},
         [](const TDVDItem&, const BuildResult& r) { EXPECT_TRUE(r.disablePreview); }},
        {"same container copies codecs it does not know",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mkv";
             Size(t, -1, -1);
             // Matches the .mkv output. Sharing the container is what permits the copy, as neither
             // codec name is a known one.
             t.SourceFormat = "MKV";
             t.SourceVideoCodec = "weird (x)";
             t.SourceAudioCodec = "odd";
         },
         {"-c:v copy", "-c:a copy"}, {"-vol", "libx264", "ac3"}},
        {"AC-3 source audio goes into MP4 as it is",
         [](TDVDItem& t, BuildSettings&) { t.SourceAudioCodec = "ac3"; }, {"-c:a copy"}, {"-vol"}},
        {"an effect stops the video copy",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.Lightness = 20;
         },
         {"-c:v libx264", "-c:a copy"}, {"-c:v copy"}, Hooks(false, true)},
        {"a chosen subtitle stops the video copy",
         [](TDVDItem& t, BuildSettings&) {
             Size(t, -1, -1);
             t.SubtitleIndex = 1;
         },
         {"-c:v libx264"}, {"-c:v copy"}, Hooks(false, true)},
        {"another bit rate stops the copy",
         [](TDVDItem& t, BuildSettings&) {
             // Both rates must differ from the source's 2000000 and 128000, since the row expects
             // neither stream to be copied.
             Size(t, -1, -1);
             t.VideoBitrate = 1000000;
             t.AudioBitrate = 96000;
         },
         {"-c:v libx264", "-c:a aac -astrict experimental", "-vol 200"}, {"copy"}},
        {"a merge part is never copied",
         [](TDVDItem& t, BuildSettings& s) {
             Size(t, -1, -1);
             // The row otherwise matches the source fully, so the flag alone has to prevent both
             // copies.
             t.MergeFlag = true;
             s.programDir = s.outputFolder;
         },
         {"-c:v libx264", "-c:a aac", "-vol 200"}, {"copy"}},
        {"the chosen volume is passed on",
         [](TDVDItem& t, BuildSettings&) {
             // Differs from the source's 128000 so that the sound is encoded; a copied track would
             // carry no -vol and the chosen volume could not be seen.
             t.AudioBitrate = 192000;
             t.Volume = 150;
         },
         {"-vol 150"}, {"-vol 200"}},
    });
}

// The base source is 2000k H.264 video with 128k AAC sound. Where no rate is asked for, the
// expected video rate is that figure times a factor set by the source codec, the output codec and
// the container; the sound rate is held inside the container's band.
TEST_F(CommandBuilderTest, RatesAndBitRates)
{
    RunCases({
        {"VBR Highest replaces every -b:v",
         [](TDVDItem& t, BuildSettings& s) {
             s.vbr = true;
             // Level 0 gives -qscale 0.01 and level 2 gives 100. The row between them sets no
             // level and expects 4, so it also pins the default level.
             s.vbrLevel = 0;
             t.VideoBitrate = 1500000;
         },
         {"-qscale 0.01 "}, {"-b:v"}},
        {"VBR Medium", [](TDVDItem&, BuildSettings& s) { s.vbr = true; }, {"-qscale 4 "}, {"-b:v"}},
        {"VBR Lowest",
         [](TDVDItem&, BuildSettings& s) {
             s.vbr = true;
             s.vbrLevel = 2;
         },
         {"-qscale 100 "}, {"-b:v"}},
        {"profile bit rate", [](TDVDItem& t, BuildSettings&) { t.VideoBitrate = 1500000; }, {"-b:v 1500k"}, {}},
        {"H.264 source into AVI with another codec needs twice the rate",
         [](TDVDItem& t, BuildSettings&) {
             // The source rate of 2000k doubles to 4000k because the target codec is not H.264.
             // The rows after it keep 2000k for "h264", "libx264" and "x264", so the comparison
             // has to recognise all three names.
             t.OutputExt = ".avi";
             t.VideoCodec = "mpeg4";
         },
         {"-b:v 4000k", "-c:v mpeg4", "-c:a libmp3lame"}, {}},
        {"H.264 source into AVI as H.264 keeps the rate",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.VideoCodec = "h264";
         },
         {"-b:v 2000k", "-c:v libx264"}, {}},
        {"H.264 named by its encoder keeps the rate of an H.264 source: libx264",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.VideoCodec = "libx264";
         },
         {"-b:v 2000k", "-c:v libx264"}, {}},
        {"H.264 named by its encoder keeps the rate of an H.264 source: x264",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.VideoCodec = "x264";
         },
         {"-b:v 2000k", "-c:v libx264"}, {}},
        {"MPEG-4 source into MP4 as libx264 needs half the rate",
         [](TDVDItem& t, BuildSettings&) {
             // Going the other way halves the rate: 2000k becomes 1000k, whether the target is
             // named libx264 as here or left to the container.
             t.SourceFormat = "AVI";
             t.SourceVideoCodec = "mpeg4";
             t.VideoCodec = "libx264";
         },
         {"-b:v 1000k"}, {}},
        {"an unknown source bit rate leaves the rate to the encoder",
         [](TDVDItem& t, BuildSettings&) { t.SourceVideoBitrate = 0; }, {"-c:v libx264"}, {"-b:v"}},
        {"an odd source kept at its size is rounded down to even for the encoder",
         [](TDVDItem& t, BuildSettings&) {
             // The frame size is changed along with the source size, as ProbedTask sets them
             // equal. The absent entries are bare numbers, so an odd size is caught in whichever
             // filter it appears.
             t.SourceWidth = t.FrameWidth = 321;
             t.SourceHeight = t.FrameHeight = 241;
             t.OutputWidth = t.OutputHeight = -1;
             t.VideoBitrate = 500000;
         },
         {"-c:v libx264", "scale=320:240"}, {"321", "241"}},
        {"RealVideo source into AVI needs four times the rate",
         [](TDVDItem& t, BuildSettings&) {
             // The factors differ by container: 2000k becomes 8000k in AVI here, but 4000k in MP4
             // in the next row.
             t.OutputExt = ".avi";
             t.SourceFormat = "RMVB";
             t.SourceVideoCodec = "rv40";
         },
         {"-b:v 8000k"}, {}},
        {"RealVideo source into MP4 needs twice the rate",
         [](TDVDItem& t, BuildSettings&) {
             t.SourceFormat = "rm";
             t.SourceVideoCodec = "rv40";
         },
         {"-b:v 4000k"}, {}},
        {"MPEG-4 source into MP4 needs half the rate",
         [](TDVDItem& t, BuildSettings&) {
             t.SourceFormat = "AVI";
             t.SourceVideoCodec = "mpeg4 (simple profile)";
         },
         {"-b:v 1000k"}, {}},
        {"MPEG-4 source into AVI keeps the rate",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.SourceFormat = "AVI";
             t.SourceVideoCodec = "mpeg4";
         },
         {"-b:v 2000k"}, {}},
        {"profile frame rate", [](TDVDItem& t, BuildSettings&) { t.FrameRate = 29.97; }, {"-r 29.97"}, {}},
        {"source frame rate cut to two decimals",
         [](TDVDItem& t, BuildSettings&) { t.SourceFrameRate = 24000.0 / 1001.0; }, {"-r 23.97 "}, {}},
        {"source frame rate out of range gives 23.976",
         [](TDVDItem& t, BuildSettings&) { t.SourceFrameRate = 50; }, {"-r 23.976 "}, {}},
        {".mpg clamps a fast source to 29.97",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mpg";
             // The same 50 fps source gives 23.976 in MP4, so the clamp to 29.97 belongs to this
             // container.
             t.SourceFrameRate = 50;
         },
         {"-r 29.97 ", "-b:a 128k", "-b:v 4000k"}, {}},
        {".mpg clamps a slow source to 23.97",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mpg";
             t.SourceFrameRate = 15;
         },
         {"-r 23.97 "}, {}},
        {".mpg caps the audio rate at 192k",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mpg";
             t.AudioBitrate = 256000;
         },
         {"-b:a 192k"}, {}},
        {".mpg takes a rate inside its band",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mpg";
             t.AudioBitrate = 160000;
         },
         {"-b:a 160k"}, {}},
        {".mkv raises a low source audio rate to 128k",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mkv";
             t.SourceAudioBitrate = 96000;
         },
         {"-b:a 128k", "-c:a ac3", "-c:v libx264"}, {}},
        {"other containers cap at 256k", [](TDVDItem& t, BuildSettings&) { t.SourceAudioBitrate = 320000; },
         {"-b:a 256k"}, {}},
        {"other containers raise to 64k", [](TDVDItem& t, BuildSettings&) { t.SourceAudioBitrate = 32000; },
         {"-b:a 64k"}, {}},
        {".3gp: mono, 8000 Hz, 12.2k and no other audio rate",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".3gp";
             Size(t, 176, 144);
             // Six channels and a 96k sound rate are asked for and both must give way to the
             // container's fixed values. The count in the check makes sure the 12.2k option
             // replaces the other rate instead of standing beside it.
             t.SourceChannels = 6;
             t.AudioBitrate = 96000;
         },
         {"-b:a 12.2k", "-ac 1", "-ar 8000"}, {"-ac 6", "-ar 44100"},
         [](const TDVDItem&, const BuildResult& r) { EXPECT_EQ(CountOf(r.output.Options, "-b:a"), 1u); }},
        {".flv only takes its own sample rates",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".flv";
             t.SourceSampleRate = 48000;
         },
         {"-ar 44100"}, {"-ar 48000"}},
        {"profile sample rate", [](TDVDItem& t, BuildSettings&) { t.SampleRate = 48000; }, {"-ar 48000"}, {}},
        {"5.1 source into MP4 keeps six channels with AAC",
         [](TDVDItem& t, BuildSettings&) {
             t.SourceChannels = 6;
             // Differs from the source rate so that the sound is encoded; otherwise the AAC source
             // would be copied and the encoder would not show.
             t.AudioBitrate = 192000;
         },
         {"-ac 6", "-c:a aac"}, {}},
        {"5.1 source into AVI is mixed down to stereo",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.SourceChannels = 6;
         },
         {"-ac 2", "-c:a libmp3lame"}, {"-ac 6"}},
        {"profile asks for mono", [](TDVDItem& t, BuildSettings&) { t.Channels = 1; }, {"-ac 1"}, {"-ac 2"}},
        {"trim: duration of the section",
         [](TDVDItem& t, BuildSettings&) {
             // Times are in microseconds: 7500000 - 2500000 = 5000000, written as -t 5. The start
             // does not show up in this option string, hence the absent -ss.
             t.TrimStart = 2500000;
             t.TrimEnd = 7500000;
         },
         {"-t 5 "}, {"-ss"}},
        {"a section of 2.5 s", [](TDVDItem& t, BuildSettings&) { t.TrimEnd = 2500000; }, {"-t 2.5 "}, {}},
    });
}

// Disc targets hand codecs, size and rates to ffmpeg's -target preset, so their rows mostly list
// what must be missing. File names matter here too, because several of these extensions are
// internal names that are not used as the file's ending.
TEST_F(CommandBuilderTest, ContainerPresets)
{
    RunCases({
        {"DVD, PAL: target preset only",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".dvd";
             Size(t, 720, 576);
             // Norm item 1 selects PAL and 2 selects NTSC. Left at the default, the target is NTSC
             // but the file name says "auto", as the SVCD row shows.
             s.normItem = 1;
         },
         {"-target pal-dvd", "-aspect 1.77777777777778"}, {"-r ", "-c:a", "-c:v", "scale=", "-b:a"},
         FileEndsWith("/clip_pal_dvd.mpg")},
        {"VCD, NTSC",
         [](TDVDItem& t, BuildSettings& s) {
             // Upper case on purpose: the extension has to be recognised whatever its case, while
             // the file name comes out in lower case.
             t.OutputExt = ".VCD";
             Size(t, 352, 240);
             s.normItem = 2;
         },
         {"-target ntsc-vcd"}, {"-r ", "-c:v", "scale="}, FileEndsWith("/clip_ntsc_vcd.mpg")},
        {"SVCD, norm Auto is NTSC",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".svcd";
             Size(t, 480, 480);
         },
         {"-target ntsc-svcd"}, {"-r ", "-c:v", "scale="}, FileEndsWith("/clip_auto_svcd.mpg")},
        {"disc target without a probed aspect uses the frame's",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".dvd";
             // The shape comes from the probed 1280x720 frame, 1.7778, and not from the requested
             // 640x480, which would give 1.3333.
             t.SourceAspect = "0";
         },
         {"-target ntsc-dvd -aspect 1.77777777777778"}, {"-aspect 0"}},
        {"VOB is a DVD target in its own name",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".vob";
             Size(t, 720, 576);
             s.normItem = 1;
         },
         {"-target pal-dvd"}, {"-r ", "-c:v", "scale="}, FileEndsWith("/clip.vob")},
        {"PSP",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".psp";
             Size(t, 320, 240);
             t.AudioBitrate = 96000;
         },
         {"-f psp", "-c:a aac -astrict experimental", "-c:v mpeg4", "-ar 24000", "-r 15000/1001",
          "scale=320:240"},
         {"-ar 44100", "-r 25"}, FileEndsWith("/clip_psp.mp4")},
        {"PSP at the source's size: a quarter turn keeps the player's frame and boxes the picture",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".psp";
             Size(t, -1, -1);
             // A player's frame does not turn with the picture. The turned picture is boxed at
             // 404x720 inside 1280x720 first, and only then scaled to 320x240.
             t.Rotation = 90;
         },
         {"-f psp", "transpose=1,scale=404:720,pad=1280:720:438:0:black,", "scale=320:240\""},
         {"scale=240:320", "-aspect 0.75"}},
        {"iPod keeps a frame rate it has",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".ipod";
             Size(t, 320, 240);
         },
         {"-c:v mpeg4", "-c:a aac", "-r 25", "scale=320:240"}, {"-f ", "15000/1001"},
         FileEndsWith("/clip_ipod.mp4")},
        {"WebM",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".webm"; },
         {"-f webm", "-c:a libvorbis", "-c:v libvpx"}, {}, FileEndsWith("/clip.webm")},
        {"WMV",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".wmv"; },
         {"-c:a wmav2", "-c:v wmv2", "-b:v 4000k"}, {}},
        {"RealVideo 2",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".rm"; }, {"-c:v rv20"}, {},
         FileEndsWith("/clip_rv20.rm")},
        {"RealVideo 1",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".rm10"; }, {"-c:v rv10"}, {},
         FileEndsWith("/clip_rv10.rm")},
        {"Ogg",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".ogg"; }, {"-c:a libvorbis", "-c:v libtheora"}, {}},
        {"WMA is audio only",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".wma";
             Size(t, 0, 0);
         },
         {"-vn", "-c:a wmav2"}, {"-c:v", "-r ", "-b:v"}},
        {"MOV with the default audio encoder item takes AAC",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mov";
             // Not the source's 128000, so the sound is encoded and the choice of encoder shows.
             // The next row uses the same rate and changes just the encoder item.
             t.AudioBitrate = 192000;
         },
         {"-c:a aac"}, {}},
        {"MOV with another audio encoder item keeps the container's choice",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".mov";
             t.AudioBitrate = 192000;
             s.audioEncoderItem = 1;
         },
         {}, {"-c:a"}},
        {"DV has no frame rate option",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".dv"; }, {}, {"-r "}},
        {"DivX is tagged MPEG-4",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             // Mixed case on purpose. The name must be mapped to the mpeg4 encoder with a DIVX tag
             // and not be passed on as an encoder name. The known 25 fps is kept.
             t.VideoCodec = "DivX";
         },
         {"-c:v mpeg4 -tag:v DIVX -vstrict unofficial", "-r 25 "}, {"15000/1001", "-c:v divx"}},
        {"DivX without a frame rate gets 15000/1001",
         [](TDVDItem& t, BuildSettings&) {
             // DV writes no -r of its own, as an earlier row shows, so this is the combination in
             // which DivX has to supply a rate.
             t.OutputExt = ".dv";
             t.VideoCodec = "divx";
         },
         {"-c:v mpeg4 -tag:v DIVX -vstrict unofficial -r 15000/1001"}, {}},
        {"encoder name aliases",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".avi";
             t.VideoCodec = "xvid";
             t.AudioCodec = "dts";
         },
         {"-c:a dca", "-c:v libxvid"}, {}},
    });
}

// Encoders that would keep a 10-bit or 4:2:2 source's pixel format are told
// to write 8-bit 4:2:0; codecs made for more, and copies, are left alone.
TEST_F(CommandBuilderTest, PlainPixelFormatForPlayerCodecs)
{
    // Makes a setup for one container and encoder. The strings are captured by value because the
    // returned lambda outlives the call. Passing "-1" as the codec leaves the choice to the
    // container.
    const auto encoder = [](const std::string& ext, const std::string& codec) {
        return [ext, codec](TDVDItem& t, BuildSettings&) {
            t.OutputExt = ext;
            t.VideoCodec = codec;
        };
    };
    RunCases({
        {"H.264", encoder(".mp4", "libx264"), {"-c:v libx264 -pix_fmt yuv420p"}, {}},
        {"MPEG-4 Part 2", encoder(".avi", "mpeg4"), {"-c:v mpeg4 -pix_fmt yuv420p"}, {}},
        {"DivX is MPEG-4", encoder(".avi", "divx"), {"-tag:v DIVX", "-pix_fmt yuv420p"}, {}},
        {"MPEG-2", encoder(".mpg", "mpeg2video"), {"-pix_fmt yuv420p"}, {}},
        {"H.263", encoder(".3gp", "h263"), {"-pix_fmt yuv420p"}, {}},
        {"WMV by the container's default", encoder(".wmv", "-1"), {"-pix_fmt yuv420p"}, {}},
        {"VP8", encoder(".webm", "libvpx"), {"-pix_fmt yuv420p"}, {}},
        {"Theora", encoder(".ogg", "libtheora"), {"-pix_fmt yuv420p"}, {}},
        {"ProRes keeps its 4:2:2", encoder(".mov", "prores_ks"), {"-c:v prores_ks"}, {"-pix_fmt"}},
        {"HEVC keeps 10-bit", encoder(".mp4", "libx265"), {"-c:v libx265"}, {"-pix_fmt"}},
        {"a copy keeps the source's",
         [](TDVDItem& t, BuildSettings&) { Size(t, t.SourceWidth, t.SourceHeight); }, {"-c:v copy"}, {"-pix_fmt"}},
        {"a disc target sets its own",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".dvd"; }, {"-target ntsc-dvd"}, {"-pix_fmt"}},
    });
}

// Covers what is picked by index or counted: stream maps, subtitle handling, thread numbers and
// the hooks that drawing on the picture needs.
TEST_F(CommandBuilderTest, TracksSubtitlesThreadsAndHooks)
{
    // In the first row the track entry holds text that looks like options. Just its final number
    // may reach the string, and the count of two -map options, one for video and one for sound,
    // shows that nothing else got in.
    RunCases({
        {"a track entry gives only its stream number",
         [](TDVDItem& t, BuildSettings&) { t.AudioTracks = {"evil -map 1:0 -f null,1"}; }, {"-map 0:v -map 0:1"},
         {"-map 1:0", "null", "-f ", "evil"},
         [](const TDVDItem&, const BuildResult& r) { EXPECT_EQ(CountOf(r.output.Options, "-map"), 2u); }},
        {"the selected one of several tracks",
         [](TDVDItem& t, BuildSettings&) {
             t.AudioTracks = {"English aac, 44100 Hz, stereo,1", "French ac3, 48000 Hz, 5.1(side),2"};
             // The index counts list entries from zero, while the mapped number is the one ending
             // the entry: entry 1 ends in 2, giving 0:2. The 48000 and 5.1 inside the text must
             // not be taken for it.
             t.AudioTrackIndex = 1;
         },
         {"-map 0:v -map 0:2"}, {"-map 0:1"}},
        {"two-digit stream number",
         [](TDVDItem& t, BuildSettings&) { t.AudioTracks = {"Language 12"}; }, {"-map 0:12"}, {}},
        {"an entry that ends in no number maps stream 0",
         [](TDVDItem& t, BuildSettings&) { t.AudioTracks = {"Commentary;x"}; }, {"-map 0:v -map 0:0"}, {}},
        {"Default maps nothing", [](TDVDItem& t, BuildSettings&) { t.AudioTracks = {"Default"}; }, {}, {"-map"}},
        {"None maps nothing", [](TDVDItem& t, BuildSettings&) { t.AudioTracks = {"None"}; }, {}, {"-map"}},
        {"no video stream maps nothing", [](TDVDItem& t, BuildSettings&) { t.VideoStreamCount = 0; }, {},
         {"-map"}},
        {"no subtitle: -sn", nullptr, {" -sn"}, {"-c:s"}, Hooks(false, false)},
        {"a Matroska subtitle track is copied and drawn",
         [](TDVDItem& t, BuildSettings&) {
             t.OutputExt = ".mkv";
             t.SourceFormat = "MKV";
             // Index 1 is a track of the source here, whereas in the list ProbedTask sets up index
             // 1 is "Add subtitle". The meaning of an index thus depends on the list, which is why
             // this row replaces it.
             t.SubtitleTracks = {"None", "English,2", "Add subtitle"};
             t.SubtitleIndex = 1;
         },
         {"-c:s copy"}, {"-sn"}, Hooks(false, true)},
        {"an added subtitle file is drawn",
         [](TDVDItem& t, BuildSettings&) { t.SubtitleIndex = 1; }, {}, {"-sn", "-c:s"}, Hooks(false, true)},
        {"a track of a source other than Matroska is not drawn",
         [](TDVDItem& t, BuildSettings&) {
             // Same list and index as the Matroska row; just the source format differs, and the
             // output hook is then expected to stay off.
             t.SubtitleTracks = {"None", "English,2", "Add subtitle"};
             t.SubtitleIndex = 1;
         },
         {}, {}, Hooks(false, false)},
        {"libx264 with four cores",
         [](TDVDItem&, BuildSettings& s) { s.coreNumber = 4; }, {"-threads 4"}, {}, Threads(4)},
        {"Matroska counts its cores twice",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".mkv";
             // The encoder still gets -threads 4; the doubling to 8 shows up in the reported total
             // alone.
             s.coreNumber = 4;
         },
         {"-c:v libx264 ", "-threads 4"}, {}, Threads(8)},
        {"every encoder takes the core count: MOV with MPEG-4",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".mov";
             t.VideoCodec = "mpeg4";
             s.coreNumber = 4;
         },
         {"-c:v mpeg4", "-threads 4"}, {}, Threads(4)},
        {"one core limits the encoder to one thread, Matroska counts it twice",
         [](TDVDItem& t, BuildSettings&) { t.OutputExt = ".mkv"; }, {"-threads 1"}, {}, Threads(2)},
        {"AVI with MPEG-4 on two cores",
         [](TDVDItem& t, BuildSettings& s) {
             t.OutputExt = ".avi";
             t.VideoCodec = "mpeg4";
             s.coreNumber = 2;
         },
         {"-threads 2"}, {}, Threads(2)},
        {"a stream copy encodes nothing and takes no thread count",
         [](TDVDItem& t, BuildSettings& s) {
             // The source's size allows the copy. The total is then 0 despite four cores, so a
             // caller adding up totals counts nothing for this task.
             t.OutputWidth = t.OutputHeight = -1;
             s.coreNumber = 4;
         },
         {"-c:v copy"}, {"-threads"}, Threads(0)},
        {"flips and rotation switch the output hook on",
         [](TDVDItem& t, BuildSettings&) {
             t.FlipHorizontal = true;
             t.Rotation = 90;
         },
         {}, {}, Hooks(false, true)},
    });
}

// A task that is done or has no profile makes the build return false before it writes anything.
// That covers the task as well: a successful build would have changed the codec marker "-1".
TEST_F(CommandBuilderTest, SkippedTasksLeaveTheResultAlone)
{
    for (const char* reason : {"no profile", "done"}) {
        SCOPED_TRACE(reason);
        TDVDItem task = ProbedTask();
        // Wrapped in std::string to compare the text; comparing the two char pointers would
        // compare addresses.
        if (std::string(reason) == "done")
            task.Status = "Done";
        else
            task.ProfileName = "---";
        BuildResult result;
        // The marker text and the 7 below are put in so that a result which was reset can be told
        // from one that was not touched.
        result.output.Options = "untouched";
        result.threadsRequested = 7;
        BuildSettings settings;
        settings.outputFolder = dir_.path();
        EXPECT_FALSE(BuildOutputOptions(task, settings, result));
        EXPECT_EQ(result.output.Options, "untouched");
        EXPECT_EQ(result.threadsRequested, 7);
        EXPECT_EQ(task.OutputWidth, 640);
        EXPECT_EQ(task.VideoCodec, "-1");
    }
}

// Tests both sides of the boundary for the 10 s source: a start exactly at the end is refused, as
// nothing would be left to convert, while 9 s leaves one second and is built.
TEST_F(CommandBuilderTest, ASectionFromTheEndOnIsRefusedWithTheReason)
{
    struct Case {
        int64_t start;
        bool refused;
    };
    for (const Case& c : {Case{10000000, true}, Case{12000000, true}, Case{9000000, false}}) {
        SCOPED_TRACE(c.start);
        TDVDItem task = ProbedTask();
        task.TrimSet = true;
        task.TrimStart = c.start;
        BuildSettings settings;
        settings.outputFolder = dir_.path();
        BuildResult result;
        // The build returns true on success, so the expected value is the opposite of refused.
        EXPECT_EQ(BuildOutputOptions(task, settings, result), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(result.output.Options.empty());
            // The message gives the source's length as a clock time, 10000000 microseconds reading
            // 00:00:10.
            EXPECT_NE(result.refusal.find("at or after the end of the source (00:00:10)"), std::string::npos)
                << result.refusal;
        } else {
            EXPECT_TRUE(result.refusal.empty());
        }
    }
}

TEST_F(CommandBuilderTest, TasksOfOneBatchNeverShareAnOutput)
{
    // Two sources of one name from different folders, numbered alike after
    // a removal.
    TDVDItem first = ProbedTask();
    TDVDItem second = ProbedTask();
    second.SourceFile = "/media/other/clip.mp4";
    // A real file takes the plain name, so the first task must already move on to a numbered one.
    test::WriteFile(dir_.file("clip.mp4"), "taken");
    std::set<std::string> claimed;
    BuildSettings settings;
    // Nothing is written between the two builds, so the disk cannot show that clip_(new_1).mp4 is
    // spoken for. The shared set is how the second task learns of it, and it must outlive both
    // builds because the settings hold its address.
    settings.claimedOutputs = &claimed;
    const BuildResult a = Build(first, settings);
    const BuildResult b = Build(second, settings);
    EXPECT_EQ(a.output.FileName, dir_.file("clip_(new_1).mp4"));
    EXPECT_EQ(b.output.FileName, dir_.file("clip_(new_2).mp4"));
    // The two names handed out are in the set; clip.mp4, found on disk, is not added.
    EXPECT_EQ(claimed.size(), 2u);
    // The task holds the name really written.
    EXPECT_EQ(first.OutputFile, a.output.FileName);
    EXPECT_EQ(second.OutputFile, b.output.FileName);
}

// The build changes its own input, so a second run starts from a different task. Here the sound
// codec goes from "Smart Fit" to an empty string, and both forms must lead to the same options.
TEST_F(CommandBuilderTest, BuildingTwiceGivesTheSameStrings)
{
    TDVDItem task = ProbedTask(".mkv", -1, -1);
    task.VideoCodec = "x264";
    task.AudioCodec = "Smart Fit";
    task.CropSet = true;
    // A 1260x700 box with the size left at -1, so the second build has to work out the size from
    // the crop again.
    task.CropBox = {10, 1270, 10, 710};
    const BuildResult first = Build(task);
    EXPECT_EQ(task.VideoCodec, "x264");
    EXPECT_EQ(task.AudioCodec, "");
    const BuildResult second = Build(task);
    EXPECT_EQ(first.output.Options, second.output.Options);
    EXPECT_EQ(first.output.FileName, second.output.FileName);  // nothing was written in between
}

}  // namespace
}  // namespace orvanta
