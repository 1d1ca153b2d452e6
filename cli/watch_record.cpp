/*
 * Keeps a map from source name to entry and mirrors it in an INI file. Load replaces the map with
 * the sections that read properly. Set and Forget change the map first and then rewrite the whole
 * file through save, so what is on disk follows memory. Free text is converted on its way in and
 * out, while numbers and result words are stored plainly.
 */
#include "cli/watch_record.h"

#include <cerrno>
#include <cstring>

#include "core/stored_text.h"
#include "platform/ini_file.h"

namespace orvanta::cli {

namespace {

// The order must follow WatchResult, whose values index this array, and the 3 in ReadResult must
// match its length. The words are stored in records, so renaming one makes existing entries
// unreadable.
constexpr const char* kResultNames[] = {"converting", "converted", "failed"};

const char* ResultName(WatchResult r)
{
    return kResultNames[static_cast<int>(r)];
}

bool ReadResult(const std::string& text, WatchResult& r)
{
    for (int i = 0; i < 3; ++i) {
        if (text == kResultNames[i]) {
            r = static_cast<WatchResult>(i);
            return true;
        }
    }
    return false;
}

bool ReadInt64(const std::string& text, int64_t& n)
{
    // strtoll would read an empty text as 0, so it is refused first. errno is cleared because only
    // a fresh ERANGE shows an overflow, and "12x" fails because the reading stops at the x.
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    n = v;
    return true;
}

}  // namespace

void WatchRecord::Load()
{
    entries_.clear();
    for (const IniSection& section : IniDocument::Load(path_).Sections()) {
        // Looking up a missing key gives an empty text, which the checks below refuse for the
        // name, the numbers and the result.
        std::map<std::string, std::string> values(section.entries.begin(), section.entries.end());
        WatchEntry e;
        const std::string name = TextFromStored(values["Name"]);
        // An entry that does not read is left out: its file is looked at anew.
        if (name.empty() || !ReadInt64(values["Size"], e.stamp.size) ||
            !ReadInt64(values["Modified"], e.stamp.modifiedNs) || !ReadResult(values["Result"], e.result))
            continue;
        e.output = TextFromStored(values["Output"]);
        e.reason = TextFromStored(values["Reason"]);
        // If two sections carry the same name, the later one wins.
        entries_[name] = e;
    }
}

const WatchEntry* WatchRecord::Find(const std::string& name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool WatchRecord::Set(const std::string& name, const WatchEntry& entry, std::string& error)
{
    entries_[name] = entry;
    return save(error);
}

bool WatchRecord::Forget(const std::string& name, std::string& error)
{
    // A name without an entry counts as success and writes nothing.
    return entries_.erase(name) == 0 || save(error);
}

bool WatchRecord::save(std::string& error) const
{
    IniDocument doc;
    int n = 0;
    for (const auto& [name, e] : entries_) {
        // Sections are numbered afresh from 1 in name order at each save, so a number does not
        // identify a source; Load goes by Name.
        doc.AppendSection({"Source " + std::to_string(++n),
                           {{"Name", StoredText(name)},
                            {"Size", std::to_string(e.stamp.size)},
                            {"Modified", std::to_string(e.stamp.modifiedNs)},
                            {"Result", ResultName(e.result)},
                            {"Output", StoredText(e.output)},
                            {"Reason", StoredText(e.reason)}}});
    }
    if (doc.Save(path_))
        return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace orvanta::cli
