#pragma once
// DownloadWorker (TDownloadThread): one download row's transfer. The file
// arrives on a thread of its own into a locked temporary file beside the
// target (TemporaryOutput: one left behind by a killed process is swept
// by the next download's start), in chunks of 102,400 bytes at most one
// per 100 ms (TransferPace: one download never takes more than about 1 MB
// a second), and never beyond its expected size (TransferFile). Its
// progress, its end and the one-second timer's texts reach the task on the
// user-interface thread through the poster; after Terminate() nothing more
// is written to the task. A complete file (its length equals the expected
// size) gets the target name, never over an existing file, and is
// recorded in Download.ini; a failed or stopped one is removed, and the
// row tells why it failed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/task_record.h"

namespace orvanta {

struct DownloadJob {
    std::string linkUrl;
    // Download_Video/ + title + index + "." + format, the title cut to a
    // name the folder takes.
    std::string targetPath;
    std::string pageUrl;
    // 0 or less: the size the server announces for the transfer.
    int64_t expectedSize = 0;
};

struct DownloadTiming {
    long connectTimeoutMs = 15000;
    // The transfer fails when no byte arrives for this long.
    long stallTimeoutMs = 30000;
};

// The user-interface side of a download; called on the user-interface
// thread only, and never after the worker was asked to terminate.
class DownloadEvents {
public:
    virtual ~DownloadEvents() = default;
    virtual void Repaint() = 0;
    // The complete file is in place under path and recorded: probe it into
    // the task.
    virtual void Completed(TDVDItem& task, const std::string& path) = 0;
    // The transfer failed; the row already shows "Download failed!" with
    // the reason.
    virtual void Failed(TDVDItem&) {}
};

class DownloadWorker {
public:
    using Poster = std::function<void(std::function<void()>)>;

    // task and events must outlive every posted call that is not cancelled
    // by Terminate(). The transfer starts at once.
    DownloadWorker(TDVDItem& task, DownloadJob job, Poster poster, DownloadEvents& events,
                   DownloadTiming timing = {});
    // Terminates and waits for the thread.
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    const DownloadJob& Job() const { return job_; }

    // User-interface thread: the row is going; the thread stops after its
    // current read (or at once when it is waiting for the server).
    void Terminate();
    // User-interface thread, every second while the timer runs.
    void TimerTick();
    // User-interface thread: the timer runs until the end has been handled.
    bool TimerRunning() const;
    // User-interface thread: the transfer's end has been handled (or the
    // worker was terminated).
    bool Finished() const;
    // Waits until the thread has ended.
    void Join();

    int64_t ElapsedUs() const;
    int64_t RemainingUs() const;

private:
    struct Shared;
    void run();
    // The file under its final name, or empty with the reason (empty
    // when stopped).
    std::string download(std::string& reason);
    void postProgress(int64_t received, int64_t expected);

    DownloadJob job_;
    Poster poster_;
    DownloadTiming timing_;
    std::shared_ptr<Shared> shared_;
    std::atomic<bool> stop_{false};
    std::mutex pauseMutex_;
    std::condition_variable pauseWake_;
    std::thread thread_;
};

}  // namespace orvanta
