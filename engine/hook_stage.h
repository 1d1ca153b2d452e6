#pragma once
// HookStage: the video output hook of one picture runs on a thread of its own
// while the task's thread decodes and filters the next picture. The two
// picture conversions around the hook (a few milliseconds for 1080p) then
// leave the task's single feeding thread, which an encoder with threads of
// its own waits on. One picture at a time, handed back in the order given.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
}

namespace orvanta::engine_detail {

class HookStage {
public:
    // Runs on the stage's thread with the picture and its time; an empty
    // text, or why the picture could not be hooked.
    using Work = std::function<std::string(AVFrame* frame, int64_t timeUs)>;

    explicit HookStage(Work work);
    ~HookStage();  // waits for the picture in work, if any, and drops it
    HookStage(const HookStage&) = delete;
    HookStage& operator=(const HookStage&) = delete;

    bool ready() const { return frame_ != nullptr; }
    // A picture was given and not collected yet.
    bool pending() const { return pending_; }
    // Takes frame's picture (frame is left blank) and starts the work on it;
    // only when nothing is pending.
    void submit(AVFrame* frame, int64_t timeUs);
    // Waits for the pending picture's work and moves the picture into out;
    // the work's text.
    std::string collect(AVFrame* out);

private:
    void loop();

    Work work_;
    AVFrame* frame_ = nullptr;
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
