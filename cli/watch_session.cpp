#include "cli/watch_session.h"

#include <algorithm>
#include <cstdio>

#include "cli/done_folder.h"
#include "cli/print_line.h"
#include "cli/run_events_json.h"
#include "cli/terminal_run_ui.h"
#include "conversion/remaining_time.h"
#include "conversion/settings_apply.h"
#include "core/add_files.h"
#include "core/profile_apply.h"
#include "core/settings_lists.h"
#include "core/source_facts.h"
#include "core/thumbnail.h"
#include "engine/kept_inputs.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

WatchSession::WatchSession(EventLoop& loop, WatchRecord& record, WatchSetup setup)
    : loop_(loop), record_(record), setup_(std::move(setup)), probe_(prober_, PlainMusicPicture(), ProbeDepth::Conversion)
{
}

WatchSession::~WatchSession() = default;

void WatchSession::Offer(const std::string& name)
{
    if (stopping_ || IgnoredSourceName(name) || std::find(waiting_.begin(), waiting_.end(), name) != waiting_.end())
        return;
    waiting_.push_back(name);
}

void WatchSession::OfferFolder()
{
    for (const std::string& name : FolderNames(setup_.inFolder))
        Offer(name);
}

void WatchSession::Pump()
{
    reapPosted_ = false;
    for (size_t i = 0; i < jobs_.size();) {
        if (!jobs_[i].job->Ended()) {
            ++i;
            continue;
        }
        Running r = std::move(jobs_[i]);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        ended(r);
    }
    while (!stopping_ && startNext()) {
    }
}

void WatchSession::Tick()
{
    for (Running& r : jobs_)
        r.job->Tick();
}

void WatchSession::CancelAll()
{
    stopping_ = true;
    waiting_.clear();
    // Every engine is asked first, so that none goes on while another is
    // waited for.
    for (Running& r : jobs_)
        r.job->StopSoon();
    for (Running& r : jobs_)
        r.job->Cancel();
}

bool WatchSession::AllEnded() const
{
    return std::all_of(jobs_.begin(), jobs_.end(), [](const Running& r) { return r.job->Ended(); });
}

// True when the record says this version of the file needs nothing more.
bool WatchSession::settled(const std::string& name, const SourceStamp& stamp)
{
    const WatchEntry* e = record_.Find(name);
    if (e == nullptr || !(e->stamp == stamp))
        return false;
    if (e->result == WatchResult::Failed)
        return true;
    if (e->result == WatchResult::Converting) {
        // Killed while converting: the output name only ever holds a whole
        // file, so one that is there was finished before the end.
        if (e->output.empty() || !PathExists(e->output))
            return false;
        WatchEntry done = *e;
        done.result = WatchResult::Converted;
        record(name, done);
    }
    moveToDone(name, record_.Find(name)->output);
    return true;
}

bool WatchSession::roomFor() const
{
    if (static_cast<int>(jobs_.size()) >= setup_.parallel)
        return false;
    if (setup_.fixedParallel)
        return true;
    int threads = lastThreads_;
    for (const Running& r : jobs_)
        threads += r.job->Threads();
    return jobs_.size() < 2 || threads <= 2 * setup_.run.processorCount;
}

// Takes the first waiting file that can go now. False when none can.
bool WatchSession::startNext()
{
    if (!roomFor())
        return false;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const std::string name = *it;
        const std::string outputName = OutputNameFor(name, 1);
        const bool busy = std::any_of(jobs_.begin(), jobs_.end(), [&](const Running& r) {
            return r.name == name || r.job->Task().OutputName == outputName;
        });
        if (busy) {
            ++it;  // looked at again when that job has ended
            continue;
        }
        it = waiting_.erase(it);
        const std::optional<SourceStamp> stamp = StampOf(pathOf(name));
        // Gone, not a file, still being written (its close brings it back)
        // or settled by the record: nothing to do now.
        if (!stamp || OpenForWriting(pathOf(name)) || settled(name, *stamp))
            continue;
        start(name, *stamp);
        return true;
    }
    return false;
}

