#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "download/download_names.h"
#include "download/download_probe.h"
#include "download/download_record.h"
#include "download/download_threads.h"
#include "download/progress_text.h"
#include "engine/temporary_output.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"
#include "tests/support/route_server.h"

namespace orvanta {
namespace {

using test::Route;
using test::RouteServer;
using test::TempDir;
namespace fs = std::filesystem;

TFormat Mp4Profile()
{
    TFormat f;
    f.Ext = ".mp4";
    f.Title = "MP4 Video";
    f.Width = -1;
    f.Height = -1;
    f.VideoBitrate = 768000;
    f.SampleRate = 44100;
    f.AudioBitrate = 128000;
    f.Channels = 2;
    f.AudioEncoder = "aac";
    f.VideoEncoder = "libx264";
    return f;
}

// Whether an amount text ("0.10 MB / 0.03 MB") tells of more than the whole.
bool PastItsWhole(std::string amount)
{
    std::erase(amount, ',');
    double received = 0;
    double whole = 0;
    return std::sscanf(amount.c_str(), "%lf MB / %lf MB", &received, &whole) == 2 && received > whole;
}

// The user-interface side: counts repaints, keeps the extremes the rows
// showed and probes finished files.
class Rows : public DownloadEvents, public TaskRemovalHooks {
public:
    explicit Rows(DownloadThreads& threads, TaskList& tasks) : threads_(threads), tasks_(tasks) {}
    void Repaint() override
    {
        ++repaints;
        for (int i = 0; i < tasks_.Count(); ++i) {
            mostPercent = std::max(mostPercent, tasks_[i].DownloadPercent);
            pastWhole = pastWhole || PastItsWhole(tasks_[i].DownloadText);
            if (tasks_[i].ProgressText.find('-') != std::string::npos)
                negativeTimeShown = true;
        }
    }
    void Completed(TDVDItem& task, const std::string& path) override
    {
        ++ended;
        ProbeDownloadedFile(task, path, probe_, Mp4Profile(), 0, 0);
    }
    void Failed(TDVDItem&) override { ++ended; }
    void StopDownload(TDVDItem& task) override { threads_.Stop(task); }
    void ForgetMergeGroup(int32_t) override {}
    void ForgetMergeSource(const std::string&) override {}

    int repaints = 0;
    int ended = 0;
    int32_t mostPercent = 0;
    bool pastWhole = false;
    bool negativeTimeShown = false;

private:
    DownloadThreads& threads_;
    TaskList& tasks_;
    // Must stay above probe_: members are initialised in order of declaration, and probe_ is built
    // from this one.
    TFFDecoder prober_;
    SourceProbe probe_{prober_, Bitmap(kMusicPictureWidth, kMusicPictureHeight)};
};

class DownloadWorkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        clip_ = test::MakeMp4(media_, "clip.mp4", 1.0, 160, 120);
        bytes_ = test::ReadFile(clip_);
        // The tests cut the clip into halves, thirds and quarters and compare percentages, which
        // needs more than a handful of bytes. ASSERT ends the setup here if the clip could not be
        // made.
        ASSERT_GT(bytes_.size(), 4000u);
        // Folder names are appended directly to this path, so it has to end in a slash.
        home_ = WithTrailingSlash(program_.path());
    }

    static std::string WithTrailingSlash(const std::string& p) { return p + "/"; }

    // Starts a download with fixed index, label and page. Title and index form the file name and
    // the label gives the format, so the defaults lead to Best_Clip0.MP4.
    DownloadStart start(const std::string& link, int64_t size, const std::string& title = "Best Clip")
    {
        DownloadChoice choice;
        choice.title = SanitizeTitle(title);
        choice.index = 0;
        choice.label = "MP4, 160x120";
        choice.linkUrl = link;
        choice.expectedSize = size;
        choice.pageUrl = "http://www.example.org/watch?v=42";
        // The 5 is the number of downloads allowed at once. On success target_ receives the path
        // the file is to get.
        return StartDownload(std::move(choice), home_, 5, tasks_, threads_, loop_.Poster(), rows_, target_);
    }

