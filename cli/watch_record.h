#pragma once
// The watch command's record, ".orvanta-watch.ini" in the output folder:
// each source of the watched folder by name, with the size and
// modification time of the version it is about and what became of it. A
// restart reads it, so that a converted file is not converted again, one
// that failed is tried again only once it changed, and one that was
// converting when the command was killed is converted again unless its
// output was complete. Every change is written at once, atomically.
//
// One section per source: Name, Size, Modified (ns), Result (converting,
// converted, failed), Output, Reason.

#include <map>
#include <string>

#include "cli/watch_sources.h"

namespace orvanta::cli {

inline constexpr const char* kWatchRecordName = ".orvanta-watch.ini";

enum class WatchResult { Converting, Converted, Failed };

struct WatchEntry {
    SourceStamp stamp;
    WatchResult result = WatchResult::Converting;
    std::string output;  // the output path, planned or written
    std::string reason;  // why it failed
};

class WatchRecord {
public:
    // path: the record's file; Load reads it when it exists.
    explicit WatchRecord(std::string path) : path_(std::move(path)) {}

    void Load();
    // The entry of a name, null when there is none.
    const WatchEntry* Find(const std::string& name) const;
    // Sets or forgets a name's entry and writes the record. False with the
    // system's reason when it could not be written (the change is kept in
    // memory and written with the next one).
    bool Set(const std::string& name, const WatchEntry& entry, std::string& error);
    bool Forget(const std::string& name, std::string& error);
    const std::map<std::string, WatchEntry>& Entries() const { return entries_; }
    const std::string& Path() const { return path_; }

private:
    bool save(std::string& error) const;

    std::string path_;
    std::map<std::string, WatchEntry> entries_;
};

}  // namespace orvanta::cli
