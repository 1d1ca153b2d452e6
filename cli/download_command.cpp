/*
 * Downloads one video from a page address in two stages, both driven by the event loop of a Qt
 * application that shows no window. The link analysis first collects the files the page offers;
 * the one picked by --quality is then passed to the download threads, whose calls are queued back
 * to the loop, where the terminal row prints progress and records the outcome. Each stage waits in
 * its own app.exec(), which polling timers end on a signal or when the row is done. Progress and
 * errors go to stderr, and stdout gets just the path of a finished file that probed well.
 */
#include "cli/download_command.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/interrupt_guard.h"
#include "cli/startup.h"
#include "cli/usage.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "download/browser/link_analysis_run.h"
#include "download/browser_sandbox.h"
#include "download/download_probe.h"
#include "download/download_threads.h"
#include "platform/dbus/desktop_sleep_inhibitor.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

struct DownloadArgs {
    std::string url;
    // Counts from 1 in the order the files are offered, so the default takes the first.
    int quality = 1;
};

bool ParseArgs(const std::vector<std::string>& args, DownloadArgs& parsed)
{
    for (size_t i = 0; i < args.size(); ++i) {
        // When --quality is the last argument it has no value, fails this test and is reported
        // below as unknown. A second address ends there too.
        if (args[i] == "--quality" && i + 1 < args.size()) {
            int32_t n = 0;
            if (!ReadInt32Text(args[++i], n) || n < 1) {
                std::fprintf(stderr, "orvanta-cli download: --quality takes a number from 1 on\n");
                return false;
            }
            parsed.quality = n;
        } else if (parsed.url.empty() && !args[i].starts_with("--")) {
            parsed.url = args[i];
        } else {
            std::fprintf(stderr, "orvanta-cli download: unknown argument '%s'\n", args[i].c_str());
            return false;
        }
    }
    if (parsed.url.empty()) {
        std::fprintf(stderr, "%s", UsageText("download").c_str());
        return false;
    }
    return true;
}

// The terminal side of the download row: its texts on stderr, the
// finished file probed as the window probes it.
class TerminalRow : public DownloadEvents {
public:
    TerminalRow(const TFormat& profile, int profileIndex) : profile_(profile), profileIndex_(profileIndex) {}

    void Repaint() override
    {
        // Ignores repaints that come before task_ is set or after the download has left its
        // running state.
        if (task_ == nullptr || !task_->Downloading)
            return;
        // The carriage return rewrites the same line, and the trailing spaces cover the remains of
        // a slightly longer text.
        std::fprintf(stderr, "\r%3d%%  %s  %s   ", task_->DownloadPercent, task_->DownloadText.c_str(),
                     task_->ProgressText.c_str());
        std::fflush(stderr);
    }
    void Completed(TDVDItem& task, const std::string& path) override
    {
        std::fprintf(stderr, "\n");
        TFFDecoder decoder;  // a private prober, as the window's probing has
        SourceProbe probe(decoder, Bitmap(kMusicPictureWidth, kMusicPictureHeight));
        // A file that arrived but cannot be probed counts as a failure: exitCode stays 1 and the
        // path goes to stderr instead of stdout.
        if (ProbeDownloadedFile(task, path, probe, profile_, profileIndex_, 0)) {
            std::printf("%s\n", path.c_str());
            exitCode = 0;
        } else {
            std::fprintf(stderr, "orvanta-cli download: %s (%s)\n", task.DownloadText.c_str(), path.c_str());
        }
        done = true;
    }
    void Failed(TDVDItem& task) override
    {
        std::fprintf(stderr, "\norvanta-cli download: %s\n", task.DownloadText.c_str());
        done = true;
    }

    // Null until RunDownloadCommand sets it, once StartDownload has added the task.
    TDVDItem* task_ = nullptr;
    bool done = false;
    // Starts as failure, so only a successful probe in Completed makes the command return 0.
    int exitCode = 1;

private:
    // Refers into the caller's catalog, which must outlive the row.
    const TFormat& profile_;
    int profileIndex_;
};

int Fail(const std::string& notice, const std::string& reason = {})
{
    if (reason.empty())
        std::fprintf(stderr, "orvanta-cli download: %s\n", notice.c_str());
    else
        std::fprintf(stderr, "orvanta-cli download: %s (%s)\n", notice.c_str(), reason.c_str());
    return 1;
}

// The exit status of a download stopped by Ctrl+C or SIGTERM.
constexpr int kInterrupted = 130;

// While app runs: a signal quits it (the command then stops what runs).
void QuitOnInterrupt(QTimer& watch, QGuiApplication& app)
{
    // The interrupt state is polled on the event loop, so Qt is not called from a signal handler.
    // A signal ends app.exec() after about 50 ms at the latest while the loop is free.
    QObject::connect(&watch, &QTimer::timeout, &app, [&app] {
        if (InterruptGuard::Interrupted())
            app.quit();
    });
    watch.start(50);
}

}  // namespace

