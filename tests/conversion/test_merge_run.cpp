// A run that holds merge groups: every part converted to the common frame
// and rates (a silent track for a part without sound, a black picture for
// a song among videos, a turned part upright), then each group joined by
// stream copy into "Merge Item " + n.

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion/conversion_run.h"
#include "conversion/merge_groups.h"
#include "conversion/silent_wave.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"
#include "platform/event_loop.h"
#include "tests/support/merge_fixtures.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/quiet_run_ui.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::Ffprobe;
using test::TempDir;

// Stands in for both interfaces the run takes, so one object is passed twice. Opening a folder or
// showing a file reports success without doing it, and nothing here can switch the machine off.
struct NoDesktop : Shell, Power {
    bool OpenFolder(const std::string&) override { return true; }
    bool RevealFile(const std::string&) override { return true; }
    bool OpenUrl(const std::string&) override { return false; }
    bool PowerOff() override { return false; }
    bool Reboot() override { return false; }
};

// Keeps the questions it was asked (and declines them).
struct AskingUi : test::QuietRunUi {
    using QuietRunUi::QuietRunUi;
    // The comma operator stores the question first and then gives false, the answer no.
    bool AskQuestion(const std::string& text) override { return questions.push_back(text), false; }
    std::vector<std::string> questions;
};

// A size, frame rate, sample rate or channel count of -1 fixes nothing, so the group's common
// frame and rates decide. Only the two bit rates are set here, in bits per second.
TFormat SourceSizeMp4()
{
    TFormat f;
    f.Ext = ".mp4";
    f.Name = "MP4 Video";
    f.Title = "MP4";
    f.Width = -1;
    f.Height = -1;
    f.VideoBitrate = 400000;
    f.FrameRate = -1;
    f.SampleRate = -1;
    f.AudioBitrate = 96000;
    f.Channels = -1;
    f.AudioEncoder = "-1";
    f.VideoEncoder = "-1";
    return f;
}

// Drives real conversions in temporary folders: one for sources, one for the program's own files
// and one for results. A test calls Add for each source, then Missions once, then RunToEnd, and
// only then looks at the output. Engine events reach the run through the event loop, so nothing
// moves on unless the loop is run.
class MergeRunTest : public ::testing::Test {
protected:
    MergeRunTest() : engine(loop.Poster()), ui(loop), run(engine, tasks, ui, desktop, desktop)
    {
        engine.OnProgress = [this](const TProgressInfo& i) { run.UpdateProgress(i); };
        // A negative index tells that the engine's whole batch has ended, not one task. That alone
        // does not end the run, since the joins follow the parts. The run must handle the event
        // first and is then asked whether it is still going.
        engine.OnTerminate = [this](const TTerminateInfo& i) {
            run.TaskEnded(i);
            if (i.TaskIndex < 0 && !run.Running())
                ended = true;
        };
        fs::create_directory(out.path() + "/out");
        // The parts' temporary files go to the folder MergeVideo under this one, the folder
        // MergeFolderEmpty looks into.
        settings.build.programDir = program.path() + "/";
        settings.build.outputFolder = out.path() + "/out/";
        settings.processorCount = 2;
        settings.outputDirSetting = settings.build.outputFolder;
    }

    // Probes the file as it is now, so it must be complete before the call. The new row's number
    // is the count of files added before it.
    void Add(const std::string& file)
    {
        TFFDecoder prober;
        SourceProbe probe(prober, PlainMusicPicture());
        ASSERT_TRUE(probe.AddSourceFile(file, profile, 0, tasks)) << file;
    }

    // One mission per list of task rows, accepted as the window's OK does.
    void Missions(const std::vector<std::vector<int>>& groups)
    {
        // The tiles must be filled from the task list first; with none there before, a tile's
        // number is then the same as its row's.
        SyncMergeVideos(missions, tasks);
        for (const auto& rows : groups) {
            missions.ClearSelection();
            for (int row : rows)
                missions.SelectVideo(row, true);
            ASSERT_GE(missions.NewMission(), 0);
        }
        // Accepting comes after all missions are made, because it folds rows into groups and so
        // shifts the row numbers the lists were written with.
        AcceptMissions(missions, tasks, profile, 0, nullptr);
    }

