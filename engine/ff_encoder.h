#pragma once
// TFFEncoder: the transcoding engine. Holds an ordered list of tasks (inputs
// plus one output, each described by ffmpeg command-line options) and
// converts them on worker threads, several at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine_records.h"

namespace orvanta {

// Delivers an event callback on the thread that owns the receiver (the Qt
// event loop in the program, the CLI's own loop).
using EventPoster = std::function<void(std::function<void()>)>;

class TFFEncoder {
public:
    explicit TFFEncoder(EventPoster poster = {});
    ~TFFEncoder();  // stops and joins every worker
    TFFEncoder(const TFFEncoder&) = delete;
    TFFEncoder& operator=(const TFFEncoder&) = delete;

    // Each returns the task (or input) index >= 0, or a negative value with
    // LastError set. Options are parsed here: an unknown option fails.
    int AddTask(const std::string& fileName, const TInputOptions& input);
    int AddInput(int taskIndex, const std::string& fileName, const TInputOptions& input);
    int SetOutput(int taskIndex, const std::string& fileName, const TOutputOptions& output);
    bool RemoveTask(int taskIndex);
    // Refused while working: LastError "Cannot ClearTasks while working."
    bool ClearTasks();

    // Runs up to maxParallel tasks at once; the next waiting task starts
    // when one ends. False when there is nothing to run or already working.
    bool StartTask(int maxParallel);
    // Stops every task; incomplete outputs are deleted. With wait, returns
    // once every worker has ended.
    void StopAll(bool wait);

    int TaskCount() const;
    TOutputOptions GetOutputOptions(int taskIndex) const;
    bool Working() const;
    std::string LastError() const;

    // Preview pictures are made while this is on and OnPreviewBitmap was
    // set when StartTask was called.
    bool PreviewBitmap() const;
    void SetPreviewBitmap(bool on);
    // 0 idle .. 3 normal .. 5 highest, mapped to nice levels of the workers.
    int ThreadPriority() const;
    void SetThreadPriority(int priority);
    // Progress event period in ms; default 500, at least 100.
    int ProgressInterval() const;
    void SetProgressInterval(int ms);
    // On (default): events go through the poster. Off, or without a poster:
    // events are called on the worker thread.
    bool TriggerEventInMainThread() const;
    void SetTriggerEventInMainThread(bool on);

    std::function<void(const TProgressInfo&)> OnProgress;
    std::function<void(const TTerminateInfo&)> OnTerminate;
    std::function<void(const TPreviewInfo&)> OnPreviewBitmap;
    // Hooks run on the worker threads, one at a time across all tasks.
    std::function<void(THookInfo&)> OnVideoInputHook;
    std::function<void(THookInfo&)> OnVideoOutputHook;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace orvanta
