/*
 * Converts queued jobs on a group of worker threads and reports back through events. Jobs are
 * built up first, and their options are parsed and checked before anything runs. Each worker then
 * claims the first waiting task that has an output, runs it to its end and looks for another. One
 * mutex guards the task list, the thread list and the last error, while the switches that workers
 * poll are atomics. The last worker to leave reports tasks that were never started and then sends
 * a final event with index -1 for the whole run.
 */
#include "engine/ff_encoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/codec_lookup.h"
#include "engine/engine_task.h"
#include "engine/filter_graph.h"
#include "engine/frame_converter.h"
#include "engine/input_source.h"
#include "engine/join_task.h"
#include "engine/output_file.h"
#include "engine/transcode_task.h"

extern "C" {
#include <libavutil/log.h>
}

namespace orvanta {

namespace {

using Clock = std::chrono::steady_clock;

// The video hooks run one at a time across every task of every engine.
std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Nice levels for "Idle" .. "Highest". Raising above normal needs a
// privilege; without it the worker stays at normal.
void ApplyThreadPriority(int priority)
{
    // Index 3 is nice level 0, so the default priority leaves a worker at normal. Priority 1 gives
    // 10; priority 4 gives -5, and if the system refuses that, the second call below falls back to
    // 0.
    static constexpr int niceLevels[] = {19, 10, 5, 0, -5, -10};
    const int nice = niceLevels[std::clamp(priority, 0, 5)];
    // On Linux PRIO_PROCESS with a thread id changes that one thread, so the rest of the program
    // keeps its own level.
    const id_t tid = id_t(gettid());
    if (setpriority(PRIO_PROCESS, tid, nice) != 0)
        setpriority(PRIO_PROCESS, tid, 0);
}

constexpr char StoppedMessage[] = "cancelled";

// How often a running task hands over a preview picture.
constexpr auto PreviewPeriod = std::chrono::seconds(1);

}  // namespace

struct TFFEncoder::Impl {
    // A task moves from Waiting to Running to Ended, or straight from Waiting to Ended when a stop
    // leaves it behind, and never back. Inputs and outputs can be changed only while it is
    // Waiting.
    struct Task {
        TaskJob job;
        TOutputOptions output;
        // Workers pass over a task while this is false, so a half-built task is not run.
        bool hasOutput = false;
        enum class State { Waiting, Running, Ended } state = State::Waiting;
    };

    class RunEvents;

    TFFEncoder& owner;
    EventPoster poster;
    // Shared with posted events: one delivered after the engine is gone does nothing.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    mutable std::mutex mutex;  // tasks, workers, lastError
    std::vector<std::shared_ptr<Task>> tasks;
    std::vector<std::thread> workers;
    // Set to the full count before the threads are created; the worker that brings it to 0 closes
    // the run.
    int activeWorkers = 0;
    std::string lastError;

    // True from StartTask until the last worker has reported the leftover tasks. RemoveTask,
    // ClearTasks and StartTask refuse while it is set.
    std::atomic<bool> working{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> preview{false};
    std::atomic<bool> previewListened{false};  // OnPreviewBitmap was set at StartTask
    std::atomic<int> priority{3};
    std::atomic<int> progressInterval{500};
    std::atomic<bool> mainThreadEvents{true};
    std::mutex directEventMutex;  // events called on workers arrive one at a time

    Impl(TFFEncoder& o, EventPoster p) : owner(o), poster(std::move(p)) {}

    // Stores the text and hands back the code, so a caller can fail in one return statement. It
    // takes the mutex itself, so code already holding the lock must write lastError directly.
    int fail(std::string text, int code = -1)
    {
        std::lock_guard lock(mutex);
        lastError = std::move(text);
        return code;
    }

    // Hands out a shared pointer, so the task outlives a removal from the list after the lock is
    // released. An index out of range gives null.
    std::shared_ptr<Task> taskAt(int index) const
    {
        std::lock_guard lock(mutex);
        return index >= 0 && size_t(index) < tasks.size() ? tasks[size_t(index)] : nullptr;
    }

    // The posted closure carries its own copy of the alive flag and tests it at delivery, before
    // it touches the owner pointer. The direct branch runs the handler on the calling thread and
    // holds directEventMutex meanwhile, so a slow handler delays the events of other workers.
    void emit(std::function<void(TFFEncoder&)> call)
    {
        if (mainThreadEvents && poster) {
            poster([alive = alive, owner = &owner, call = std::move(call)] {
                if (*alive)
                    call(*owner);
            });
        } else {
            std::lock_guard lock(directEventMutex);
            call(owner);
        }
    }

    void emitEnd(int index, TaskResult result, const std::string& message)
    {
        TTerminateInfo info;
        info.TaskIndex = index;
        info.Finished = result == TaskResult::Finished;
        info.Failed = result == TaskResult::Failed;
        // A stop is the user's doing: said as such, never as a failure.
        info.FailMessage = result == TaskResult::Stopped ? std::string(StoppedMessage) : message;
        emit([info](TFFEncoder& e) {
            if (e.OnTerminate)
                e.OnTerminate(info);
        });
    }

    void workerLoop();
    void joinWorkers();
};

// A running task's channel to the engine: stop flag, throttled progress and
// preview events, and the serialised hooks.
class TFFEncoder::Impl::RunEvents : public TaskEvents {
public:
    RunEvents(Impl& impl, int index) : impl_(impl), index_(index) {}