    // If the run does not start, the assertion leaves this method before the loop is entered,
    // which would otherwise wait for an end that never comes. It leaves only this method, though,
    // and the test itself goes on.
    void RunToEnd()
    {
        // Cleared before the start, so that an end reported by the new run cannot be wiped out
        // afterwards.
        ended = false;
        ASSERT_TRUE(run.StartRun(settings));
        loop.RunUntil([this] { return ended; }, [this] { run.UpdateRemainingTimes(); },
                      std::chrono::milliseconds(200));
    }

    std::vector<std::string> OutputFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out.path() + "/out"))
            names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Throws if the folder does not exist, so the folder itself has to be there after a run, with
    // nothing in it.
    bool MergeFolderEmpty() const { return fs::is_empty(program.path() + "/MergeVideo"); }

    std::string Merged() const { return out.path() + "/out/Merge Item 1.mp4"; }

    // The run said nothing; its joined file holds one sound stream and
    // videos picture streams, the first videos at width x height.
    test::ProbedFile Joined(int videos, int width = 0, int height = 0)
    {
        EXPECT_TRUE(ui.notices.empty()) << (ui.notices.empty() ? std::string() : ui.notices.front());
        const test::ProbedFile probed = Ffprobe(Merged());
        EXPECT_TRUE(probed.ok);
        EXPECT_EQ(probed.count("video"), videos);
        EXPECT_EQ(probed.count("audio"), 1);
        // A file of songs has no video stream, so the sizes are not compared and may be left at 0.
        if (const test::ProbedStream* video = probed.first("video")) {
            EXPECT_EQ(video->width, width);
            EXPECT_EQ(video->height, height);
        }
        return probed;
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse: the loop comes before the engine and ui that are built on it, and the engine,
    // tasks, ui and desktop before the run that is given them.
    TempDir media, program, out;
    TFormat profile = SourceSizeMp4();
    EventLoop loop;
    TFFEncoder engine;
    TaskList tasks;
    AskingUi ui;
    NoDesktop desktop;
    ConversionRun run;
    RunSettings settings;
    MergeMissions missions;
    bool ended = false;
};

// Each clip differs in frame, frame rate and sound, and the third has no sound at all, so it needs
// a silent track to be joined by stream copy. The lengths add up to 1.0 + 1.2 + 0.8 = 3.0 seconds.
TEST_F(MergeRunTest, ThreeClipsOfDifferentSizesAndRatesBecomeOneFile)
{
    Add(test::MakeMergeClip(media, "a.mp4", 1.0, 320, 240, 25, 44100));
    Add(test::MakeMergeClip(media, "b.mp4", 1.2, 480, 360, 30, 48000));
    Add(test::MakeMergeClip(media, "c.mp4", 0.8, 640, 480, 24, 0));  // no sound
    Missions({{0, 1, 2}});
    ASSERT_EQ(tasks.Count(), 1);
    RunToEnd();

    ASSERT_EQ(OutputFiles(), (std::vector<std::string>{"Merge Item 1.mp4"}));
    const std::string merged = Merged();
    // Heights 240 and 480: h = 360, w = 640 x 360 / 480 = 480.
    const auto probed = Joined(1, 480, 360);
    ASSERT_NE(probed.first("audio"), nullptr);
    EXPECT_EQ(probed.first("audio")->sampleRate, 48000);  // the largest
    EXPECT_EQ(probed.first("audio")->channels, 2);
    EXPECT_NEAR(probed.duration, 3.0, 0.2);

    // The joints lie where a part ends and another begins, at 1.0 and at 1.0 + 1.2 = 2.2. Sound
    // and picture must stop within 40 ms of each other there, or the parts after it would play out
    // of step.
    for (const test::JointCheck& joint : test::EndsBeforeJoints(merged, {1.0, 2.2})) {
        EXPECT_NEAR(joint.audioEnd, joint.videoEnd, 0.040);
        // Keeps two ends of zero from passing as equal.
        EXPECT_GT(joint.videoEnd, 0.5);
    }

    EXPECT_TRUE(tasks[0].Converted);
    EXPECT_EQ(tasks[0].ProgressPercent, 100);
    EXPECT_TRUE(MergeFolderEmpty());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Tasks have been merged!\rDo you want to open output folder?");
}

