#include "download/file_transfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "download/free_space.h"
#include "download/progress_text.h"
#include "platform/http_curl.h"

namespace orvanta {

namespace {

struct Transfer {
    Transfer(const FileTransferSetup& s, const FileTransferHooks& h)
        : setup(s), hooks(h), pace(TransferPace::Clock::now(), s.chunkBytes, s.chunkPause), expected(s.expected)
    {
    }

    const FileTransferSetup& setup;
    const FileTransferHooks& hooks;
    CURL* curl = nullptr;
    TransferPace pace;
    int64_t expected;
    int64_t received = 0;
    // What the row was last told, and when.
    int64_t reported = 0;
    TransferPace::Clock::time_point reportedAt{};
    bool headChecked = false;
    // Set by the callbacks when they end the transfer on purpose.
    std::string refusal;
};

// The answer's head is in: its length must be the one expected (or, when
// none is, there must be one, and room for it on the disk).
bool CheckHead(Transfer& t)
{
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (t.expected > 0) {
        if (length >= 0 && length != t.expected) {
            t.refusal = "The server announced " + BytesText(length) + " instead of the " + BytesText(t.expected) +
                        " expected.";
            return false;
        }
        return true;
    }
    if (length < 0) {
        t.refusal = "The server did not announce the length of the file.";
        return false;
    }
    t.expected = length;
    t.refusal = NoRoomReason(t.setup.folder, t.expected);
    return t.refusal.empty();
}

// The row hears of every chunk, and of the bytes between chunks at most
// once per pause (a slow or held transfer shows what it has).
void Report(Transfer& t, bool chunkDone)
{
    const TransferPace::Clock::time_point now = TransferPace::Clock::now();
    if (t.received == t.reported || t.expected <= 0)
        return;
    if (!chunkDone && now - t.reportedAt < t.setup.chunkPause)
        return;
    t.reported = t.received;
    t.reportedAt = now;
    t.hooks.progress(t.received, t.expected);
}

bool WriteAll(int fd, const char* data, size_t bytes)
{
    size_t written = 0;
    while (written < bytes) {
        const ssize_t n = ::write(fd, data + written, bytes - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Returning less than given makes curl end the transfer with a write error.
size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t.hooks.stopRequested())
        return 0;
    if (!t.headChecked) {
        t.headChecked = true;
        if (!CheckHead(t))
            return 0;
    }
    // A body longer than its size would grow the file without end.
    if (static_cast<int64_t>(bytes) > t.expected - t.received) {
        t.refusal = "The server sent more than the " + BytesText(t.expected) + " announced.";
        return 0;
    }
    if (!WriteAll(t.setup.fd, data, bytes)) {
        t.refusal = std::string("The file cannot be written: ") + std::strerror(errno) + ".";
        return 0;
    }
    t.received += static_cast<int64_t>(bytes);
    const int64_t chunksBefore = t.pace.Chunks();
    const TransferPace::Clock::time_point release = t.pace.Arrived(int64_t(bytes), TransferPace::Clock::now());
    const bool chunkDone = t.pace.Chunks() != chunksBefore;
    Report(t, chunkDone);
    if (chunkDone)
        t.hooks.waitUntil(release);
    return bytes;
}

// Called by curl often while data comes and about once a second while none
// does.
int WatchTransfer(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*>(user);
    if (t.hooks.stopRequested())
        return 1;
    Report(t, false);
    return 0;
}

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

FileTransferResult TransferFile(const FileTransferSetup& setup, const FileTransferHooks& hooks)
{
    FileTransferResult result;
    result.expected = setup.expected > 0 ? setup.expected : -1;
    if (setup.expected > 0) {
        result.reason = NoRoomReason(setup.folder, setup.expected);
        if (!result.reason.empty())
            return result;
    }
    StartCurl();
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        result.reason = "The network library could not start.";
        return result;
    }
    Transfer t(setup, hooks);
    t.curl = curl.get();
    char detail[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    SetCurlGet(c, {.url = setup.url.c_str(), .agent = "ZeruDA/1.0", .maxRedirects = 10,
                   .connectTimeoutMs = setup.connectTimeoutMs, .stallTimeoutMs = setup.stallTimeoutMs,
                   .receive = &Receive, .receiveData = &t, .watch = &WatchTransfer, .watchData = &t,
                   .errorBuffer = detail});
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    const CURLcode code = curl_easy_perform(c);

    result.received = t.received;
    result.expected = t.expected > 0 ? t.expected : -1;
    if (hooks.stopRequested())
        return result;
    if (!t.refusal.empty())
        result.reason = t.refusal;
    else if (code != CURLE_OK)
        result.reason = CurlReason(code, detail);
    else if (!t.headChecked && !CheckHead(t))
        result.reason = t.refusal;  // an empty body: its head was never looked at
    else if (t.expected <= 0)
        result.reason = "The server sent an empty file.";
    else if (t.received != t.expected)
        result.reason = "The server sent " + BytesText(t.received) + " of the " + BytesText(t.expected) + " expected.";
    result.complete = result.reason.empty();
    if (result.complete)
        Report(t, true);
    return result;
}

}  // namespace orvanta