    bool stopRequested() const override { return impl_.stopRequested; }

    // Preview and progress are throttled separately. With an interval of 500 ms, a call 300 ms
    // after the last report sends no progress, but may still send a picture. The final flag
    // bypasses the progress limit only.
    void progress(int64_t positionUs, int64_t totalUs, const AVFrame* picture, bool final) override
    {
        const auto now = Clock::now();
        // Pictures are converted only for someone who takes them.
        if (picture && impl_.preview && impl_.previewListened && now - lastPreview_ >= PreviewPeriod) {
            lastPreview_ = now;
            // Shared ownership keeps the bitmap alive until a posted event has run. The handler
            // gets a bare pointer, to be used during the call.
            auto bitmap = std::make_shared<Bitmap>();
            if (converter_.toBitmap(picture, *bitmap, 24)) {
                const int index = index_;
                impl_.emit([index, bitmap](TFFEncoder& e) {
                    if (e.OnPreviewBitmap)
                        e.OnPreviewBitmap(TPreviewInfo{index, bitmap.get()});
                });
            }
        }
        if (!final && now - lastProgress_ < std::chrono::milliseconds(impl_.progressInterval.load()))
            return;
        lastProgress_ = now;
        const TProgressInfo info{index_, positionUs, totalUs};
        impl_.emit([info](TFFEncoder& e) {
            if (e.OnProgress)
                e.OnProgress(info);
        });
    }

    // The handler works on the caller's own bitmap, not on a copy. The global lock is held for the
    // whole call, so a slow hook holds up the hooks of other tasks too.
    void hook(bool output, Bitmap& frame, int64_t frameTimeUs) override
    {
        std::lock_guard lock(HookMutex());
        const auto& handler = output ? impl_.owner.OnVideoOutputHook : impl_.owner.OnVideoInputHook;
        if (!handler)
            return;
        THookInfo info{index_, &frame, frame.width, frame.height, frameTimeUs};
        handler(info);
    }

private:
    Impl& impl_;
    int index_;
    FrameConverter converter_;
    Clock::time_point lastProgress_{};
    Clock::time_point lastPreview_{};
};

// Claims a task under the lock, converts it without the lock, and repeats until a stop is asked or
// nothing is waiting.
void TFFEncoder::Impl::workerLoop()
{
    for (;;) {
        std::shared_ptr<Task> task;
        int index = -1;
        {
            std::lock_guard lock(mutex);
            // Tested before a claim, so after a stop the remaining tasks stay Waiting and are
            // reported by the last worker.
            if (stopRequested)
                break;
            for (size_t i = 0; i < tasks.size() && !task; ++i) {
                if (tasks[i]->state == Task::State::Waiting && tasks[i]->hasOutput) {
                    task = tasks[i];
                    index = int(i);
                    // Finding and marking happen in one locked step; otherwise two workers could
                    // take the same task.
                    task->state = Task::State::Running;
                }
            }
        }
        if (!task)
            break;
        // Read anew for each task, so a changed priority takes effect with the next task a worker
        // claims, not in the middle of one.
        ApplyThreadPriority(priority);
        RunEvents events(*this, index);
        std::string message;
        const TaskResult result = task->job.join ? RunJoin(task->job, events, message)
                                                  : RunTranscode(task->job, events, message);
        {
            std::lock_guard lock(mutex);
            task->state = Task::State::Ended;
        }
        emitEnd(index, result, message);
    }

    // The last worker out reports the tasks a stop left waiting, then the end of all.
    std::vector<int> leftWaiting;
    bool last = false;
    {
        std::lock_guard lock(mutex);
        // Counting down under the lock lets exactly one worker see zero.
        last = --activeWorkers == 0;
        if (last) {
            for (size_t i = 0; i < tasks.size(); ++i) {
                if (tasks[i]->state == Task::State::Waiting && tasks[i]->hasOutput) {
                    tasks[i]->state = Task::State::Ended;
                    leftWaiting.push_back(int(i));
                }
            }
        }
    }
    if (!last)
        return;
    for (int index : leftWaiting)
        emitEnd(index, TaskResult::Stopped, {});
    // Cleared before the final event, so its handler can already call StartTask or ClearTasks.
    working = false;
    emitEnd(-1, TaskResult::Finished, {});
}

// The list is swapped out under the lock and joined outside it. A worker needs the same mutex to
// finish, so joining while holding it would hang.
void TFFEncoder::Impl::joinWorkers()
{
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(mutex);
        ended.swap(workers);
    }
    for (std::thread& worker : ended) {
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();  // called from an event on this very worker, which is about to return
        else
            worker.join();
    }
}

TFFEncoder::TFFEncoder(EventPoster poster) : d(std::make_unique<Impl>(*this, std::move(poster)))
{
    // Encoders chat at the information level; a converter shows only errors.
    static std::once_flag quiet;
    // The log level is global to the process. It is lowered once, and only if it still has
    // FFmpeg's default, so a level chosen elsewhere stays.
    std::call_once(quiet, [] {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_ERROR);
    });
}