    // Runs posted calls until the row's end has been handled (or a row
    // showed more than the whole, which a transfer without end would do
    // for ever).
    void runToEnd()
    {
        loop_.RunUntil([&] { return rows_.ended > 0 || rows_.pastWhole; }, {}, std::chrono::milliseconds(1000));
    }
    // Runs every call posted so far.
    void drain()
    {
        bool drained = false;
        loop_.Post([&] { drained = true; });
        loop_.RunUntil([&] { return drained; }, {}, std::chrono::milliseconds(1000));
    }
    std::string folder() const { return home_ + "Download_Video/"; }
    // A hidden file in the download folder: an unfinished download's.
    bool leftoverIncomplete() const
    {
        for (const auto& e : fs::directory_iterator(folder()))
            if (e.path().filename().string().starts_with("."))
                return true;
        return false;
    }
    const TDVDItem& lastRow() const { return tasks_[tasks_.Count() - 1]; }

    TempDir media_;
    TempDir program_;
    std::string clip_;
    std::string bytes_;
    std::string home_;
    std::string target_;
    RouteServer server_;
    EventLoop loop_;
    TaskList tasks_;
    DownloadThreads threads_;
    Rows rows_{threads_, tasks_};
};

TEST_F(DownloadWorkerTest, ExactDeliveryBecomesAReadyTaskAndIsRecorded)
{
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    ASSERT_EQ(tasks_.Count(), 1);
    // The loop has not run yet, so the row is still downloading here even if the server has
    // already sent the whole body.
    EXPECT_TRUE(tasks_[0].Downloading);
    EXPECT_EQ(tasks_[0].DisplayName, "Best_Clip0");
    EXPECT_EQ(tasks_[0].SourceFormat, "MP4");
    EXPECT_EQ(target_, folder() + "Best_Clip0.MP4");
    runToEnd();

    const TDVDItem& t = tasks_[0];
    EXPECT_FALSE(t.Downloading);
    EXPECT_TRUE(t.Checked);
    EXPECT_EQ(t.Status, "Ready");
    EXPECT_EQ(t.SourceFile, target_);
    EXPECT_EQ(t.PageUrl, "http://www.example.org/watch?v=42");
    EXPECT_EQ(t.MediaUrl, server_.Url("/v.mp4"));
    EXPECT_EQ(test::ReadFile(target_), bytes_);
    // Examines the file with a separate tool, so the result does not rest on the prober that made
    // the row Ready.
    const test::ProbedFile probed = test::Ffprobe(target_);
    ASSERT_TRUE(probed.ok);
    ASSERT_NE(probed.first("video"), nullptr);
    EXPECT_EQ(probed.first("video")->width, 160);
    // A new record object reads from disk, which shows that the page was written and not just
    // remembered.
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Best_Clip0.MP4"), "http://www.example.org/watch?v=42");
    EXPECT_FALSE(leftoverIncomplete());
    // The leading line break makes sure that the text is the start of a header line and not part
    // of another header's value.
    EXPECT_NE(server_.Heads("/v.mp4").at(0).find("\r\nUser-Agent: ZeruDA/1.0"), std::string::npos);
}

TEST_F(DownloadWorkerTest, ARedirectIsFollowed)
{
    server_.Set("/moved", Route{"302 Found", "Location: /v.mp4\r\n", "text/plain", ""});
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    // The expected size is that of the final file. The redirect's own empty body must not be
    // measured against it.
    ASSERT_EQ(start(server_.Url("/moved"), int64_t(bytes_.size())), DownloadStart::Started);
    runToEnd();
    EXPECT_EQ(tasks_[0].Status, "Ready");
}

