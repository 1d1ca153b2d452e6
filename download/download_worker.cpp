/*
 * Downloads one file on a thread of its own and reports to its task row through calls posted to
 * the user-interface thread. run lets transfer fill a hidden unfinished file, finishFile give it
 * its final name, and a last posted call set the outcome. Shared is held by shared_ptr, so a
 * posted call may still run after the worker is gone. Terminate sets terminated for the posted
 * calls, which test it before they touch the row, and stop_ for the thread.
 */
#include "download/download_worker.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "download/curl_start.h"
#include "download/download_record.h"
#include "download/http_url.h"
#include "download/progress_text.h"

namespace orvanta {

namespace {

constexpr long kReadBytes = 102400;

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

// Puts from at to without ever replacing a file: when to exists, the first
// free stem + "_(" + n + ")" + ext. The name used, or empty on failure.
std::string MoveToFreeName(const std::string& from, const std::string& to)
{
    const size_t dot = to.rfind('.');
    const size_t slash = to.rfind('/');
    // A dot counts only after the last slash: in "/x.y/clip" it belongs to the folder and there is
    // no extension.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? to.substr(0, dot) : to;
    const std::string ext = hasExt ? to.substr(dot) : std::string();
    // For "clip.mp4" the second try is "clip_(1).mp4" and the last "clip_(999).mp4".
    for (int n = 0; n < 1000; ++n) {
        const std::string name = n == 0 ? to : stem + "_(" + std::to_string(n) + ")" + ext;
        // link() fails with EEXIST instead of replacing, unlike rename().
        if (::link(from.c_str(), name.c_str()) == 0) {
            ::unlink(from.c_str());
            return name;
        }
        // Any other error would meet the next name as well, so the search ends.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace

// What the posted calls share with the worker; touched on the
// user-interface thread only.
struct DownloadWorker::Shared {
    // Not owned. It must stay valid until terminated is set.
    TDVDItem* task = nullptr;
    DownloadEvents* events = nullptr;
    int64_t expected = 0;
    bool terminated = false;
    bool timerRunning = true;
    bool finished = false;
    int64_t elapsedUs = 0;
    int64_t remainingUs = 0;
};

namespace {

struct TransferContext {
    int fd = -1;
    int64_t received = 0;
    bool writeFailed = false;
    std::function<bool()> stopRequested;
    std::function<void(int64_t)> chunkDone;
};

// libcurl calls this on the worker thread; a return value other than the chunk's size makes it
// abort the transfer.
size_t WriteChunk(char* data, size_t size, size_t count, void* user)
{
    auto* context = static_cast<TransferContext*>(user);
    const size_t bytes = size * count;
    if (context->stopRequested())
        return 0;
    size_t written = 0;
    while (written < bytes) {
        // write may take less than it was given, so the loop goes on from written; an interrupted
        // call is repeated.
        const ssize_t n = ::write(context->fd, data + written, bytes - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            context->writeFailed = true;
            return 0;
        }
        written += static_cast<size_t>(n);
    }
    context->received += static_cast<int64_t>(bytes);
    context->chunkDone(context->received);
    return bytes;
}

// A result other than 0 aborts the transfer. libcurl also calls this while no data arrives, so a
// stop need not wait for the next chunk.
int WatchStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TransferContext*>(user)->stopRequested() ? 1 : 0;
}

}  // namespace

DownloadWorker::DownloadWorker(TDVDItem& task, DownloadJob job, Poster poster, DownloadEvents& events,
                               DownloadTiming timing)
    : job_(std::move(job)), poster_(std::move(poster)), timing_(timing), shared_(std::make_shared<Shared>())
{
    shared_->task = &task;
    shared_->events = &events;
    shared_->expected = job_.expectedSize;
    // Two downloads of one title and quality never share their unfinished file.
    static std::atomic<unsigned> serial{0};
    // The process id keeps two running programs apart, the serial two downloads of one program.
    // With process 321, "/v/A0.MP4" first becomes "/v/.A0.MP4.321-1.incomplete".
    incompletePath_ = FolderOf(job_.targetPath) + "." + NameOf(job_.targetPath) + "." + std::to_string(::getpid()) +
                      "-" + std::to_string(++serial) + ".incomplete";
    // Started last, since run uses the members set above.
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

bool DownloadWorker::transfer(int64_t& received, int64_t& announced)
{
    // The early returns leave received at 0 and announced at -1, as run set them.
    if (!IsHttpAddress(job_.linkUrl))
        return false;
    StartCurl();
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return false;
    TransferContext context;
    // O_EXCL fails on a name already taken, so the transfer writes into a file it has just
    // created.
    context.fd = ::open(incompletePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    context.stopRequested = [this] { return stop_.load(); };
    const std::shared_ptr<Shared> shared = shared_;
    context.chunkDone = [this, shared](int64_t length) {
        // Captures shared and not this, because the call may run after the worker is destroyed.
        poster_([shared, length] {
            if (shared->terminated || shared->expected <= 0)
                return;
            shared->task->DownloadPercent = DownloadPercentOf(length, shared->expected);
            shared->task->DownloadText = DownloadAmountText(length, shared->expected);
            shared->events->Repaint();
        });
        std::unique_lock<std::mutex> lock(pauseMutex_);
        // The pause holds up libcurl's write callback and so slows the transfer itself; stop_ ends
        // it early.
        pauseWake_.wait_for(lock, std::chrono::milliseconds(timing_.pauseMs), [this] { return stop_.load(); });
    };
    bool ok = false;
    if (context.fd >= 0) {
        curl_easy_setopt(curl, CURLOPT_URL, job_.linkUrl.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "ZeruDA/1.0");
        // Keeps libcurl from using signals for timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReadBytes);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timing_.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up to whole seconds: 1500 ms gives 2. Plain division would turn 500 ms into 0,
        // which switches the stall check off.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (timing_.stallTimeoutMs + 999) / 1000);
        // An HTTP status of 400 or above fails the transfer, so an error page is not kept as the
        // video.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteChunk);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
        // Progress calls are off by default, and WatchStop would not be called without this.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context);
        ok = curl_easy_perform(curl) == CURLE_OK && !context.writeFailed;
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        announced = length;
        // close can report a write error that came late, so its failure fails the transfer.
        if (::close(context.fd) != 0)
            ok = false;
    }
    curl_easy_cleanup(curl);
    received = context.received;
    return ok;
}

// Returns the final path, or an empty one after removing the unfinished file.
std::string DownloadWorker::finishFile(bool complete)
{
    if (!complete) {
        std::remove(incompletePath_.c_str());
        return {};
    }
    const std::string path = MoveToFreeName(incompletePath_, job_.targetPath);
    if (path.empty()) {
        std::remove(incompletePath_.c_str());
        return {};
    }
    // A failed record keeps the file all the same: it is whole, only the
    // page it came from is not known.
    DownloadRecord(FolderOf(path)).Record(NameOf(path), job_.pageUrl);
    return path;
}

void DownloadWorker::run()
{
    int64_t received = 0;
    int64_t announced = -1;
    const bool transferred = transfer(received, announced);
    // The size known beforehand wins over the server's. With 0 known and 5000 announced, exactly
    // 5000 bytes must arrive; with neither, expected is not positive and the file is not kept.
    const int64_t expected = job_.expectedSize > 0 ? job_.expectedSize : announced;
    const bool complete = transferred && !stop_ && expected > 0 && received == expected;
    const std::string path = finishFile(complete);
    const std::shared_ptr<Shared> shared = shared_;
    // Posted after finishFile, so the path given to Completed already names the whole file.
    poster_([shared, path] {
        shared->timerRunning = false;
        if (shared->terminated)
            return;
        // Set before the events, so a handler that asks Running() no longer finds this download
        // counted.
        shared->finished = true;
        TDVDItem& task = *shared->task;
        if (path.empty()) {
            task.DownloadText = "Download failed!";
            task.ProgressText.clear();
            shared->events->Repaint();
            shared->events->Failed(task);
            return;
        }
        shared->events->Completed(task, path);
        shared->events->Repaint();
    });
}

}  // namespace orvanta
