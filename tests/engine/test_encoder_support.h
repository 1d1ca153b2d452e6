#pragma once
// Running TFFEncoder in tests: events are collected as they arrive (on the
// worker threads, no poster) and a run is awaited until its final end event.

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ff_encoder.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {

class EngineRun {
public:
    EngineRun()
    {
        engine.OnProgress = [this](const TProgressInfo& info) {
            std::lock_guard lock(mutex_);
            progress.push_back(info);
        };
        engine.OnTerminate = [this](const TTerminateInfo& info) {
            std::lock_guard lock(mutex_);
            ends.push_back(info);
            cv_.notify_all();
        };
    }

    // Adds one task; fails the test when the engine refuses it.
    int add(const std::string& input, const std::string& inputOptions, const std::string& output,
            const std::string& outputOptions, TOutputOptions record = {})
    {
        TInputOptions in;
        in.Options = inputOptions;
        const int index = engine.AddTask(input, in);
        EXPECT_GE(index, 0) << engine.LastError();
        record.Options = outputOptions;
        EXPECT_GE(engine.SetOutput(index, output, record), 0) << engine.LastError();
        return index;
    }

    // Starts and waits for the end of all; false on a time-out.
    bool run(int parallel = 1)
    {
        if (!engine.StartTask(parallel)) {
            ADD_FAILURE() << engine.LastError();
            return false;
        }
        return waitForEnd();
    }

    bool waitForEnd()
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::minutes(3), [this] { return finalEnds() > 0; });
    }

    // Waits for one task's end event; false on a time-out.
    bool waitForEndOf(int index)
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::minutes(3), [&] {
            return std::any_of(ends.begin(), ends.end(), [&](const TTerminateInfo& e) { return e.TaskIndex == index; });
        });
    }

    int finalEnds() const
    {
        int n = 0;
        for (const auto& e : ends)
            n += e.TaskIndex == -1 ? 1 : 0;
        return n;
    }

    // The end record of a task (TaskIndex -2 when none arrived).
    TTerminateInfo endOf(int index) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : ends)
            if (e.TaskIndex == index)
                return e;
        TTerminateInfo none;
        none.TaskIndex = -2;
        return none;
    }

    // Converts one input into one output and expects success.
    void convert(const std::string& input, const std::string& inputOptions, const std::string& output,
                 const std::string& outputOptions, TOutputOptions record = {})
    {
        const int index = add(input, inputOptions, output, outputOptions, record);
        ASSERT_TRUE(run());
        const TTerminateInfo end = endOf(index);
        EXPECT_TRUE(end.Finished) << end.FailMessage;
        EXPECT_FALSE(end.Failed) << end.FailMessage;
    }

    TFFEncoder engine;
    std::vector<TProgressInfo> progress;
    std::vector<TTerminateInfo> ends;

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
};

// A suite sharing one 2 s 320x240 clip (H.264/AAC, 25 fps), with a fresh
// output folder per test.
class ClipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        clip_ = new std::string(MakeMp4(*dir_, "clip.mp4", 2.0));
    }
    static void TearDownTestSuite()
    {
        delete clip_;
        delete dir_;
        clip_ = nullptr;
        dir_ = nullptr;
    }

    static inline TempDir* dir_ = nullptr;
    static inline std::string* clip_ = nullptr;
    TempDir work_;
};

}  // namespace orvanta::test