int RunDownloadCommand(const std::vector<std::string>& args)
{
    DownloadArgs parsed;
    if (!ParseArgs(args, parsed))
        return 2;
    ProfileCatalog catalog;
    if (const int failed = LoadCatalogOrFail(catalog))
        return failed;
    const int profileIndex = DefaultProfileIndex(catalog);
    // The browser would end this process at its start; it is not started.
    if (const std::string refusal = BrowserSandboxRefusal(); !refusal.empty())
        return Fail(kAnalysisError, refusal);

    // Ctrl+C and SIGTERM stop the analysis or the transfer; the transfer's
    // temporary file goes with it.
    InterruptGuard interrupts;
    // The hidden browser needs a GUI application; nothing is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps references to argc and argv, so they must live as long as app does.
    int argc = 1;
    char name[] = "orvanta-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const std::string folder = ProgramFolder();
    LinkAnalysis analysis(ReadAnalysisPages(folder + "Se001.ini"), folder);
    QObject::connect(&analysis, &LinkAnalysis::statusChanged, [](const QString& text, int progress) {
        std::fprintf(stderr, "\r%-14s %3d%%", text.toStdString().c_str(), progress);
        std::fflush(stderr);
    });
    // Queued because a quit made before app.exec() has started would be lost; as a posted event it
    // waits for the loop.
    QObject::connect(&analysis, &LinkAnalysis::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    std::string notice;
    if (!analysis.Start(parsed.url, notice))
        return Fail(notice, analysis.Result().reason);
    {
        QTimer watch;
        QuitOnInterrupt(watch, app);
        app.exec();
    }
    std::fprintf(stderr, "\n");
    // app.exec() returns alike for a finished analysis and a signal, so the interrupt is checked
    // before the result is used.
    if (InterruptGuard::Interrupted()) {
        analysis.Cancel();
        std::fprintf(stderr, "orvanta-cli download: analysis stopped\n");
        return kInterrupted;
    }
    const AnalysisResult& result = analysis.Result();
    if (result.files.empty())
        return Fail(result.notice.empty() ? kAnalysisError : result.notice, result.reason);
    // With three files offered, --quality 3 picks index 2 and --quality 4 is refused with status
    // 2.
    if (parsed.quality > static_cast<int>(result.files.size())) {
        std::fprintf(stderr, "orvanta-cli download: --quality %d, but the page offers %zu\n", parsed.quality,
                     result.files.size());
        return 2;
    }
    for (size_t i = 0; i < result.files.size(); ++i)
        std::fprintf(stderr, "%s%zu. %s\n", int(i) + 1 == parsed.quality ? "* " : "  ", i + 1,
                     result.files[i].label.c_str());

    const OfferedFile& chosen = result.files[static_cast<size_t>(parsed.quality - 1)];
    DownloadChoice choice;
    choice.title = result.title;
    choice.index = parsed.quality - 1;
    choice.label = chosen.label;
    choice.linkUrl = chosen.address;
    choice.expectedSize = chosen.size;
    choice.pageUrl = parsed.url;

    TaskList tasks;
    DownloadThreads threads;
    TerminalRow row(catalog.At(profileIndex), profileIndex);
    // Calls from the download threads are queued to the thread of app, so the row and its task are
    // handled between other events of the loop.
    const auto poster = [&app](std::function<void()> call) {
        QMetaObject::invokeMethod(&app, std::move(call), Qt::QueuedConnection);
    };
    std::string target;
    const DownloadStart started =
        StartDownload(std::move(choice), folder, 5, tasks, threads, poster, row, target);
    if (started != DownloadStart::Started)
        return Fail(DownloadStartNotice(started));
    // StartDownload's task is the last in the list. The row keeps a plain pointer to it, so the
    // entry must stay in place until the transfer is over. Calls queued by the poster wait for
    // app.exec() and so find the pointer set.
    row.task_ = &tasks.At(tasks.Count() - 1);
    // The machine does not sleep while the file arrives.
    DesktopSleepInhibitor sleep;
    const SleepHold awake(&sleep, "Downloading a video");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&threads] { threads.TimerTick(); });
    timer.start(1000);
    QTimer finishCheck;
    // The row only raises its flag and knows nothing of app; this timer turns the flag into the
    // end of app.exec().
    QObject::connect(&finishCheck, &QTimer::timeout, [&] {
        if (row.done)
            app.quit();
    });
    finishCheck.start(50);
    QTimer watch;
    QuitOnInterrupt(watch, app);
    app.exec();
    // A transfer still running is stopped here; it removes its temporary
    // file before its thread ends.
    threads.StopAll();
    // done is tested first, so a download that ended before the signal was noticed keeps its own
    // status, and 130 is left for a transfer that was cut short.
    if (!row.done && InterruptGuard::Interrupted()) {
        std::fprintf(stderr, "\norvanta-cli download: download stopped, nothing kept\n");
        return kInterrupted;
    }
    return row.exitCode;
}

}  // namespace orvanta::cli
