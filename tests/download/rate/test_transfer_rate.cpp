// The rate bound of a download, measured against a server on 127.0.0.1
// that could send as fast as the machine allows: 102,400 bytes per 100 ms
// is a rate (about 1 MB a second), not a pause after every read that
// libcurl hands over. The upper bound is the one the code enforces (the
// pace never lets the file arrive sooner); the lower one leaves a third of
// the time spare for a busy machine.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "download/download_names.h"
#include "download/download_threads.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"
#include "tests/support/route_server.h"

namespace orvanta {
namespace {

using Clock = std::chrono::steady_clock;

// Notes when the file is complete; no probing (the bytes are no video).
class Ends : public DownloadEvents {
public:
    void Repaint() override {}
    void Completed(TDVDItem&, const std::string& path) override
    {
        done = Clock::now();
        file = path;
        ended = true;
    }
    void Failed(TDVDItem& task) override
    {
        reason = task.DownloadText;
        ended = true;
    }

    bool ended = false;
    Clock::time_point done;
    std::string file;
    std::string reason;
};

TEST(DownloadRate, AFastServerIsHeldToAboutOneMegabyteASecond)
{
    test::TempDir media;
    test::TempDir program;
    const std::string body = test::ReadFile(test::MakeRandomBytes(media, "four.bin", 4 * 1024 * 1024));
    test::RouteServer server;
    server.Set("/four.bin", test::Route{"200 OK", "", "application/octet-stream", body});

    EventLoop loop;
    TaskList tasks;
    DownloadThreads threads;
    Ends ends;
    DownloadChoice choice;
    choice.title = "Rate";
    choice.label = "MP4, 640x360";
    choice.linkUrl = server.Url("/four.bin");
    choice.expectedSize = int64_t(body.size());
    std::string target;
    const Clock::time_point started = Clock::now();
    ASSERT_EQ(StartDownload(std::move(choice), program.path() + "/", 5, tasks, threads, loop.Poster(), ends, target),
              DownloadStart::Started);
    loop.RunUntil([&] { return ends.ended; }, {}, std::chrono::milliseconds(1000));
    ASSERT_TRUE(ends.reason.empty()) << ends.reason;
    ASSERT_EQ(test::ReadFile(ends.file), body);

    const double seconds = std::chrono::duration<double>(ends.done - started).count();
    const double bytesPerSecond = double(body.size()) / seconds;
    EXPECT_GE(bytesPerSecond, 700000.0) << seconds << " s";
    EXPECT_LE(bytesPerSecond, 1100000.0) << seconds << " s";
}

}  // namespace
}  // namespace orvanta
