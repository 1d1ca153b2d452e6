/*
 * Runs real conversions of small generated clips through ConversionRun and the engine, with a
 * scripted window and a recording desktop in place of the real ones. The engine's events pass
 * through a gate into the event loop, whose handlers pass them on to the run and note when it has
 * ended. A test adds clips, sets up the answers and settings, calls Start and then WaitForEnd, and
 * afterwards checks the task rows, the output files and what the window and desktop recorded. Two
 * small groups at the end check the remaining time texts and the reading of a duration from an
 * option string without any conversion.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "conversion/conversion_run.h"
#include "tests/support/event_gate.h"
#include "conversion/remaining_time.h"
#include "conversion/subtitle_cache.h"
#include "core/profile_apply.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::Ffprobe;
using test::TempDir;

// Answers the run's window requests from a script and records them.
class ScriptedUi : public RunUi {
public:
    explicit ScriptedUi(EventLoop& loop) : loop_(loop) {}
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    bool AskQuestion(const std::string& text) override
    {
        questions.push_back(text);
        // Answers are used up in order, and an empty script means No. A question nobody expected
        // is therefore declined, but it still shows up in questions.
        bool answer = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    void SetQueueing(bool) override {}
    void ShowRunning(bool running) override { runningShown = running; }
    void SaveAndDisableControls() override { ++disabled; }
    void RestoreControls() override { ++restored; }
    // The wait window shows once the stop was asked for: the held workers
    // may go on, and stop at once.
    void ShowWaitWindow(bool on) override
    {
        if (on && onWaitWindow)
            onWaitWindow();
    }
    // Keeps handling loop events until CloseSubtitleWait clears the flag, much as a modal window
    // would. The flag has to be set before the loop is entered, or the wait would be over at once.
    void RunSubtitleWait() override
    {
        subtitleWaitOpen = true;
        loop_.RunUntil([this] { return !subtitleWaitOpen; }, {}, std::chrono::milliseconds(50));
    }
    void SetSubtitleProgress(int) override {}
    void CloseSubtitleWait() override { subtitleWaitOpen = false; }
    void SetProgressTimer(bool on) override { timerOn = on; }
    void RepaintList() override { ++repaints; }
    void PrepareForRun() override {}
    void PlaySound(const std::string& file) override { sounds.push_back(file); }
    void CloseMainWindowSoon() override { closeRequested = true; }

    std::vector<std::string> notices, questions, sounds;
    std::deque<bool> answers;
    std::function<void()> onWaitWindow;
    int repaints = 0;
    bool runningShown = false, timerOn = false, closeRequested = false, subtitleWaitOpen = false;
    int disabled = 0, restored = 0;

private:
    EventLoop& loop_;
};

// One object plays both the shell and the power control, which is why the fixture passes it to the
// run twice. The comma expressions record the call first and then report success.
struct FakeDesktop : Shell, Power {
    bool OpenFolder(const std::string& f) override { return opened.push_back(f), true; }
    bool RevealFile(const std::string& f) override { return revealed.push_back(f), true; }
    bool OpenUrl(const std::string&) override { return false; }
    bool PowerOff() override { return ++powerOffs, true; }
    bool Reboot() override { return ++reboots, true; }
    std::vector<std::string> opened, revealed;
    int powerOffs = 0, reboots = 0;
};

TFormat Mp4Profile()
{
    TFormat f;
    f.Ext = ".mp4";
    f.Name = "MP4 Video";
    f.Title = "MP4";
    // Half the 320 x 240 of the generated clips, so an output of this size shows that the picture
    // really was scaled.
    f.Width = 160;
    f.Height = 120;
    f.VideoBitrate = 300000;
    f.FrameRate = -1;
    f.SampleRate = -1;
    f.AudioBitrate = 64000;
    f.Channels = -1;
    f.AudioEncoder = "-1";
    f.VideoEncoder = "-1";
    return f;
}

class ConversionRunTest : public ::testing::Test {
protected:
    // The engine's events go through the gate and are then posted to the loop, so the handlers
    // below run while a test is inside the loop.
    ConversionRunTest() : engine(gate.Wrap(loop.Poster())), ui(loop), run(engine, tasks, ui, desktop, desktop)
    {
        // Workers run freely unless a test closes the gate. The wait window opens it again, so
        // that a cancelled run with held workers can come to its end.
        gate.Open();
        ui.onWaitWindow = [this] { gate.Open(); };
        engine.OnProgress = [this](const TProgressInfo& i) { run.UpdateProgress(i); };
        // The run handles the event first, so its rows and questions are settled before ended
        // releases WaitForEnd. A negative TaskIndex stands for the end of the whole run, not of
        // one task.
        engine.OnTerminate = [this](const TTerminateInfo& i) {
            run.TaskEnded(i);
            if (i.TaskIndex < 0 && !ui.subtitleWaitOpen)
                ended = true;
        };
        // The folder has to exist even when a run writes nothing: std::filesystem::is_empty, used
        // by the cancel test, throws on a missing path.
        std::filesystem::create_directory(out.path() + "/out");
        settings.build.programDir = program.path() + "/";
        settings.build.outputFolder = out.path() + "/out/";
        settings.build.coreNumber = 1;
        settings.processorCount = 2;
        settings.outputDirSetting = settings.build.outputFolder;
    }

    // Makes a 320 x 240 clip and adds it to the list through the real probe, so its row is filled
    // as for a user's file. The ASSERT leaves only this helper; a test that calls it goes on after
    // a failure.
    void AddClip(const std::string& name, double seconds = 1.0)
    {
        const std::string file = test::MakeMp4(media, name, seconds, 320, 240);
        TFFDecoder prober;
        SourceProbe probe(prober, PlainMusicPicture());
        ASSERT_TRUE(probe.AddSourceFile(file, Mp4Profile(), 0, tasks)) << file;
    }

    bool Start()
    {
        // Cleared before the run starts, so that the end of an earlier run in the same test is not
        // taken for this one's.
        ended = false;
        return run.StartRun(settings);
    }

    void WaitForEnd()
    {
        // The 200 ms tick stands in for the window's progress timer and exercises the remaining
        // time update during the conversion.
        loop.RunUntil([this] { return ended; }, [this] { run.UpdateRemainingTimes(); },
                      std::chrono::milliseconds(200));
    }

    // Members are destroyed in reverse order, so the folders declared first outlive the run and
    // the engine that work in them. The loop and the gate likewise come before the engine, whose
    // construction uses both.
    TempDir media, program, out;
    EventLoop loop;
    // Closed, it holds every worker right after the event it posts.
    EventGate gate;
    TFFEncoder engine;
    TaskList tasks;
    ScriptedUi ui;
    FakeDesktop desktop;
    ConversionRun run;
    RunSettings settings;
    bool ended = false;
};

TEST_F(ConversionRunTest, NothingToConvertShowsTheNotice)
{
    EXPECT_FALSE(Start());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], "Please select at least ONE task!\r[Already converted task(s) cannot be selected again]");
    EXPECT_FALSE(ui.runningShown);

    AddClip("a.mp4");
    // An unchecked row counts the same as an empty list: the run does not start and the notice
    // appears a second time.
    tasks[0].Checked = false;
    EXPECT_FALSE(Start());
    EXPECT_EQ(ui.notices.size(), 2u);
}

TEST_F(ConversionRunTest, ThreeTasksConvertInParallelAndTheFolderIsOffered)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        AddClip(name);
    // The single answer is for the question about the output folder.
    ui.answers = {true};
    ASSERT_TRUE(Start());
    EXPECT_EQ(engine.TaskCount(), 3);
    WaitForEnd();

    for (int i = 0; i < tasks.Count(); ++i) {
        EXPECT_TRUE(tasks[i].Converted) << i;
        EXPECT_EQ(tasks[i].Status, "Done");
        EXPECT_EQ(tasks[i].ProgressPercent, 100);
        // All three rows were queued, so the engine's task index and the row index are the same
        // here.
        const std::string output = engine.GetOutputOptions(i).FileName;
        const auto probed = Ffprobe(output);
        ASSERT_TRUE(probed.ok) << output;
        ASSERT_NE(probed.first("video"), nullptr);
        EXPECT_EQ(probed.first("video")->width, 160);
        EXPECT_EQ(probed.first("video")->codecName, "h264");
        EXPECT_NEAR(probed.duration, 1.0, 0.1);
    }
    EXPECT_TRUE(ui.notices.empty());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "3 tasks has been finished.\rDo you want to open output folder?");
    ASSERT_EQ(desktop.revealed.size(), 1u);
    // Three files were written but just one is revealed, the last output.
    EXPECT_EQ(desktop.revealed[0], run.LastOutputFile());
    EXPECT_EQ(ui.disabled, ui.restored);
    EXPECT_FALSE(ui.runningShown);

    // Converted tasks are not queued again.
    EXPECT_FALSE(Start());
    // The successful run gave no notice, so this one comes from the refused second start.
    EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(ConversionRunTest, AFailingTaskIsReportedAndTheOthersConvert)
{
    AddClip("good.mp4");
    AddClip("bad.mp4");
    // The second source turns into garbage after it was added.
    test::WriteFile(tasks[1].SourceFile, std::string(4096, 'x'));
    ui.answers = {false};
    Start();
    WaitForEnd();
    EXPECT_TRUE(tasks[0].Converted);
    EXPECT_FALSE(tasks[1].Converted);
    EXPECT_EQ(tasks[1].ProgressPercent, 0);
    ASSERT_FALSE(ui.notices.empty());
    const std::string& notice = ui.notices.back();
    // Either wording is accepted, because the broken source may be reported as an open error or as
    // a title that cannot be converted.
    EXPECT_TRUE(notice.starts_with("Title open error: ") || notice.find(" can not be convert") != std::string::npos)
        << notice;
    // Nobody cancelled: the failure is not called a cancel.
    EXPECT_FALSE(run.Cancelled());
    ASSERT_EQ(ui.questions.size(), 1u);
    // The count covers finished tasks only, so one good and one failed task give "1 task". The
    // answer was No, and nothing is revealed.
    EXPECT_EQ(ui.questions[0], "1 task has been finished.\rDo you want to open output folder?");
    EXPECT_TRUE(desktop.revealed.empty());
}

TEST_F(ConversionRunTest, TwoTasksOfOneNameWriteTwoFiles)
{
    // As after adding /a/x.mp4 and /b/x.mp4, removing the first and adding
    // /c/x.mp4: both rows are numbered 2.
    AddClip("b.mp4");
    AddClip("c.mp4");
    tasks[0].OutputName = tasks[1].OutputName = "x_mp4_Output_2";
    // NoAction asks nothing at the end, so no answer has to be scripted.
    settings.completion = CompletionAction::NoAction;
    ASSERT_TRUE(Start());
    WaitForEnd();
    ASSERT_TRUE(tasks[0].Converted && tasks[1].Converted);
    // Both rows would report success even if they had written to one path, so the recorded paths
    // are compared before each file is probed.
    EXPECT_NE(tasks[0].OutputFile, tasks[1].OutputFile);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Ffprobe(tasks[i].OutputFile).ok) << tasks[i].OutputFile;
}

TEST_F(ConversionRunTest, SubtitlesOfSourcesOfOneNameAreExtractedApart)
{
    // The two files differ only in their folder. A cache path made from the bare name "same.mkv"
    // would let one source's subtitles replace the other's.
    TempDir first, second;
    for (const TempDir* dir : {&first, &second}) {
        const std::string file = test::MakeMkvWithTracks(*dir, "same.mkv", 1.0);
        TFFDecoder prober;
        SourceProbe probe(prober, PlainMusicPicture());
        ASSERT_TRUE(probe.AddSourceFile(file, Mp4Profile(), 0, tasks)) << file;
    }
    for (int i = 0; i < tasks.Count(); ++i) {
        ASSERT_EQ(tasks[i].SourceFormat, "MKV");
        ASSERT_GE(tasks[i].SubtitleTracks.size(), 3u);  // None, the track, Add subtitle
        // Entry 0 is None, so 1 picks the track inside the file; the same 1 goes into
        // ExtractedSubtitlePath below.
        tasks[i].SubtitleIndex = 1;
    }
    settings.completion = CompletionAction::NoAction;
    ASSERT_TRUE(Start());
    WaitForEnd();
    const std::string firstFile = ExtractedSubtitlePath(settings.build.programDir, tasks[0].SourceFile, 1);
    const std::string secondFile = ExtractedSubtitlePath(settings.build.programDir, tasks[1].SourceFile, 1);
    EXPECT_NE(firstFile, secondFile);
    for (const auto& file : {firstFile, secondFile})
        EXPECT_GT(test::FileSize(file), 0) << file;
    // Extracting is not enough: the texts must also have been loaded into the row they belong to.
    for (int i = 0; i < tasks.Count(); ++i)
        EXPECT_FALSE(tasks[i].SubtitleEntries.empty()) << "task " << i << " loaded no subtitles";
}

TEST_F(ConversionRunTest, ARefusedTaskSaysWhyAndNothingElse)
{
    AddClip("a.mp4");
    // The builder refuses a section from the end on.
    tasks[0].TrimSet = true;
    tasks[0].TrimStart = tasks[0].Duration;
    EXPECT_FALSE(Start());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_TRUE(ui.notices[0].starts_with("Title ")) << ui.notices[0];
    EXPECT_NE(ui.notices[0].find(" can not be convert, click 'Ok' button continue.\rThe section starts at "),
              std::string::npos)
        << ui.notices[0];
    EXPECT_FALSE(run.Cancelled());

    // The engine refuses the options (a frame rate above any it makes).
    tasks[0].TrimStart = 0;
    tasks[0].FrameRate = 5000;
    EXPECT_FALSE(Start());
    ASSERT_EQ(ui.notices.size(), 2u);
    // The different opening tells the engine's refusal from the builder's. It is reached because
    // TrimStart is back at 0 and the builder lets the task pass.
    EXPECT_TRUE(ui.notices[1].starts_with("Cannot do convert, Error: ")) << ui.notices[1];
    EXPECT_FALSE(run.Cancelled());
}

TEST_F(ConversionRunTest, CancellingStopsWithoutCompletionAndLeavesNoFiles)
{
    AddClip("first.mp4");
    AddClip("second.mp4");
    settings.batchCountItem = 1;  // one at a time: the second is still waiting
    gate.Close();                 // the first task is held after its first event
    ASSERT_TRUE(Start());
    // The first answer declines the cancel question and the second accepts it.
    ui.answers = {false, true};
    // The condition also watches ended, so a run that fails early leaves the loop and is caught by
    // the ASSERTs below.
    loop.RunUntil([&] { return ui.runningShown || ended; }, {}, std::chrono::milliseconds(20));
    ASSERT_TRUE(ui.runningShown);
    ASSERT_FALSE(ended);
    EXPECT_FALSE(run.CancelRun());  // declined: nothing happens
    EXPECT_TRUE(run.Running());
    // The gate is still closed here, so the first task cannot finish before the cancel. Accepting
    // brings up the wait window, which opens the gate.
    EXPECT_TRUE(run.CancelRun());
    WaitForEnd();
    EXPECT_TRUE(run.Cancelled());
    // Both questions are about the cancel: a cancelled run does not go on to offer the output
    // folder.
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0], "Cancel conversion?");
    for (int i = 0; i < tasks.Count(); ++i) {
        EXPECT_FALSE(tasks[i].Converted);
        EXPECT_EQ(tasks[i].ProgressPercent, 0);
    }
    // The first task had already begun, so its partial output must be gone, and the waiting one
    // must not have left a file.
    EXPECT_TRUE(std::filesystem::is_empty(settings.build.outputFolder));
    EXPECT_TRUE(desktop.revealed.empty() && desktop.opened.empty());
}

TEST_F(ConversionRunTest, ConvertingRowsShowTheCurrentPicture)
{
    AddClip("a.mp4");
    // The picture from probing is dropped, so one found after the run must come from the preview
    // events.
    tasks[0].Thumbnail.reset();
    // Set before Start, because whether the engine makes pictures is already settled when Start
    // returns, as the two PreviewBitmap checks show.
    engine.OnPreviewBitmap = [this](const TPreviewInfo& i) { run.ShowPreviewPicture(i); };
    settings.completion = CompletionAction::NoAction;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(engine.PreviewBitmap());
    // The engine posts the first picture before the task's end.
    WaitForEnd();
    ASSERT_NE(tasks[0].Thumbnail, nullptr);
    EXPECT_EQ(tasks[0].Thumbnail->width, 130);
    EXPECT_EQ(tasks[0].Thumbnail->height, 100);
    EXPECT_GT(ui.repaints, 0);
    EXPECT_TRUE(tasks[0].Converted);

    // Nobody shows pictures: the engine converts none.
    engine.OnPreviewBitmap = nullptr;
    // Without this reset the row would count as converted and Start would refuse it.
    tasks[0].Converted = false;
    tasks[0].Status = "Ready";
    ASSERT_TRUE(Start());
    EXPECT_FALSE(engine.PreviewBitmap());
    WaitForEnd();
}

TEST_F(ConversionRunTest, CompletionActions)
{
    // The fields after the action are what the fakes must have recorded once the run is over.
    // ExitAndOpenFolder, for example, has to both close the window and reveal one file.
    struct Case {
        CompletionAction action;
        bool closes;
        int revealed, reboots, powerOffs;
    };
    const Case cases[] = {
        {CompletionAction::NoAction, false, 0, 0, 0},
        {CompletionAction::Exit, true, 0, 0, 0},
        {CompletionAction::ExitAndOpenFolder, true, 1, 0, 0},
        {CompletionAction::Restart, false, 0, 1, 0},
        {CompletionAction::ShutDown, false, 0, 0, 1},
    };
    AddClip("clip.mp4", 0.5);
    for (const auto& c : cases) {
        // The same clip is converted for every case, so the row and the recorded calls are reset
        // to keep an earlier case out of the counts.
        tasks[0].Converted = false;
        tasks[0].Status = "Ready";
        ui.closeRequested = false;
        desktop.revealed.clear();
        desktop.reboots = desktop.powerOffs = 0;
        settings.completion = c.action;
        ASSERT_TRUE(Start());
        WaitForEnd();
        EXPECT_EQ(ui.closeRequested, c.closes) << static_cast<int>(c.action);
        EXPECT_EQ(static_cast<int>(desktop.revealed.size()), c.revealed) << static_cast<int>(c.action);
        EXPECT_EQ(desktop.reboots, c.reboots);
        EXPECT_EQ(desktop.powerOffs, c.powerOffs);
        EXPECT_TRUE(ui.questions.empty());
    }
    // A second output did not overwrite the first one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.build.outputFolder),
                            std::filesystem::directory_iterator()),
              5);
}

TEST_F(ConversionRunTest, SoundPlaysWhenATaskFinishes)
{
    AddClip("clip.mp4", 0.5);
    settings.playSound = true;
    settings.soundFile = "/usr/share/orvanta/Complete.wav";
    settings.completion = CompletionAction::NoAction;
    ASSERT_TRUE(Start());
    WaitForEnd();
    // One finished task gives exactly one sound, played from the configured file.
    EXPECT_EQ(ui.sounds, std::vector<std::string>{settings.soundFile});
}

TEST(RemainingTime, Texts)
{
    // Elapsed time is in microseconds, and the rest is elapsed x (100 - percent) / percent: 30 s
    // at 25 percent gives 30 x 75 / 25 = 90 s. A percentage of zero or less has no estimate and
    // shows question marks. Exactly 24 hours is still written out, while 99 hours is not.
    struct Case {
        int64_t elapsed;
        int percent;
        const char* text;
    };
    const Case cases[] = {
        {10000000, 50, "00:00:10"},       {30000000, 25, "00:01:30"},
        {0, 0, "??:??:??"},               {5000000, -3, "??:??:??"},
        {3600000000, 1, "??:??:??"},      // 99 hours to go: over a day
        {864000000, 50, "00:14:24"},      {86400000000, 50, "24:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemainingTimeText(c.elapsed, c.percent), c.text) << c.elapsed << " " << c.percent;
    EXPECT_EQ(RemainingTimeProgressText(10000000, 50), "Remaining time: 00:00:10");
}

// The value may be followed by another option or end the string; without -t the result is 0.
TEST(DurationOption, ReadsTheSecondsAfterT)
{
    EXPECT_DOUBLE_EQ(DurationOption(" -vol 200 -t 12.5 -sn"), 12.5);
    EXPECT_DOUBLE_EQ(DurationOption(" -vol 200 -t 3"), 3);
    EXPECT_DOUBLE_EQ(DurationOption(" -vol 200"), 0);
}

}  // namespace
}  // namespace orvanta