TEST_F(DownloadWorkerTest, FailedTransfersSayWhyAndLeaveNoFileBehind)
{
    struct Case {
        const char* name;
        Route route;
        int64_t expected;  // 0: the clip's size
        const char* reason;
        const char* link;
    };
    const int64_t size = int64_t(bytes_.size());
    const std::string half = bytes_.substr(0, bytes_.size() / 2);
    // Answers the size question with 31,973 bytes, then sends without end.
    Route endless{"200 OK", "", "video/mp4", std::string(16384, 'e')};
    endless.withoutLength = true;
    endless.endless = true;
    Route noLength{"200 OK", "", "video/mp4", bytes_};
    noLength.withoutLength = true;
    const std::vector<Case> cases = {
        {"short", Route{"200 OK", "", "video/mp4", half, size}, 0, "remaining", nullptr},
        {"missing", Route{"404 Not Found", "", "text/plain", "nothing"}, 0, "404", nullptr},
        {"dropped", Route{"200 OK", "", "video/mp4", bytes_, -1, size / 3, true}, 0, "", nullptr},
        {"shorter than expected", Route{"200 OK", "", "video/mp4", bytes_}, size + 1, "instead of", nullptr},
        {"endless past its size", endless, 31973, "more than the 31,973 bytes", nullptr},
        {"no length past its size", noLength, size - 100, "more than", nullptr},
        {"not http", Route{}, 0, "http", "file:///etc/hostname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + std::to_string(tasks_.Count()) + ".mp4";
        server_.Set(path, c.route);
        rows_.ended = 0;
        const std::string link = c.link ? c.link : server_.Url(path);
        ASSERT_EQ(start(link, c.expected > 0 ? c.expected : size, "Clip " + path.substr(1, 1)),
                  DownloadStart::Started);
        runToEnd();
        const TDVDItem& t = lastRow();
        EXPECT_TRUE(t.Downloading);
        EXPECT_TRUE(t.DownloadText.starts_with("Download failed! ")) << t.DownloadText;
        EXPECT_NE(t.DownloadText.find(c.reason), std::string::npos) << t.DownloadText;
        EXPECT_EQ(t.ProgressText, "");
        // The bar of a failed row is empty, and no row ever showed more
        // than the whole.
        EXPECT_EQ(t.DownloadPercent, 0);
        EXPECT_LE(rows_.mostPercent, 100);
        EXPECT_FALSE(rows_.pastWhole);
        EXPECT_FALSE(fs::exists(target_));
        EXPECT_FALSE(leftoverIncomplete());
        EXPECT_EQ(DownloadRecord(folder()).PageOf(fs::path(target_).filename().string()), "");
    }
}

TEST_F(DownloadWorkerTest, MoreThanTheWholeIsNeverShown)
{
    // 200 KB announced, an endless body: the rows get past the first chunk
    // before the transfer is stopped at its size.
    Route endless{"200 OK", "", "video/mp4", std::string(16384, 'e')};
    endless.withoutLength = true;
    endless.endless = true;
    server_.Set("/endless", endless);
    ASSERT_EQ(start(server_.Url("/endless"), 204800), DownloadStart::Started);
    loop_.RunUntil([&] { return rows_.ended > 0 || rows_.pastWhole; },
                   [&] {
                       // Elapsed time runs on as a second would pass.
                       if (DownloadWorker* worker = tasks_[0].DownloadThread; worker != nullptr && rows_.ended == 0)
                           worker->TimerTick();
                   },
                   std::chrono::milliseconds(20));
    EXPECT_GT(rows_.mostPercent, 0);
    EXPECT_LE(rows_.mostPercent, 100);
    EXPECT_FALSE(rows_.pastWhole);
    EXPECT_FALSE(rows_.negativeTimeShown);
    EXPECT_TRUE(tasks_[0].DownloadText.starts_with("Download failed! ")) << tasks_[0].DownloadText;
    EXPECT_EQ(tasks_[0].DownloadPercent, 0);
    EXPECT_FALSE(leftoverIncomplete());
}

TEST_F(DownloadWorkerTest, ASizeTheDiskCannotHoldIsRefusedBeforeTheFirstByte)
{
    const int64_t huge = std::numeric_limits<int64_t>::max() / 2;
    // Announced by the analysis: not even asked for.
    server_.Set("/huge.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    ASSERT_EQ(start(server_.Url("/huge.mp4"), huge), DownloadStart::Started);
    runToEnd();
    EXPECT_TRUE(lastRow().DownloadText.starts_with("Download failed! ")) << lastRow().DownloadText;
    EXPECT_NE(lastRow().DownloadText.find("free"), std::string::npos) << lastRow().DownloadText;
    EXPECT_TRUE(server_.Heads("/huge.mp4").empty());

    // Announced by the server when none was known: not one byte is kept.
    rows_.ended = 0;
    server_.Set("/told.mp4", Route{"200 OK", "", "video/mp4", bytes_, huge});
    ASSERT_EQ(start(server_.Url("/told.mp4"), 0, "Told"), DownloadStart::Started);
    runToEnd();
    EXPECT_NE(lastRow().DownloadText.find("free"), std::string::npos) << lastRow().DownloadText;
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_FALSE(leftoverIncomplete());
}

TEST_F(DownloadWorkerTest, HeldDeliveryShowsProgressAndRemainingTimeThenRemovalStopsIt)
{
    // Four chunks of a 16-chunk file, then the server holds the rest
    // until released.
    const std::string file = test::ReadFile(test::MakeRandomBytes(media_, "big.bin", 16 * 102400));
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", file, -1, 4 * 102400});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(file.size())), DownloadStart::Started);
    ASSERT_TRUE(server_.WaitForHold("/v.mp4", 30000));
    // The percent and the amount reach the row in events of their own: wait
    // for both to show the four chunks.
    const std::string fourChunks = DownloadAmountText(4 * 102400, int64_t(file.size()));
    loop_.RunUntil([&] { return tasks_[0].DownloadPercent == 25 && tasks_[0].DownloadText == fourChunks; }, {},
                   std::chrono::milliseconds(1000));
    EXPECT_EQ(tasks_[0].DownloadText, DownloadAmountText(4 * 102400, int64_t(file.size())));

    DownloadWorker* worker = tasks_[0].DownloadThread;
    ASSERT_NE(worker, nullptr);
    for (int second = 0; second < 30; ++second)
        worker->TimerTick();
    EXPECT_EQ(tasks_[0].ProgressText, "Remaining time: 00:01:30");

    tasks_.CurrentTask = 0;
    ASSERT_TRUE(tasks_.RemoveCurrent(&rows_));
    const int repaintsAtRemoval = rows_.repaints;
    worker->TimerTick();
    server_.Release();
    threads_.StopAll();
    drain();
    EXPECT_EQ(rows_.repaints, repaintsAtRemoval);
    EXPECT_EQ(rows_.ended, 0);
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_FALSE(leftoverIncomplete());
}

TEST_F(DownloadWorkerTest, SlowDeliveryCompletesOnceReleased)
{
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_, -1, int64_t(bytes_.size() / 2)});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    ASSERT_TRUE(server_.WaitForHold("/v.mp4", 30000));
    drain();
    EXPECT_TRUE(tasks_[0].Downloading);
    EXPECT_EQ(rows_.ended, 0);
    server_.Release();
    runToEnd();
    EXPECT_EQ(tasks_[0].Status, "Ready");
}