TEST_F(MergeRunTest, TwoMissionsGiveTwoFiles)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        Add(test::MakeMergeClip(media, name, 0.6, 160, 120, 25, 44100));
    Missions({{0, 1}, {2, 3}});
    ASSERT_EQ(tasks.Count(), 2);
    RunToEnd();
    EXPECT_TRUE(ui.notices.empty());
    ASSERT_EQ(OutputFiles(), (std::vector<std::string>{"Merge Item 1.mp4", "Merge Item 2.mp4"}));
    for (const std::string& name : OutputFiles()) {
        const auto probed = Ffprobe(out.path() + "/out/" + name);
        // Two clips of 0.6 seconds each.
        EXPECT_NEAR(probed.duration, 1.2, 0.2) << name;
    }
    EXPECT_TRUE(MergeFolderEmpty());
}

// One group's failure must not take the other with it: the first is joined and marked as
// converted, the second gives no file. The parts converted for the failed group have to be removed
// as well.
TEST_F(MergeRunTest, AFailedPartLeavesNoMergedFileAndNoTemporaryFiles)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        Add(test::MakeMergeClip(media, name, 0.6, 160, 120, 25, 44100));
    Missions({{0, 1}, {2, 3}});
    // The second group's last source turns into garbage after it was added.
    test::WriteFile(tasks[1].MergeParts[1]->SourceFile, std::string(4096, 'x'));
    RunToEnd();
    // The failure must reach the user, and the spoilt group stays unconverted.
    ASSERT_FALSE(ui.notices.empty());
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"Merge Item 1.mp4"}));
    EXPECT_TRUE(tasks[0].Converted);
    EXPECT_FALSE(tasks[1].Converted);
    EXPECT_TRUE(MergeFolderEmpty());
}

TEST_F(MergeRunTest, ASongAmongVideosPlaysOverBlackInTheVideosFrame)
{
    Add(test::MakeMergeClip(media, "a.mp4", 0.6, 320, 240, 25, 44100));
    Add(test::MakeBeepTone(media, "song.mp3", 0.6, 44100, 2));
    Add(test::MakeMergeClip(media, "b.mp4", 0.6, 480, 360, 25, 44100));
    Missions({{0, 1, 2}});
    RunToEnd();
    // The song's height 0 has no say: heights 240 and 360 give 300, not a
    // frame halved to 240 x 180.
    Joined(1, 400, 300);
    const std::string merged = Merged();
    // The picture runs on through the song, black, and the videos after it.
    EXPECT_GT(test::PlayedSeconds(merged), 1.7);
    // The song plays from 0.6 to 1.2 seconds, so 0.9 is in its middle and must be dark. At 1.5 the
    // second video is on, and its picture must be back.
    EXPECT_LT(test::MeanByte(test::DecodedPicture(merged, "gray", "select='gte(t,0.9)'")), 30);
    EXPECT_GT(test::MeanByte(test::DecodedPicture(merged, "gray", "select='gte(t,1.5)'")), 40);
    const auto ends = test::EndsBeforeJoints(merged, {0.6, 1.2});
    for (const test::JointCheck& joint : ends)
        EXPECT_NEAR(joint.audioEnd, joint.videoEnd, 0.040);
    EXPECT_TRUE(MergeFolderEmpty());
}

