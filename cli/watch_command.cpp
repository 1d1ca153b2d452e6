#include "cli/watch_command.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/inotify_watcher.h"
#include "cli/interrupt_guard.h"
#include "cli/print_line.h"
#include "cli/json_writer.h"
#include "cli/run_events_json.h"
#include "cli/startup.h"
#include "cli/watch_options.h"
#include "cli/watch_session.h"
#include "core/settings_store.h"
#include "platform/dbus/desktop_sleep_inhibitor.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

constexpr int kInterrupted = 130;

int BadArguments(const std::string& text)
{
    std::fprintf(stderr, "orvanta-cli watch: %s\n", text.c_str());
    return 2;
}

std::string WatchingEvent(const WatchSetup& setup)
{
    JsonObject o;
    o.add("event", "watching")
        .add("folder", setup.inFolder)
        .add("output", setup.run.build.outputFolder)
        .add("profile", int64_t{setup.profileIndex})
        .add("parallel", int64_t{setup.parallel});
    if (!setup.doneFolder.empty())
        o.add("done", setup.doneFolder);
    return o.text();
}

// A folder as an absolute path ending in "/": the record keeps paths that
// a restart from another working folder still finds.
std::string FolderPath(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return WithTrailingSlash(ec ? folder : absolute.lexically_normal().string());
}

// The folders of the options, checked and made; 0, else the exit status.
int PrepareFolders(const WatchOptions& options, const SettingsStore& store, WatchSetup& setup)
{
    setup.inFolder = FolderPath(options.inFolder);
    if (!FolderExists(setup.inFolder))
        return BadArguments("there is no folder " + options.inFolder + " to watch");
    const std::string out = FolderPath(options.outputFolder.value_or(store.OutputDIR()));
    if (!MakeOutputFolder(out, "watch"))
        return 2;
    // Outputs written into the watched folder would be taken as sources.
    if (SameFile(out, setup.inFolder))
        return BadArguments("the output folder cannot be the watched folder");
    setup.run.build.outputFolder = out;
    if (options.doneFolder) {
        setup.doneFolder = FolderPath(*options.doneFolder);
        if (!MakeOutputFolder(setup.doneFolder, "watch"))
            return 2;
        if (SameFile(setup.doneFolder, setup.inFolder))
            return BadArguments("the --done folder cannot be the watched folder");
    }
    return 0;
}

// An exclusive lock on a folder for the life of the process (the system
// lets go of it when the process ends, killed or not).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// The run settings convert takes from Se001.ini; each file is a batch of
// one, and the files run side by side.
void FillRunSettings(const WatchOptions& options, const SettingsStore& store, WatchSetup& setup)
{
    const int batchItem = options.parallel.value_or(store.BatchCount());
    setup.parallel = batchItem <= 0 ? 10 : batchItem;
    setup.fixedParallel = options.parallel.has_value();
    setup.run.batchCountItem = 1;
    setup.run.build.programDir = store.ProgramFolder();
    setup.run.build.coreNumber = store.CpuCore() + 1;
    setup.run.threadPriority = store.ThreadMode();
    setup.run.completion = CompletionAction::NoAction;
    setup.run.processorCount = ProcessorCount();
    setup.run.outputDirSetting = store.OutputDIR();
}

// Takes the folder's files as the kernel reports them until a signal (or,
// with once, until what was there is done); then cancels what runs. The
// exit status.
int WatchUntilStopped(EventLoop& loop, WatchSession& session, InotifyWatcher& watcher, const WatchOptions& options,
                      const std::string& inFolder)
{
    // The machine does not sleep while files convert, as during convert.
    DesktopSleepInhibitor sleep;
    bool awake = false;
    const auto keepAwake = [&] {
        if (session.Idle() == !awake)
            return;
        awake = !awake;
        if (awake)
            sleep.Hold("Converting videos");
        else
            sleep.Release();
    };
    bool folderGone = false;
    auto lastSecond = std::chrono::steady_clock::now();
    const auto step = [&] {
        const InotifyWatcher::Events events = watcher.Read();
        for (const std::string& name : events.names)
            session.Offer(name);
        if (events.overflowed)
            session.OfferFolder();
        if (events.folderGone && !folderGone) {
            folderGone = true;
            std::fprintf(stderr, "orvanta-cli watch: the watched folder %s is gone\n", inFolder.c_str());
        }
        session.Pump();
        keepAwake();
        if (const auto now = std::chrono::steady_clock::now(); now - lastSecond >= std::chrono::seconds(1)) {
            lastSecond = now;
            session.Tick();
        }
    };
    session.OfferFolder();
    step();
    loop.RunUntil([&] { return InterruptGuard::Interrupted() || ((options.once || folderGone) && session.Idle()); },
                  step, std::chrono::milliseconds(50));

    const bool interrupted = InterruptGuard::Interrupted();
    if (interrupted) {
        std::fprintf(stderr, "Cancelling...\n");
        session.CancelAll();
        loop.RunUntil([&] { return session.AllEnded(); }, {}, std::chrono::milliseconds(50));
        session.Pump();
    }
    const bool failures = folderGone || session.Failed() > 0 || session.ImportFailed() > 0;
    const int exitCode = interrupted ? kInterrupted : failures ? 1 : 0;
    if (options.json)
        PrintLine(EndedEvent(session.Converted(), session.Failed(), session.ImportFailed(), interrupted, exitCode));
    return exitCode;
}

}  // namespace

int RunWatchCommand(const std::vector<std::string>& args)
{
    // FFmpeg's own lines would only repeat what the notices say.
    av_log_set_level(AV_LOG_QUIET);
    WatchOptions options;
    std::string error;
    if (!ParseWatchOptions(args, options, error))
        return BadArguments(error);
    ProfileCatalog catalog;
    if (const int failed = LoadCatalogOrFail(catalog))
        return failed;
    const int profile = CommandProfileIndex(catalog, options.profile, "watch");
    if (profile < 0)
        return 2;
    const SettingsStore store(ProgramFolder());
    WatchSetup setup;
    if (const int failed = PrepareFolders(options, store, setup))
        return failed;
    setup.profile = &catalog.At(profile);
    setup.profileIndex = profile;
    setup.json = options.json;
    FillRunSettings(options, store, setup);

    // One watch per output folder: two would each take the other's files.
    const std::string& out = setup.run.build.outputFolder;
    const FolderLock lock(out);
    if (!lock.Held()) {
        std::fprintf(stderr, "orvanta-cli watch: another watch writes into %s\n", out.c_str());
        return 1;
    }
    WatchRecord record(out + kWatchRecordName);
    record.Load();
    // A second signal ends at once: a stop waits for reads of slow files.
    InterruptGuard interrupts(true);
    EventLoop loop;
    InotifyWatcher watcher;
    // Watching starts before the first look, so that no file falls between.
    if (!options.once) {
        if (!watcher.Open(setup.inFolder, error)) {
            std::fprintf(stderr, "orvanta-cli watch: cannot watch %s: %s\n", setup.inFolder.c_str(), error.c_str());
            return 1;
        }
        if (options.json)
            PrintLine(WatchingEvent(setup));
        else
            std::fprintf(stderr, "Watching %s; converted files go to %s (Ctrl+C stops).\n", setup.inFolder.c_str(),
                         out.c_str());
    }
    WatchSession session(loop, record, setup);
    return WatchUntilStopped(loop, session, watcher, options, setup.inFolder);
}

}  // namespace orvanta::cli
