/*
 * Hands one picture at a time to a worker thread and back. submit fills the slot and raises
 * requested_, loop runs the work outside the lock and raises done_, and collect waits for that and
 * empties the slot again. Each submit therefore needs its collect before the next one.
 */
#include "engine/hook_stage.h"

#include <utility>

namespace orvanta::engine_detail {

HookStage::HookStage(Work work) : work_(std::move(work)), frame_(av_frame_alloc())
{
    if (frame_)
        thread_ = std::thread([this] { loop(); });
}

HookStage::~HookStage()
{
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    av_frame_free(&frame_);
}

void HookStage::submit(AVFrame* frame, Bitmap* bitmap, int64_t timeUs)
{
    av_frame_move_ref(frame_, frame);
    bitmap_ = bitmap;
    timeUs_ = timeUs;
    pending_ = true;
    {
        // The fields above are written without the lock: the thread reads them only after it has
        // seen requested_ under this mutex, which orders the writes before its reads.
        std::lock_guard lock(mutex_);
        requested_ = true;
        done_ = false;
    }
    changed_.notify_all();
}

std::string HookStage::collect(AVFrame* out)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    pending_ = false;
    done_ = false;
    av_frame_move_ref(out, frame_);
    return std::exchange(result_, {});
}

void HookStage::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return requested_ || quit_; });
        if (quit_)
            return;
        requested_ = false;
        // The picture is the thread's alone until done_ is set.
        lock.unlock();
        std::string result = work_(frame_, *bitmap_, timeUs_);
        lock.lock();
        result_ = std::move(result);
        done_ = true;
        changed_.notify_all();
    }
}

}  // namespace orvanta::engine_detail
