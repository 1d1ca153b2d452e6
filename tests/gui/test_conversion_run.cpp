// A conversion under a real mouse, held at a known point by the read gate:
// start, progress and the completion question; cancel mid-run; and a run
// that ends while "Cancel conversion?" or the exit question is still open.

#include "tests/gui/main_window_fixture.h"

#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// The message box ("Tips", 400 x 210): its text and its two buttons.
constexpr Place kTipsOk{246, 185};
constexpr Place kTipsCancel{346, 185};
const WindowRect kTipsText{0, 76, 44, 308, 80};

class ConversionRunInput : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Moov first, so that the run reads the head of the file, converts
        // what it read and then waits at the gate. Opening the source reads
        // its first 5 s to learn the streams: the gate lies beyond them.
        clip_ = MakeClip("gated_clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=12", "-f",
                                            "lavfi", "-i", "sine=frequency=440:duration=12", "-c:v", "libx264",
                                            "-preset", "ultrafast", "-qp", "10", "-c:a", "aac", "-shortest",
                                            "-movflags", "+faststart"});
        // Held: free to 50 %, a trickle to 80 % (progress shows), then waiting.
        const auto size = static_cast<long long>(fs::file_size(clip_));
        session.UseReadGate("gated_", size / 2, size * 4 / 5);
        StartOrvanta();
        AddByTyping({clip_});
        ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
        session.Move(500, 30);  // away from the list's hover effects
        const WindowRect& w = session.Main();
        runArea_ = {0, w.x + kStartButton.x - 60, w.y + kStartButton.y - 16, 120, 32};
        ASSERT_TRUE(session.WaitForStill(runArea_));
        idle_ = session.Grab();
    }

    // Starts the run with the gate closed and waits until it shows progress.
    void StartHeld()
    {
        session.CloseGate();
        session.Click(kStartButton.x, kStartButton.y);
        session.Move(500, 30);  // no hover look on the button
        ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(idle_, runArea_); }, 30000))
            << "the cancel button did not replace Start";
        // The row's percent text appears at row (410,43) once progress is above 0.
        const Place p = RowPoint(0, 10 + 405, 38);
        const WindowRect percent{0, session.Main().x + p.x, session.Main().y + p.y, 50, 22};
        ASSERT_EQ(idle_.InkLines(percent), 0);
        ASSERT_TRUE(WaitUntil([&] { return session.Grab().InkLines(percent) == 1; }, 60000))
            << "no progress was shown";
    }

    std::optional<WindowRect> Tips() const { return session.WaitForWindow("^Tips$", 60000, 400, 210); }
    int TipsLines(const WindowRect& tips) const
    {
        return session.Grab().InkLines({0, tips.x + kTipsText.x, tips.y + kTipsText.y, kTipsText.width,
                                        kTipsText.height});
    }

    std::vector<std::string> Outputs() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(session.Home() + "OutputVideo"))
            files.push_back(entry.path().string());
        return files;
    }

    void ExpectOneWholeOutput() const
    {
        const auto files = Outputs();
        ASSERT_EQ(files.size(), 1u);
        const test::ProbedFile probed = test::Ffprobe(files[0]);
        ASSERT_TRUE(probed.ok) << files[0];
        ASSERT_NE(probed.first("video"), nullptr);
        EXPECT_EQ(probed.first("video")->width, 320);
        EXPECT_NE(probed.first("audio"), nullptr);
        EXPECT_NEAR(probed.duration, 12.0, 0.5);
    }

    std::string clip_;
    WindowRect runArea_;
    Screenshot idle_;
};

TEST_F(ConversionRunInput, StartShowsProgressThenCompletesAndAsksTheCompletionQuestion)
{
    StartHeld();
    EXPECT_TRUE(Outputs().empty() || Outputs()[0].find(".mp4") == std::string::npos ||
                !test::Ffprobe(Outputs()[0]).ok)
        << "a whole output already exists while the run is held";
    session.OpenGate();
    const auto tips = Tips();
    ASSERT_TRUE(tips) << "no completion question";
    EXPECT_EQ(TipsLines(*tips), 2) << "the question is not \"1 task has been finished.\" + the folder question";
    session.ClickIn(*tips, kTipsCancel.x, kTipsCancel.y);  // No: open no file manager
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(idle_, runArea_); }, 20000)) << "Start did not come back";
    ExpectOneWholeOutput();
    // The finished row reads clearly: its "Source File:" text is dark, not
    // washed out under the progress overlay.
    const Place source = RowPoint(0, 10 + 155, 28);
    EXPECT_EQ(session.Grab().InkLines({0, session.Main().x + source.x, session.Main().y + source.y, 80, 14}, 250), 1);
}

TEST_F(ConversionRunInput, CancelMidRunStopsAndLeavesNoFile)
{
    StartHeld();
    session.Click(kStartButton.x, kStartButton.y);  // the cancel button, in Start's place
    const auto tips = Tips();
    ASSERT_TRUE(tips) << "no \"Cancel conversion?\"";
    EXPECT_EQ(TipsLines(*tips), 1);
    session.ClickIn(*tips, kTipsOk.x, kTipsOk.y);
    // The stop waits for the held read: let it return.
    session.OpenGate();
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(idle_, runArea_); }, 30000)) << "Start did not come back";
    // No completion question follows a cancel, and nothing is left behind.
    EXPECT_FALSE(session.WaitForWindow("^Tips$", 2000, 400, 210));
    EXPECT_TRUE(Outputs().empty()) << Outputs().front();
}

TEST_F(ConversionRunInput, ARunEndingWhileTheCancelQuestionIsOpenStillAsksTheCompletionQuestion)
{
    StartHeld();
    session.Click(kStartButton.x, kStartButton.y);
    const auto cancelQuestion = Tips();
    ASSERT_TRUE(cancelQuestion);
    ASSERT_EQ(TipsLines(*cancelQuestion), 1);
    // The run ends while the question is open.
    session.OpenGate();
    ASSERT_TRUE(WaitUntil([&] {
        const auto tips = session.WaitForWindow("^Tips$", 100, 400, 210);
        return tips && TipsLines(*tips) == 2;
    }, 60000)) << "the stale cancel question stayed; no completion question";
    const auto completion = Tips();
    ASSERT_TRUE(completion);
    session.ClickIn(*completion, kTipsCancel.x, kTipsCancel.y);
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$")) << "a second question followed";
    EXPECT_EQ(session.ProgramLog().find("Recursive call"), std::string::npos) << session.ProgramLog();
    ExpectOneWholeOutput();
}

// The message box serves one message at a time: the completion question of
// a run that ends while "Conversion in progress, are you sure exit?" is
// open follows that question, and the confirmed exit then meets a program
// with nothing left to stop.
TEST_F(ConversionRunInput, ARunEndingWhileTheExitQuestionIsOpenAsksTheCompletionQuestionAfterIt)
{
    StartHeld();
    session.Click(kCloseButton.x, kCloseButton.y);
    const auto exitQuestion = Tips();
    ASSERT_TRUE(exitQuestion) << "closing during the run asked nothing";
    ASSERT_EQ(TipsLines(*exitQuestion), 1);
    const WindowRect text{0, exitQuestion->x + kTipsText.x, exitQuestion->y + kTipsText.y, kTipsText.width,
                          kTipsText.height};
    const Screenshot asking = session.Grab();
    // The run ends while the question is open: its file is complete, and
    // the question still shows, the completion question waiting behind it.
    session.OpenGate();
    ASSERT_TRUE(WaitUntil([&] { return Outputs().size() == 1 && test::Ffprobe(Outputs()[0]).ok; }, 60000))
        << "the run did not end";
    EXPECT_TRUE(session.Grab().Same(asking, text)) << "the exit question was replaced while open";
    session.ClickIn(*exitQuestion, kTipsOk.x, kTipsOk.y);
    ASSERT_TRUE(WaitUntil([&] {
        const auto tips = session.WaitForWindow("^Tips$", 100, 400, 210);
        return tips && TipsLines(*tips) == 2;
    }, 20000)) << "no completion question followed the exit question";
    const auto completion = Tips();
    ASSERT_TRUE(completion);
    session.ClickIn(*completion, kTipsCancel.x, kTipsCancel.y);
    // The exit was confirmed: the program ends, its output whole.
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000)) << "the confirmed exit did not end the program";
    EXPECT_EQ(session.ProgramLog().find("Recursive call"), std::string::npos) << session.ProgramLog();
    ExpectOneWholeOutput();
}

}  // namespace
}  // namespace orvanta::gui