TEST_F(DownloadWorkerTest, AStalledServerDoesNotKeepTheThreadAtExit)
{
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_, -1, 0});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    // Makes sure that the worker is connected and waiting for data. Stopping it earlier would not
    // test a blocked read.
    ASSERT_TRUE(server_.WaitForHold("/v.mp4", 30000));
    threads_.StopAll();  // returns although the server never sends a byte
    drain();
    // Stopping is not reported as a failure, so no handler runs for a row during exit.
    EXPECT_EQ(rows_.ended, 0);
    EXPECT_FALSE(leftoverIncomplete());
}

TEST_F(DownloadWorkerTest, AnExistingFileIsNeverReplaced)
{
    // No download has created the folder yet, so the test has to make it before placing its own
    // file there.
    fs::create_directories(folder());
    test::WriteFile(folder() + "Best_Clip0.MP4", "keep me");
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    runToEnd();
    EXPECT_EQ(test::ReadFile(folder() + "Best_Clip0.MP4"), "keep me");
    // The number goes between the name and the extension, so the format can still be read from the
    // end.
    EXPECT_EQ(tasks_[0].SourceFile, folder() + "Best_Clip0_(1).MP4");
    // The record uses the name finally given to the file. The planned name would point to the
    // older file.
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Best_Clip0_(1).MP4"), "http://www.example.org/watch?v=42");
}

TEST_F(DownloadWorkerTest, ALongTitleIsCutToANameTheFolderTakes)
{
    // 90 Japanese characters, 270 bytes: with index, format and the
    // temporary's own name around it, past any file system's limit.
    std::string title;
    for (int i = 0; i < 30; ++i)
        title += "長い題名";
    title.resize(270);
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size()), title), DownloadStart::Started);
    const std::string name = fs::path(target_).filename().string();
    EXPECT_LE(name.size(), DownloadNameLimit(folder()));
    EXPECT_TRUE(name.ends_with("0.MP4")) << name;
    EXPECT_EQ(tasks_[0].DisplayName + ".MP4", name);
    runToEnd();
    EXPECT_EQ(tasks_[0].Status, "Ready") << tasks_[0].DownloadText;
    EXPECT_EQ(test::ReadFile(target_), bytes_);
    EXPECT_EQ(DownloadRecord(folder()).PageOf(name), "http://www.example.org/watch?v=42");
}

TEST_F(DownloadWorkerTest, AStartSweepsTheTemporariesOfDeadDownloadsOnly)
{
    fs::create_directories(folder());
    // One a killed program left (nobody holds its lock), one being written.
    const std::string stale = folder() + ".orvanta-0123456789ab.part";
    test::WriteFile(stale, "half a file");
    TemporaryOutput living;
    std::string error;
    ASSERT_TRUE(living.create(folder() + "Other.MP4", error)) << error;
    test::WriteFile(folder() + "Kept.MP4", "a whole file");

    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(living.path()));
    EXPECT_TRUE(fs::exists(folder() + "Kept.MP4"));
    runToEnd();
    EXPECT_EQ(tasks_[0].Status, "Ready");
}

TEST_F(DownloadWorkerTest, TheSameLinkAndTooManyDownloadsAreRefused)
{
    // Holding the body at byte 0 keeps the first download active while the next two are tried.
    server_.Set("/v.mp4", Route{"200 OK", "", "video/mp4", bytes_, -1, 0});
    ASSERT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::Started);
    EXPECT_EQ(start(server_.Url("/v.mp4"), int64_t(bytes_.size())), DownloadStart::AlreadyListed);
    EXPECT_STREQ(DownloadStartNotice(DownloadStart::AlreadyListed), kDownloadAlreadyListed);

    DownloadChoice another;
    another.title = "Other";
    // The added query makes this a different link, so the refusal comes from the limit of 1 passed
    // below and not from the check for listed links.
    another.linkUrl = server_.Url("/v.mp4?second");
    std::string target;
    EXPECT_EQ(StartDownload(std::move(another), home_, 1, tasks_, threads_, loop_.Poster(), rows_, target),
              DownloadStart::MaxReached);
    // A refused start must not leave a row behind.
    EXPECT_EQ(tasks_.Count(), 1);
    // The server still holds the first download, so it is stopped here before the fixture is taken
    // down.
    threads_.StopAll();
    drain();
}

TEST_F(DownloadWorkerTest, FilesThatDoNotProbeKeepTheirRowWithTheReason)
{
    struct Case {
        const char* name;
        std::string body;
        const char* text;
    };
    // Both bodies arrive complete and in the expected size, so the transfer itself succeeds and
    // only the probe turns them down. A still picture is refused like random bytes, although it is
    // a readable image.
    const std::vector<Case> cases = {
        {"noise", test::ReadFile(test::MakeRandomBytes(media_, "noise.bin", 20000)), kDownloadFormatRefused},
        {"still", test::ReadFile(test::MakeStill(media_)), kDownloadFormatRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + c.name;
        server_.Set(path, Route{"200 OK", "", "video/mp4", c.body});
        rows_.ended = 0;
        ASSERT_EQ(start(server_.Url(path), int64_t(c.body.size()), c.name), DownloadStart::Started);
        runToEnd();
        const TDVDItem& t = tasks_[tasks_.Count() - 1];
        EXPECT_EQ(t.DownloadText, c.text);
        EXPECT_EQ(t.ProgressText, "");
        // The flag stays set, which keeps the row from being edited or previewed like a usable
        // source.
        EXPECT_TRUE(t.Downloading);
        // The file and its record stay.
        EXPECT_TRUE(fs::exists(target_));
        // Unlike a failed transfer, a refused file did arrive, so its source page can still be
        // looked up.
        EXPECT_FALSE(DownloadRecord(folder()).PageOf(fs::path(target_).filename().string()).empty());
    }
}

}  // namespace
}  // namespace orvanta