TFFEncoder::~TFFEncoder()
{
    // Workers are joined while the engine is still whole. Clearing the flag afterwards turns
    // events still queued in the poster into no-ops.
    StopAll(true);
    *d->alive = false;
}

int TFFEncoder::AddTask(const std::string& fileName, const TInputOptions& input)
{
    ParsedOptions options;
    std::string error;
    // The file is checked with the options just parsed, and before the lock is taken, so running
    // workers are not held up by file access.
    if (!ParseInputOptions(input.Options, options, error) || !InputSource::check(fileName, options, error))
        return d->fail(error);
    auto task = std::make_shared<Impl::Task>();
    task->job.inputs.push_back({fileName, std::move(options)});
    std::lock_guard lock(d->mutex);
    d->tasks.push_back(std::move(task));
    return int(d->tasks.size()) - 1;
}

int TFFEncoder::AddInput(int taskIndex, const std::string& fileName, const TInputOptions& input)
{
    auto task = d->taskAt(taskIndex);
    if (!task)
        return d->fail("AddInput: no task " + std::to_string(taskIndex));
    ParsedOptions options;
    std::string error;
    if (!ParseInputOptions(input.Options, options, error) || !InputSource::check(fileName, options, error))
        return d->fail(error);
    std::lock_guard lock(d->mutex);
    // Tested here, under the lock, because a worker may have claimed the task while the new file
    // was being checked.
    if (task->state != Impl::Task::State::Waiting) {
        d->lastError = "AddInput: task " + std::to_string(taskIndex) + " has already started";
        return -1;
    }
    task->job.inputs.push_back({fileName, std::move(options)});
    return int(task->job.inputs.size()) - 1;
}

int TFFEncoder::SetOutput(int taskIndex, const std::string& fileName, const TOutputOptions& output)
{
    auto task = d->taskAt(taskIndex);
    if (!task)
        return d->fail("SetOutput: no task " + std::to_string(taskIndex));
    ParsedOptions options;
    std::string error;
    if (!ParseOutputOptions(output.Options, options, error))
        return d->fail(error);
    // These checks run without the lock, as each failure goes through fail, which takes it.
    if (!FindMuxer(options.format, fileName))
        return d->fail(options.format.empty()
                           ? "Unable to find a suitable output format for '" + fileName + "'"
                           : "Requested output format '" + options.format + "' is not a suitable output format");
    // An empty name leaves the choice open and "copy" is not an encoder, so neither is looked up.
    for (const std::string* codec : {&options.videoCodec, &options.audioCodec, &options.subtitleCodec})
        if (!codec->empty() && *codec != "copy" && !FindEncoderByName(*codec))
            return d->fail("Unknown encoder '" + *codec + "'");
    if (!options.videoFilters.empty() && !CheckFilterChain(options.videoFilters, AVMEDIA_TYPE_VIDEO, error))
        return d->fail(error);
    if (OutputPathExists(fileName))
        return d->fail("Output file '" + fileName + "' already exists");

    std::lock_guard lock(d->mutex);
    if (task->state != Impl::Task::State::Waiting) {
        d->lastError = "SetOutput: task " + std::to_string(taskIndex) + " has already started";
        return -1;
    }
    // The caller's record is kept for GetOutputOptions, the parsed form for the worker. If a run
    // is in progress, a worker may claim the task as soon as this lock is released.
    task->output = output;
    task->output.FileName = fileName;
    task->hasOutput = true;
    task->job.outputFile = fileName;
    task->job.output = std::move(options);
    task->job.join = output.Join;
    task->job.videoInputHook = output.VideoInputHook;
    task->job.videoOutputHook = output.VideoOutputHook;
    // Any value other than 32 gives 24 bits.
    task->job.hookBits = output.HookPixelFormat == 32 ? 32 : 24;
    return taskIndex;
}

