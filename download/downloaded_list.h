#pragma once
// The window of downloaded files without its window: which files of the
// download folder are listed, the notice naming those that were not
// recognised, and the geometry of the rows and their areas.

#include <functional>
#include <string>
#include <vector>

#include "core/source_probe.h"
#include "core/task_record.h"

namespace orvanta {

// The files of folder a scan looks at, in name order: every entry that is
// not a folder, does not start with "." and holds no ".ini" in its name,
// and whose path is not in listed.
std::vector<std::string> FilesToScan(const std::string& folder, const std::vector<std::string>& listed);

// "Recognizing file: 1" or "Recognizing files (N):", then "\r\r" and the
// first nine names each followed by "\r", and "......" once the tenth is
// reached. Empty for no names.
std::string RecognizingNotice(const std::vector<std::string>& names);

// How one file was taken by the scan.
enum class ScanVerdict { Listed, Skipped, Reported };

// Probes each new file of folder with probe (Listed: an entry was made,
// Skipped: it does not open, Reported: it opens but is no usable video) and
// appends the entries to list. Returns the names of the reported files.
using ScanProbe = std::function<ScanVerdict(const std::string& path, std::vector<TaskPtr>& list)>;
std::vector<std::string> ScanDownloadFolder(const std::string& folder, std::vector<TaskPtr>& list,
                                            const ScanProbe& probe);
// The scan's probe with the program's prober: files that do not load are
// skipped, those that do not decode or are still pictures reported.
ScanProbe ProbeWith(SourceProbe& probe, const TFormat& profile);

// Rows of the list: 85 pixels high, from y = 5 less the scroll position.
inline constexpr int kDownloadedRowHeight = 85;
inline constexpr int kDownloadedShowHeight = 571;

// The scroll range's maximum height for n entries.
int DownloadedMaxHeight(int entries);
// The row under paint-box y (it may hold no entry), and its top.
int DownloadedRowAt(int y, int scroll);
int DownloadedRowTop(int row, int scroll);

enum class DownloadedArea { None, Picture, Delete, OpenFolder, Convert };
// The area of row under paint-box x, y.
DownloadedArea DownloadedAreaAt(int x, int y, int scroll);

}  // namespace orvanta
