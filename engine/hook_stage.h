#pragma once
// HookStage: the video output hook of one picture, and its conversion back
// from BGR, run on a thread of its own while the task's thread decodes,
// filters and converts the next picture to BGR. The conversions around the
// hook (a few milliseconds for 1080p) are then split between the two threads
// instead of holding up the task's single feeding thread, which an encoder
// with threads of its own waits on. One picture at a time, handed back in the
// order given.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/bitmap.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace orvanta::engine_detail {

class HookStage {
public:
    // Runs on the stage's thread with the picture, its BGR copy and its
    // time; an empty text, or why the picture could not be hooked.
    using Work = std::function<std::string(AVFrame* frame, Bitmap& bitmap, int64_t timeUs)>;

    explicit HookStage(Work work);
    ~HookStage();  // waits for the picture in work, if any, and drops it
    HookStage(const HookStage&) = delete;
    HookStage& operator=(const HookStage&) = delete;

    bool ready() const { return frame_ != nullptr; }
    // A picture was given and not collected yet.
    bool pending() const { return pending_; }
    // Takes frame's picture (frame is left blank) and starts the work on it
    // and on bitmap, which stays the stage's until collected; only when
    // nothing is pending.
    void submit(AVFrame* frame, Bitmap* bitmap, int64_t timeUs);
    // Waits for the pending picture's work and moves the picture into out;
    // the work's text.
    std::string collect(AVFrame* out);

private:
    void loop();

    Work work_;
    AVFrame* frame_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    int64_t timeUs_ = 0;
    bool pending_ = false;  // the caller's side: submitted, not collected

    std::mutex mutex_;
    std::condition_variable changed_;
    bool requested_ = false;  // a picture waits for the thread
    bool done_ = false;       // its work has ended
    bool quit_ = false;
    std::string result_;
    std::thread thread_;
};

}  // namespace orvanta::engine_detail