bool TFFEncoder::RemoveTask(int taskIndex)
{
    // fail returns -1, so the comparison gives false.
    if (d->working)
        return d->fail("Cannot RemoveTask while working.") >= 0;
    std::lock_guard lock(d->mutex);
    if (taskIndex < 0 || size_t(taskIndex) >= d->tasks.size()) {
        d->lastError = "RemoveTask: no task " + std::to_string(taskIndex);
        return false;
    }
    // Later tasks move down by one: after removing task 1, the former task 2 answers to index 1.
    d->tasks.erase(d->tasks.begin() + taskIndex);
    return true;
}

bool TFFEncoder::ClearTasks()
{
    if (d->working)
        return d->fail("Cannot ClearTasks while working.") >= 0;
    d->joinWorkers();
    std::lock_guard lock(d->mutex);
    d->tasks.clear();
    d->lastError.clear();
    return true;
}

bool TFFEncoder::StartTask(int maxParallel)
{
    if (d->working)
        return d->fail("Cannot StartTask while working.") >= 0;
    // Comes before the lock, because joinWorkers takes the same mutex.
    d->joinWorkers();  // those of the previous run, all ended or ending
    std::lock_guard lock(d->mutex);
    const auto waiting = std::count_if(d->tasks.begin(), d->tasks.end(), [](const auto& t) {
        return t->state == Impl::Task::State::Waiting && t->hasOutput;
    });
    if (waiting == 0) {
        d->lastError = "StartTask: no task to start";
        return false;
    }
    // Reset only after the earlier workers were collected, so none of them can miss its stop.
    d->stopRequested = false;
    d->previewListened = bool(OnPreviewBitmap);
    d->working = true;
    // At least one worker and no more than there are tasks: 4 asked with 2 waiting gives 2, and 0
    // asked gives 1.
    const int count = int(std::min<int64_t>(std::max(maxParallel, 1), waiting));
    // New threads block on the mutex held here, so they claim nothing until StartTask returns.
    d->activeWorkers = count;
    for (int i = 0; i < count; ++i)
        d->workers.emplace_back([impl = d.get()] { impl->workerLoop(); });
    return true;
}

void TFFEncoder::StopAll(bool wait)
{
    // Running tasks see the flag through their events object. It stays set until the next
    // StartTask.
    d->stopRequested = true;
    if (wait)
        d->joinWorkers();
}

int TFFEncoder::TaskCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->tasks.size());
}

TOutputOptions TFFEncoder::GetOutputOptions(int taskIndex) const
{
    auto task = d->taskAt(taskIndex);
    return task ? task->output : TOutputOptions{};
}

bool TFFEncoder::Working() const
{
    return d->working;
}

std::string TFFEncoder::LastError() const
{
    std::lock_guard lock(d->mutex);
    return d->lastError;
}

bool TFFEncoder::PreviewBitmap() const
{
    return d->preview;
}

void TFFEncoder::SetPreviewBitmap(bool on)
{
    d->preview = on;
}

int TFFEncoder::ThreadPriority() const
{
    return d->priority;
}

void TFFEncoder::SetThreadPriority(int priority)
{
    d->priority = std::clamp(priority, 0, 5);
}

int TFFEncoder::ProgressInterval() const
{
    return d->progressInterval;
}

void TFFEncoder::SetProgressInterval(int ms)
{
    // Shorter periods are raised: 50 becomes 100.
    d->progressInterval = std::max(ms, 100);
}

bool TFFEncoder::TriggerEventInMainThread() const
{
    return d->mainThreadEvents;
}

void TFFEncoder::SetTriggerEventInMainThread(bool on)
{
    d->mainThreadEvents = on;
}

}  // namespace orvanta
