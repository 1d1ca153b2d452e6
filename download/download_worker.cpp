#include "download/download_worker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "download/download_record.h"
#include "download/file_transfer.h"
#include "download/http_url.h"
#include "download/progress_text.h"
#include "engine/temporary_output.h"

namespace orvanta {

namespace {

std::string FolderOf(const std::string& path)
{
    // The slash is kept, so "/v/a.mp4" gives "/v/" and a name can be appended directly.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// to, or when that is taken stem + "_(" + n + ")" + ext, for n from 1.
std::string NumberedName(const std::string& to, int n)
{
    if (n == 0)
        return to;
    const size_t dot = to.rfind('.');
    const size_t slash = to.rfind('/');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? to.substr(0, dot) : to;
    const std::string ext = hasExt ? to.substr(dot) : std::string();
    return stem + "_(" + std::to_string(n) + ")" + ext;
}

constexpr int kMostNumbers = 1000;

// The first of the numbered names of to that no file has yet.
std::string FreeName(const std::string& to)
{
    struct stat existing {};
    for (int n = 0; n < kMostNumbers; ++n) {
        const std::string name = NumberedName(to, n);
        if (lstat(name.c_str(), &existing) != 0)
            return name;
    }
    return to;
}

// Gives the file at from a second name, the first free numbered name of
// to; link() fails with EEXIST instead of replacing, unlike rename(). The
// name used, or empty with errno set.
std::string LinkToFreeName(const std::string& from, const std::string& to)
{
    for (int n = 0; n < kMostNumbers; ++n) {
        const std::string name = NumberedName(to, n);
        if (::link(from.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

std::string SystemReason(const std::string& what, int error)
{
    return what + ": " + std::strerror(error) + ".";
}

}  // namespace

// What the posted calls share with the worker; touched on the
// user-interface thread only.
struct DownloadWorker::Shared {
    TDVDItem* task = nullptr;
    DownloadEvents* events = nullptr;
    bool terminated = false;
    bool timerRunning = true;
    bool finished = false;
    int64_t elapsedUs = 0;
    int64_t remainingUs = 0;
};

DownloadWorker::DownloadWorker(TDVDItem& task, DownloadJob job, Poster poster, DownloadEvents& events,
                               DownloadTiming timing)
    : job_(std::move(job)), poster_(std::move(poster)), timing_(timing), shared_(std::make_shared<Shared>())
{
    shared_->task = &task;
    shared_->events = &events;
    thread_ = std::thread([this] { run(); });
}

DownloadWorker::~DownloadWorker()
{
    Terminate();
    Join();
}

void DownloadWorker::Terminate()
{
    shared_->terminated = true;
    shared_->timerRunning = false;
    {
        // Set under the mutex so that the change cannot fall between the pause's test of stop_ and
        // its sleep, where the wake-up would be missed.
        const std::lock_guard<std::mutex> lock(pauseMutex_);
        stop_ = true;
    }
    pauseWake_.notify_all();
}

void DownloadWorker::Join()
{
    // A second Join does nothing, as when the destructor follows StopAll.
    if (thread_.joinable())
        thread_.join();
}

bool DownloadWorker::TimerRunning() const
{
    return shared_->timerRunning;
}

bool DownloadWorker::Finished() const
{
    // Tells that the row's side is settled, not that the thread has ended; that takes a Join.
    return shared_->finished || shared_->terminated;
}

int64_t DownloadWorker::ElapsedUs() const
{
    return shared_->elapsedUs;
}

int64_t DownloadWorker::RemainingUs() const
{
    return shared_->remainingUs;
}

void DownloadWorker::TimerTick()
{
    Shared& s = *shared_;
    if (!s.timerRunning || s.terminated)
        return;
    // Time is counted in ticks of one second and not read from a clock.
    s.elapsedUs += 1000000;
    s.remainingUs = RemainingTimeUs(s.elapsedUs, s.task->DownloadPercent, s.remainingUs);
    s.task->ProgressText = RemainingTimeText(s.remainingUs);
    s.events->Repaint();
}

void DownloadWorker::postProgress(int64_t received, int64_t expected)
{
    poster_([shared = shared_, received, expected] {
        if (shared->terminated || expected <= 0)
            return;
        shared->task->DownloadPercent = DownloadPercentOf(received, expected);
        shared->task->DownloadText = DownloadAmountText(received, expected);
        shared->events->Repaint();
    });
}

std::string DownloadWorker::download(std::string& reason)
{
    if (!IsHttpAddress(job_.linkUrl)) {
        reason = "The link is not an http or https address.";
        return {};
    }
    // Locked while it is written; removed by its destructor unless the
    // complete file got its name.
    TemporaryOutput temporary;
    if (!temporary.create(FreeName(job_.targetPath), reason))
        return {};
    const int fd = ::open(temporary.path().c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = SystemReason("The file cannot be written", errno);
        return {};
    }
    FileTransferSetup setup;
    setup.url = job_.linkUrl;
    setup.fd = fd;
    setup.expected = job_.expectedSize;
    setup.folder = FolderOf(job_.targetPath);
    setup.connectTimeoutMs = timing_.connectTimeoutMs;
    setup.stallTimeoutMs = timing_.stallTimeoutMs;
    FileTransferHooks hooks;
    hooks.stopRequested = [this] { return stop_.load(); };
    hooks.progress = [this](int64_t received, int64_t expected) { postProgress(received, expected); };
    hooks.waitUntil = [this](TransferPace::Clock::time_point then) {
        std::unique_lock<std::mutex> lock(pauseMutex_);
        pauseWake_.wait_until(lock, then, [this] { return stop_.load(); });
    };
    const FileTransferResult result = TransferFile(setup, hooks);
    const bool closed = ::close(fd) == 0;
    if (stop_)
        return {};
    if (!result.complete) {
        reason = result.reason;
        return {};
    }
    if (!closed) {
        reason = SystemReason("The file cannot be written", errno);
        return {};
    }
    const std::string path = LinkToFreeName(temporary.path(), job_.targetPath);
    if (path.empty()) {
        reason = SystemReason("The file cannot be named " + job_.targetPath, errno);
        return {};
    }
    // The file stays under its final name; only the temporary name goes.
    temporary.discard();
    // A failed record keeps the file all the same: it is whole, only the
    // page it came from is not known.
    DownloadRecord(FolderOf(path)).Record(NameOf(path), job_.pageUrl);
    return path;
}

void DownloadWorker::run()
{
    std::string reason;
    const std::string path = download(reason);
    poster_([shared = shared_, path, reason] {
        shared->timerRunning = false;
        if (shared->terminated)
            return;
        shared->finished = true;
        TDVDItem& task = *shared->task;
        if (path.empty()) {
            task.DownloadText = DownloadFailedText(reason);
            task.ProgressText.clear();
            // The bar shows what arrived; a failed row has nothing.
            task.DownloadPercent = 0;
            shared->events->Repaint();
            shared->events->Failed(task);
            return;
        }
        shared->events->Completed(task, path);
        shared->events->Repaint();
    });
}

}  // namespace orvanta