void WatchSession::start(const std::string& name, const SourceStamp& stamp)
{
    const int number = nextNumber_++;
    const std::string path = pathOf(name);
    TaskPtr probed = probe_.ProbeSourceFile(path, *setup_.profile, setup_.profileIndex, 0);
    if (!probed) {
        FailedFiles failed;
        failed.Add(path, probe_.LastFailure());
        refused(name, stamp, number, NoticeLines(failed.NoticeText()), true);
        return;
    }
    // The profile and the Setting window's lists, as convert applies them.
    TaskList list;
    list.Add(std::move(probed));
    ApplyProfileToTasks(list, *setup_.profile, setup_.profileIndex);
    RunSettings settings = setup_.run;
    ApplyListsToBuildSettings(FillSettingsLists(*setup_.profile, list[0]), settings.build);

    Running r{name, stamp, number, std::make_unique<WatchJob>(loop_, list.Take(0), settings)};
    r.job->onProgress = [this, number, path](const TDVDItem& t) {
        if (!setup_.json)
            return;
        const int64_t remaining = RemainingTime(t.ElapsedTime, t.ProgressPercent);
        PrintLine(stdout, ProgressEvent(number, path, t.ProgressPercent,
                                        remaining < 0 ? -1.0 : static_cast<double>(remaining) / 1e6));
    };
    // The job goes once the engine's event has returned.
    r.job->onEnded = [this] {
        if (!reapPosted_) {
            reapPosted_ = true;
            loop_.Post([this] { Pump(); });
        }
    };
    std::string reason;
    if (!r.job->Start(reason)) {
        // The probe's opening no task took would hold the file open for as
        // long as the watch runs.
        TakeKeptInput(path, {});
        refused(name, stamp, number, reason, false);
        return;
    }
    lastThreads_ = r.job->Threads();
    record(name, WatchEntry{stamp, WatchResult::Converting, r.job->Output(), {}});
    if (setup_.json)
        PrintLine(stdout, QueuedEvent(number, path, r.job->Output(), setup_.parallel));
    jobs_.push_back(std::move(r));
}

void WatchSession::ended(Running& r)
{
    const std::string path = pathOf(r.name);
    switch (r.job->Result()) {
    case WatchJob::State::Converted:
        ++converted_;
        record(r.name, WatchEntry{r.stamp, WatchResult::Converted, r.job->Output(), {}});
        PrintLine(stdout, setup_.json ? DoneEvent(r.number, path, r.job->Output()) : r.job->Output());
        if (StampOf(path) == r.stamp)
            moveToDone(r.name, r.job->Output());
        break;
    case WatchJob::State::Failed:
        ++failed_;
        record(r.name, WatchEntry{r.stamp, WatchResult::Failed, {}, r.job->FailReason()});
        PrintLine(setup_.json ? stdout : stderr,
                  setup_.json ? FailedEvent(r.number, path, r.job->FailReason()) : r.job->FailReason());
        break;
    case WatchJob::State::Running:
    case WatchJob::State::Stopped:
        // Not converted: the next start takes it again.
        forget(r.name);
        return;
    }
    // Changed while it converted: the new version is a file of its own.
    if (const auto now = StampOf(path); now && !(*now == r.stamp))
        Offer(r.name);
}

void WatchSession::refused(const std::string& name, const SourceStamp& stamp, int number, const std::string& notice,
                           bool import)
{
    ++(import ? importFailed_ : failed_);
    record(name, WatchEntry{stamp, WatchResult::Failed, {}, notice});
    PrintLine(setup_.json ? stdout : stderr, setup_.json ? FailedEvent(number, pathOf(name), notice) : notice);
}

void WatchSession::moveToDone(const std::string& name, const std::string& output)
{
    if (setup_.doneFolder.empty())
        return;
    std::string moved;
    std::string error;
    if (!MoveIntoFolder(pathOf(name), setup_.doneFolder, moved, error)) {
        PrintLine(stderr, "orvanta-cli watch: cannot move " + pathOf(name) + " into " + setup_.doneFolder + ": " +
                              error + " (its output is " + output + ")");
        return;
    }
    forget(name);
}

void WatchSession::record(const std::string& name, const WatchEntry& entry)
{
    std::string error;
    if (!record_.Set(name, entry, error))
        recordFailed(error);
}

void WatchSession::forget(const std::string& name)
{
    std::string error;
    if (!record_.Forget(name, error))
        recordFailed(error);
}

void WatchSession::recordFailed(const std::string& error)
{
    // Said once; each later change tries again.
    if (recordFailureShown_)
        return;
    recordFailureShown_ = true;
    PrintLine(stderr, "orvanta-cli watch: cannot write the record " + record_.Path() + ": " + error);
}

}  // namespace orvanta::cli
