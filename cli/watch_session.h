#pragma once
// The watch command's work between its events: which files of the folder
// are taken (complete, not ignored, not settled by the record), the queue
// of those waiting, the jobs converting them side by side, and what each
// end writes into the record and prints.
//
// Up to `parallel` jobs run at once. Unless that count was given by name,
// when the jobs running would together ask for more than twice the
// processors' threads, at most two run (the rule the batch run applies to
// the Options window's count). Two files whose outputs
// would have the same name never convert at the same time, so that the
// second takes the next free name once the first is written.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cli/watch_job.h"
#include "cli/watch_record.h"
#include "core/profile_catalog.h"
#include "core/source_probe.h"
#include "engine/ff_decoder.h"

namespace orvanta::cli {

struct WatchSetup {
    std::string inFolder;    // ends in "/"
    std::string doneFolder;  // ends in "/"; empty: sources stay
    const TFormat* profile = nullptr;
    int profileIndex = 0;
    RunSettings run;  // as convert's, the output folder in run.build
    int parallel = 1;            // files converted at once
    bool fixedParallel = false;  // parallel was given by name: no thread rule
    bool json = false;
};

class WatchSession {
public:
    WatchSession(EventLoop& loop, WatchRecord& record, WatchSetup setup);
    ~WatchSession();

    // A name of the folder that may be complete now.
    void Offer(const std::string& name);
    // Every name of the folder (the first look, and after dropped events).
    void OfferFolder();
    // Starts waiting files while there is room; reaps ended jobs.
    void Pump();
    // Once a second: the remaining times.
    void Tick();
    // Nothing waits and nothing converts.
    bool Idle() const { return waiting_.empty() && jobs_.empty(); }
    // Ctrl+C or SIGTERM: every job is stopped (their outputs removed) and
    // waited for; their files are left for the next start. Nothing starts
    // after this; the end events still come through the loop.
    void CancelAll();
    bool AllEnded() const;

    int Converted() const { return converted_; }
    int Failed() const { return failed_; }
    int ImportFailed() const { return importFailed_; }

private:
    struct Running {
        std::string name;
        SourceStamp stamp;
        int number = 0;  // the "task" of the JSON events
        std::unique_ptr<WatchJob> job;
    };

    bool settled(const std::string& name, const SourceStamp& stamp);
    bool roomFor() const;
    bool startNext();
    void start(const std::string& name, const SourceStamp& stamp);
    void ended(Running& r);
    void refused(const std::string& name, const SourceStamp& stamp, int number, const std::string& notice,
                 bool import);
    void moveToDone(const std::string& name, const std::string& output);
    void record(const std::string& name, const WatchEntry& entry);
    void forget(const std::string& name);
    void recordFailed(const std::string& error);
    std::string pathOf(const std::string& name) const { return setup_.inFolder + name; }

    EventLoop& loop_;
    WatchRecord& record_;
    WatchSetup setup_;
    TFFDecoder prober_;
    SourceProbe probe_;
    std::deque<std::string> waiting_;
    std::vector<Running> jobs_;
    int nextNumber_ = 0;
    int lastThreads_ = 0;
    int converted_ = 0;
    int failed_ = 0;
    int importFailed_ = 0;
    bool reapPosted_ = false;
    bool stopping_ = false;
    bool recordFailureShown_ = false;
};

}  // namespace orvanta::cli