// With no part that has a picture there is no common frame and no black picture is put in, so the
// joined file holds sound only, though its name still ends in the profile's .mp4. A stereo and a
// mono song of different sample rates must first be brought to common rates.
TEST_F(MergeRunTest, AMissionOfSongsMakesASoundFile)
{
    Add(test::MakeBeepTone(media, "one.mp3", 0.5, 44100, 2));
    Add(test::MakeBeepTone(media, "two.wav", 0.5, 22050, 1));
    Missions({{0, 1}});
    RunToEnd();
    EXPECT_NEAR(Joined(0).duration, 1.0, 0.1);
}

TEST_F(MergeRunTest, ATurnedPartTakesItsUprightSizeAndComesOutUpright)
{
    Add(test::MakeMergeClip(media, "wide.mp4", 0.6, 320, 240, 25, 44100));
    // Stored 320 x 180, white left and black right; shown turned a quarter
    // clockwise it stands 180 x 320, white on top.
    const std::string stored = media.file("stored.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i",
                              "color=black:size=320x180:rate=25:duration=0.6,drawbox=x=0:y=0:w=160:h=180:"
                              "color=white:thickness=fill",
                              "-f", "lavfi", "-i", "sine=sample_rate=44100:duration=0.6", "-c:v", "libx264", "-preset",
                              "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", stored}));
    // The copy keeps the stored pixels and only adds the turn as a display matrix, so the part has
    // to be turned when it is converted.
    ASSERT_TRUE(test::CopyWithDisplayMatrix(stored, media.file("turned.mp4"), 90, false, false));
    Add(media.file("turned.mp4"));
    Missions({{0, 1}});
    RunToEnd();
    // Heights 240 and 320 (upright): h = 280, w = 320 x 280 / 320 = 280.
    // The stored 320 x 180 would have given 280 x 210.
    Joined(1, 280, 280);
    const std::string picture = test::DecodedPicture(Merged(), "gray", "select='gte(t,0.9)'");
    // Gray has one byte for each pixel, and the halves below are top and bottom only if the
    // picture is exactly 280 rows of 280; the cut then falls after row 140.
    ASSERT_EQ(picture.size(), 280u * 280u);
    const std::string top = picture.substr(0, picture.size() / 2);
    const std::string bottom = picture.substr(picture.size() / 2);
    // Left unturned, white would lie beside black, both halves would have the same mean and the
    // check would fail. Turned the wrong way, the bottom would be the brighter one.
    EXPECT_GT(test::MeanByte(top), test::MeanByte(bottom) + 40);
}

// The clips use yuv444p because H.264 with halved colour planes cannot hold an odd size such as 1
// x 1. The common frame is raised to 2 x 2, which the encoder takes.
TEST_F(MergeRunTest, OnePixelVideosStillJoinIntoAPicture)
{
    for (const char* name : {"dot1.mp4", "dot2.mp4"}) {
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=16x16:rate=25:duration=0.4", "-f", "lavfi", "-i",
                                  "sine=sample_rate=44100:duration=0.4", "-vf", "scale=1:1", "-c:v", "libx264",
                                  "-pix_fmt", "yuv444p", "-c:a", "aac", media.file(name)}));
        Add(media.file(name));
    }
    Missions({{0, 1}});
    RunToEnd();
    EXPECT_NEAR(Joined(1, 2, 2).duration, 0.8, 0.1);
}

TEST(SilentWave, ATrackTwoSecondsLongerThanThePart)
{
    TempDir dir;
    const std::string file = dir.file("temp0.wav");
    std::string error;
    ASSERT_TRUE(MakeSilentWave(file, SilentWaveSeconds(1500000), error)) << error;
    const auto probed = Ffprobe(file);
    ASSERT_TRUE(probed.ok);
    ASSERT_EQ(probed.count("audio"), 1);
    EXPECT_EQ(probed.first("audio")->channels, 2);
    EXPECT_EQ(probed.first("audio")->sampleRate, 44100);
    EXPECT_NEAR(probed.duration, 3.5, 0.001);
    // A file that cannot be written says why and leaves nothing.
    EXPECT_FALSE(MakeSilentWave(dir.file("no/such/folder/temp1.wav"), 1, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvanta
