// TFFEncoder as a batch runner: parallel tasks and their events, stopping,
// the video hooks, the event poster, and failures reported to the caller.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <array>
#include <set>
#include <thread>

#include "tests/engine/test_encoder_support.h"
#include "tests/engine/test_gate.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// Runs TFFEncoder on one short clip and checks the events it sends against the files it leaves
// behind. Tests of whole runs use EngineRun, which adds tasks, starts the workers and blocks until
// the end event with TaskIndex -1 arrives. The poster and preview tests build the engine
// themselves, to control how its calls are delivered. Where a test must act in the middle of an
// encode, a Gate holds a hook until the test opens it. Without a poster the callbacks run on
// worker threads, so their results are read after the final end event. The refusal tests need no
// run, since AddTask and SetOutput report the error at once.
class EncoderRun : public ClipTest {};

TEST_F(EncoderRun, ParallelTasksReportProgressAndEndEachOnce)
{
    EngineRun run;
    run.engine.SetProgressInterval(100);
    const char* names[] = {"a.mp4", "b.avi", "c.mkv"};
    for (const char* name : names)
        run.add(*clip_, "", work_.file(name), "-b:v 300k");
    ASSERT_EQ(run.engine.TaskCount(), 3);
    ASSERT_TRUE(run.run(3));
    EXPECT_FALSE(run.engine.Working());

    // One end event for each of the three tasks and one for the whole batch: 3 + 1 = 4.
    ASSERT_EQ(run.ends.size(), 4u);
    EXPECT_EQ(run.ends.back().TaskIndex, -1);  // the end of all comes last, once
    std::set<int> ended;
    // Leaves out the last record, the one for the batch. Parallel tasks may end in any order, so
    // the indexes go into a set; three records filling a set of three also prove that none came
    // twice.
    for (size_t i = 0; i + 1 < run.ends.size(); ++i) {
        EXPECT_TRUE(run.ends[i].Finished);
        EXPECT_FALSE(run.ends[i].Failed);
        ended.insert(run.ends[i].TaskIndex);
    }
    EXPECT_EQ(ended, (std::set<int>{0, 1, 2}));
    std::set<int> progressed;
    for (const TProgressInfo& p : run.progress) {
        progressed.insert(p.TaskIndex);
        EXPECT_LE(p.Position, p.Total);
        // Times are in microseconds, so the 2 s clip gives 2000000.
        EXPECT_EQ(p.Total, 2000000);
    }
    EXPECT_EQ(progressed, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.engine.GetOutputOptions(i).FileName, work_.file(names[i]));
        EXPECT_TRUE(Ffprobe(work_.file(names[i])).ok);
    }
}

TEST_F(EncoderRun, MoreTasksThanWorkersRunOneAfterAnother)
{
    EngineRun run;
    // Dropping the video with -vn leaves the sound alone, which suits an mp3 output.
    for (int i = 0; i < 3; ++i)
        run.add(*clip_, "", work_.file("out" + std::to_string(i) + ".mp3"), "-vn");
    ASSERT_TRUE(run.run(1));
    ASSERT_EQ(run.ends.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.ends[size_t(i)].TaskIndex, i);  // one worker takes them in order
}

TEST_F(EncoderRun, StopAllEndsARunningEncodeAndRemovesItsOutput)
{
    // Held at the first picture by either hook: the output hook runs on a
    // thread of its own beside the task's.
    for (const bool atOutput : {false, true}) {
        SCOPED_TRACE(atOutput ? "held in the output hook" : "held in the input hook");
        EngineRun run;
        Gate gate;
        TOutputOptions record;
        if (atOutput) {
            run.engine.OnVideoOutputHook = [&](THookInfo&) { gate.pass(); };
            // The callback belongs to the engine but the flag to one output, so the second task
            // below does not ask for the hook.
            record.VideoOutputHook = true;
        } else {
            run.engine.OnVideoInputHook = [&](THookInfo&) { gate.pass(); };
            record.VideoInputHook = true;
        }
        const std::string out = work_.file("slow.mp4");
        run.add(*clip_, "", out, "-c:v libx264", record);
        run.add(*clip_, "", work_.file("never.mp4"), "-c:v libx264");  // still waiting when stopped
        // A single worker, which the first task keeps busy, so the second one is still queued when
        // the stop comes.
        ASSERT_TRUE(run.engine.StartTask(1));
        // Once the hook has been reached the encode is surely under way; stopping earlier might
        // catch a task that has not begun.
        ASSERT_TRUE(gate.waitForArrival());
        EXPECT_TRUE(run.engine.Working());
        // The order matters. This call must return while the hook is still held, and the stop is
        // requested before the gate opens so that the encode cannot run to its end first. The
        // later StopAll(true) has to come after the opening, because waiting for a thread that is
        // stuck in the hook would hang.
        run.engine.StopAll(false);
        gate.open();
        run.engine.StopAll(true);

        EXPECT_FALSE(run.engine.Working());
        EXPECT_FALSE(FileExists(out));
        EXPECT_FALSE(FileExists(work_.file("never.mp4")));
        EXPECT_TRUE(std::filesystem::is_empty(work_.path()));  // no temporary file either
        ASSERT_EQ(run.finalEnds(), 1);
        for (int index : {0, 1}) {
            // endOf returns TaskIndex -2 when no event came, so the index check proves that even
            // the task that never started got its end event. Stopped counts as neither finished
            // nor failed.
            const TTerminateInfo end = run.endOf(index);
            EXPECT_EQ(end.TaskIndex, index);
            EXPECT_FALSE(end.Finished);
            EXPECT_FALSE(end.Failed);
        }
    }
}

TEST_F(EncoderRun, HooksSeeEveryFrameInOrderAndTheirDrawingReachesTheOutput)
{
    EngineRun run;
    // Filled from the hooks without a lock, and read only after convert has waited for the end of
    // the run.
    std::vector<int64_t> inputTimes, outputTimes;
    // The input hook paints a red block, the output hook a green one.
    auto paint = [](THookInfo& info, int x0, uint8_t b, uint8_t g, uint8_t r) {
        for (int y = 16; y < 48; ++y) {
            uint8_t* row = info.Frame->row(y);
            for (int x = x0; x < x0 + 32; ++x) {
                // Three bytes a pixel with blue first, so pure red is written as 0, 0, 255.
                row[x * 3] = b;
                row[x * 3 + 1] = g;
                row[x * 3 + 2] = r;
            }
        }
    };
    run.engine.OnVideoInputHook = [&](THookInfo& info) {
        // In a lambda ASSERT leaves just the lambda: a wrong depth skips paint, which relies on
        // three bytes a pixel, and the count of times then falls short of 50.
        ASSERT_EQ(info.Frame->bitsPerPixel, 24);
        ASSERT_EQ(info.Width, 320);
        inputTimes.push_back(info.FrameTime);
        paint(info, 16, 0, 0, 255);
    };
    run.engine.OnVideoOutputHook = [&](THookInfo& info) {
        // The output hook comes after the scale filter, so it sees a height of 160, where the
        // input hook saw the source at 320x240.
        ASSERT_EQ(info.Height, 160);
        outputTimes.push_back(info.FrameTime);
        paint(info, 64, 0, 255, 0);
    };
    TOutputOptions record;
    record.VideoInputHook = record.VideoOutputHook = true;
    const std::string out = work_.file("hooked.mp4");
    run.convert(*clip_, "", out, "-b:v 2000k -vf scale=160:160", record);

    ASSERT_EQ(inputTimes.size(), 50u);
    ASSERT_EQ(outputTimes.size(), 50u);
    EXPECT_EQ(inputTimes.front(), 0);
    // 2 s at 25 fps are 50 pictures of 40000 microseconds, so the last one starts at 49 * 40000 =
    // 1960000.
    EXPECT_EQ(outputTimes.back(), 1960000);
    // Sorted and without equal neighbours means strictly rising, so no picture is repeated or out
    // of order.
    EXPECT_TRUE(std::is_sorted(inputTimes.begin(), inputTimes.end()) &&
                std::adjacent_find(inputTimes.begin(), inputTimes.end()) == inputTimes.end());
    EXPECT_TRUE(std::is_sorted(outputTimes.begin(), outputTimes.end()) &&
                std::adjacent_find(outputTimes.begin(), outputTimes.end()) == outputTimes.end());

    // Every picture, the last one included, carries both blocks.
    const std::string raw = work_.file("frames.rgb");
    ASSERT_TRUE(Ffmpeg({"-i", out, "-f", "rawvideo", "-pix_fmt", "rgb24", raw}));
    const std::string pixels = ReadFile(raw);
    constexpr size_t kFrameBytes = 160u * 160u * 3u;
    // A picture takes 160 * 160 * 3 = 76800 bytes, so a dropped or doubled picture shows up in the
    // file size.
    ASSERT_EQ(pixels.size(), 50 * kFrameBytes);
    for (size_t frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE("picture " + std::to_string(frame));
        auto pixel = [&](int x, int y) {
            // For pixel (16, 21) of the first picture this is (21 * 160 + 16) * 3 = 10128, where
            // its red byte lies; rgb24 puts red first, unlike the hooks.
            const size_t at = frame * kFrameBytes + (size_t(y) * 160 + size_t(x)) * 3;
            // Where char is signed, a byte of 255 would become -1 without the cast to uint8_t.
            return std::array<int, 3>{uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2])};
        };
        // The red block was drawn at 320x240 and then scaled to 160x160: around (16, 21).
        const auto red = pixel(16, 21);
        // The limits are wide because lossy coding does not give back the exact 255, 0, 0 that was
        // painted.
        EXPECT_GT(red[0], 200);
        EXPECT_LT(red[1], 60);
        // The green block was drawn after scaling, so its place is unchanged: x 64 to 95 and y 16
        // to 47, with the middle at (80, 32).
        const auto green = pixel(80, 32);
        EXPECT_LT(green[0], 60);
        EXPECT_GT(green[1], 200);
    }
}

TEST_F(EncoderRun, TheInputHookIsToldSourceTimesTheOutputHookOutputTimes)
{
    EngineRun run;
    std::vector<int64_t> inputTimes, outputTimes;
    run.engine.OnVideoInputHook = [&](THookInfo& info) { inputTimes.push_back(info.FrameTime); };
    run.engine.OnVideoOutputHook = [&](THookInfo& info) { outputTimes.push_back(info.FrameTime); };
    TOutputOptions record;
    record.VideoInputHook = record.VideoOutputHook = true;
    run.convert(*clip_, "-ss 1", work_.file("late.mp4"), "-t 0.5", record);
    // front() on an empty vector is undefined, so the test has to stop here if no picture came.
    ASSERT_FALSE(inputTimes.empty());
    ASSERT_EQ(outputTimes.size(), 13u);  // 0.5 s at 25 fps, rounded up
    // The seek to 1 s shows in the source time, 1000000 microseconds, while the output starts
    // again at 0.
    EXPECT_EQ(inputTimes.front(), 1000000);
    EXPECT_EQ(outputTimes.front(), 0);
}

TEST_F(EncoderRun, EventsGoThroughThePosterOnItsThread)
{
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    // This poster only stores the calls, under a lock as they come from the engine's threads; the
    // loop below runs them on the test's own thread.
    TFFEncoder engine([&](std::function<void()> call) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(call));
    });
    const std::thread::id self = std::this_thread::get_id();
    // Plain variables will do, as the callbacks that change them run on this thread.
    bool allEnded = false, previewSeen = false;
    int ends = 0;
    engine.SetPreviewBitmap(true);
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        ++ends;
        allEnded = info.TaskIndex == -1;
    };
    engine.OnPreviewBitmap = [&](const TPreviewInfo& info) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        ASSERT_TRUE(info.Picture);
        EXPECT_EQ(info.Picture->width, 320);
        previewSeen = true;
    };
    const int index = engine.AddTask(*clip_, TInputOptions{});
    ASSERT_GE(engine.SetOutput(index, work_.file("posted.mp4"), TOutputOptions{}), 0) << engine.LastError();
    ASSERT_TRUE(engine.StartTask(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!allEnded && std::chrono::steady_clock::now() < deadline) {
        std::function<void()> call;
        {
            // The lock covers just the taking of a call. Running it under the lock would block
            // workers that want to post, and would deadlock if the call itself led to a post.
            std::lock_guard lock(mutex);
            if (!queue.empty()) {
                call = std::move(queue.front());
                queue.pop_front();
            }
        }
        if (call)
            call();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(allEnded);
    // One for the task and one for the batch.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(previewSeen);
}

TEST_F(EncoderRun, PreviewPicturesAreMadeOnlyForAListener)
{
    // Every posted event is run at once; with previews on but nobody
    // listening, only progress and end events may be posted.
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        std::mutex mutex;
        std::condition_variable cv;
        int posted = 0, progress = 0, ends = 0, previews = 0;
        bool allEnded = false;
        TFFEncoder engine([&](std::function<void()> call) {
            {
                // Released before the call runs, because OnTerminate locks the same mutex and a
                // std::mutex cannot be locked twice by one thread.
                std::lock_guard lock(mutex);
                ++posted;
            }
            call();
        });
        engine.SetPreviewBitmap(true);
        engine.OnProgress = [&](const TProgressInfo&) { ++progress; };
        if (listening)
            engine.OnPreviewBitmap = [&](const TPreviewInfo&) { ++previews; };
        engine.OnTerminate = [&](const TTerminateInfo& info) {
            std::lock_guard lock(mutex);
            ++ends;
            allEnded = info.TaskIndex == -1;
            cv.notify_all();
        };
        const int index = engine.AddTask(*clip_, TInputOptions{});
        const std::string out = work_.file(listening ? "listened.mp4" : "unlistened.mp4");
        ASSERT_GE(engine.SetOutput(index, out, TOutputOptions{}), 0) << engine.LastError();
        ASSERT_TRUE(engine.StartTask(1));
        std::unique_lock lock(mutex);
        // Waiting gives up the lock so that OnTerminate can take it; on return it is held again
        // while the counters are read.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::minutes(2), [&] { return allEnded; }));
        EXPECT_EQ(ends, 2);
        // A preview posted without a listener would raise posted but none of the three counters,
        // and the sum would no longer match.
        EXPECT_EQ(posted, progress + ends + previews);
        EXPECT_EQ(previews > 0, listening);
    }
}

TEST_F(EncoderRun, ClearTasksIsRefusedWhileWorking)
{
    EngineRun run;
    Gate gate;
    run.engine.OnVideoInputHook = [&](THookInfo&) { gate.pass(); };
    TOutputOptions record;
    record.VideoInputHook = true;
    run.add(*clip_, "", work_.file("busy.mp4"), "", record);
    // Started directly, since run() would block until the end and leave no chance to call
    // ClearTasks in between.
    ASSERT_TRUE(run.engine.StartTask(1));
    ASSERT_TRUE(gate.waitForArrival());
    EXPECT_FALSE(run.engine.ClearTasks());
    EXPECT_EQ(run.engine.LastError(), "Cannot ClearTasks while working.");
    EXPECT_FALSE(run.engine.StartTask(1));
    gate.open();
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_TRUE(run.engine.ClearTasks());
    EXPECT_EQ(run.engine.TaskCount(), 0);
    EXPECT_FALSE(run.engine.StartTask(1));  // nothing left to run
}

TEST_F(EncoderRun, TasksAreRemovedByIndex)
{
    EngineRun run;
    run.add(*clip_, "", work_.file("first.mp3"), "-vn");
    run.add(*clip_, "", work_.file("second.mp3"), "-vn");
    ASSERT_TRUE(run.engine.RemoveTask(0));
    EXPECT_FALSE(run.engine.RemoveTask(5));
    ASSERT_EQ(run.engine.TaskCount(), 1);
    // Removing task 0 moves the later one down, so the second output is now found at index 0.
    EXPECT_EQ(run.engine.GetOutputOptions(0).FileName, work_.file("second.mp3"));
    ASSERT_TRUE(run.run());
    EXPECT_TRUE(FileExists(work_.file("second.mp3")));
    EXPECT_FALSE(FileExists(work_.file("first.mp3")));
}

// Option strings that the engine refuses, and the words its error must name.
struct BadOptions {
    const char* input;
    const char* output;
    const char* named;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadOptions; it makes a failing case print its option strings.
void PrintTo(const BadOptions& c, std::ostream* os)
{
    *os << "input '" << c.input << "', output '" << c.output << "'";
}

// A suite of its own, so SetUpTestSuite runs again for it and makes another clip.
class EncoderBadOptions : public EncoderRun, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(EncoderBadOptions, AreRefusedWithAnErrorNamingThem)
{
    const BadOptions& c = GetParam();
    TFFEncoder engine;
    TInputOptions in;
    in.Options = c.input;
    const int index = engine.AddTask(*clip_, in);
    // Without output options the fault lies in the input options, and AddTask must refuse them.
    // Otherwise the input has to be accepted and SetOutput must be the one to refuse.
    if (*c.output == 0) {
        EXPECT_LT(index, 0);
    } else {
        ASSERT_GE(index, 0) << engine.LastError();
        TOutputOptions out;
        out.Options = c.output;
        EXPECT_LT(engine.SetOutput(index, work_.file("never.mp4"), out), 0);
    }
    EXPECT_NE(engine.LastError().find(c.named), std::string::npos) << engine.LastError();
    EXPECT_FALSE(FileExists(work_.file("never.mp4")));
}

// The word sought may be the option or its value: "-ss abc" must name abc, while "-b:v abc" must
// name b:v.
INSTANTIATE_TEST_SUITE_P(Cases, EncoderBadOptions,
                         ::testing::Values(BadOptions{"-foo 1", "", "foo"}, BadOptions{"-ss", "", "ss"},
                                           BadOptions{"-ss abc", "", "abc"}, BadOptions{"-f nosuchdemuxer", "", "nosuchdemuxer"},
                                           BadOptions{"", "-b:v abc", "b:v"}, BadOptions{"", "-bogus", "bogus"},
                                           BadOptions{"", "-c:v nosuchcodec", "nosuchcodec"},
                                           BadOptions{"", "-f nosuchmuxer", "nosuchmuxer"},
                                           BadOptions{"", "-target pal-bluray", "pal-bluray"},
                                           BadOptions{"", "-vf \"nosuchfilter=1\"", "nosuchfilter"},
                                           BadOptions{"", "-map 0:x", "map"}, BadOptions{"", "-r fast", "fast"},
                                           BadOptions{"", "-astrict sloppy", "sloppy"}));

TEST_F(EncoderRun, BadInputFilesAreRefused)
{
    const std::string files[] = {work_.file("missing.mp4"), MakeRandomBytes(work_), MakeTruncated(work_)};
    for (const std::string& file : files) {
        TFFEncoder engine;
        EXPECT_LT(engine.AddTask(file, TInputOptions{}), 0) << file;
        EXPECT_FALSE(engine.LastError().empty());
        // A refused input must not leave a half-made task in the list.
        EXPECT_EQ(engine.TaskCount(), 0);
    }
}

TEST_F(EncoderRun, AnExistingOutputIsNeverWritten)
{
    const std::string existing = work_.file("existing.mp4");
    WriteFile(existing, "keep me");
    TFFEncoder engine;
    const int index = engine.AddTask(*clip_, TInputOptions{});
    ASSERT_GE(index, 0);
    EXPECT_LT(engine.SetOutput(index, existing, TOutputOptions{}), 0);
    EXPECT_NE(engine.LastError().find("already exists"), std::string::npos);
    // Comparing the content also catches a file that was opened for writing and emptied before the
    // refusal.
    EXPECT_EQ(ReadFile(existing), "keep me");
}

TEST_F(EncoderRun, ATaskThatCannotEncodeFailsWithTheReasonAndLeavesNothing)
{
    // H.263 knows only a few picture sizes; 320x240 is not one of them.
    EngineRun run;
    // No video codec is given, so the 3gp name decides it, and the default there is H.263.
    const std::string out = work_.file("bad.3gp");
    const int index = run.add(*clip_, "", out, "-c:a aac");
    // True here only means that the final end event came; the failure itself is told in the task's
    // own end event.
    ASSERT_TRUE(run.run());
    const TTerminateInfo end = run.endOf(index);
    EXPECT_TRUE(end.Failed);
    EXPECT_FALSE(end.Finished);
    EXPECT_NE(end.FailMessage.find("h263"), std::string::npos) << end.FailMessage;
    EXPECT_NE(end.FailMessage.find("picture size"), std::string::npos) << end.FailMessage;
    EXPECT_FALSE(FileExists(out));
    EXPECT_EQ(run.finalEnds(), 1);
}

}  // namespace
}  // namespace orvanta::test
