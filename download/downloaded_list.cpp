/*
 * Turns the download folder into list entries and maps paint-box points to rows and areas, keeping
 * no state of its own. A scan collects the paths already listed, lets FilesToScan pick the others
 * and hands each to a ScanProbe, which may append an entry. DownloadedRowAt and DownloadedRowTop
 * are inverse views of one row layout, and DownloadedAreaAt builds on both, so they must change
 * together.
 */
#include "download/downloaded_list.h"

#include <algorithm>
#include <filesystem>

namespace orvanta {

std::vector<std::string> FilesToScan(const std::string& folder, const std::vector<std::string>& listed)
{
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened sets error and yields no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // The leading dot also keeps out the ".incomplete" files of running downloads; ".ini"
        // counts anywhere in the name, not just at its end.
        if (name.empty() || name.front() == '.' || entry.is_directory(kind) || name.find(".ini") != std::string::npos)
            continue;
        const std::string path = entry.path().string();
        if (std::find(listed.begin(), listed.end(), path) == listed.end())
            files.push_back(path);
    }
    // Directory iteration has no defined order; sorting makes scans repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string RecognizingNotice(const std::vector<std::string>& names)
{
    if (names.empty())
        return {};
    std::string text = names.size() == 1 ? std::string("Recognizing file: 1")
                                         : "Recognizing files (" + std::to_string(names.size()) + "):";
    text += "\r\r";
    for (size_t i = 0; i < names.size(); ++i) {
        // With 10 names the heading says 10, nine are written and the dots stand for the last.
        if (i == 9) {
            text += "......";
            break;
        }
        text += names[i] + "\r";
    }
    return text;
}

std::vector<std::string> ScanDownloadFolder(const std::string& folder, std::vector<TaskPtr>& list,
                                            const ScanProbe& probe)
{
    std::vector<std::string> listed;
    for (const TaskPtr& entry : list)
        listed.push_back(entry->SourceFile);
    std::vector<std::string> reported;
    for (const std::string& path : FilesToScan(folder, listed))
        if (probe(path, list) == ScanVerdict::Reported)
            reported.push_back(std::filesystem::path(path).filename().string());
    return reported;
}

ScanProbe ProbeWith(SourceProbe& probe, const TFormat& profile)
{
    // probe is held by reference and must outlive the returned function; profile is copied into
    // it.
    return [&probe, profile](const std::string& path, std::vector<TaskPtr>& list) {
        TaskPtr entry = probe.ProbeSourceFile(path, profile, 0, static_cast<int>(list.size()));
        if (entry) {
            list.push_back(std::move(entry));
            return ScanVerdict::Listed;
        }
        return probe.LastFailureKind() == ProbeFailure::Load ? ScanVerdict::Skipped : ScanVerdict::Reported;
    };
}

int DownloadedMaxHeight(int entries)
{
    const int height = entries * kDownloadedRowHeight;
    // Six rows give 510 and so the fixed 571; seven give 595, plus 5 for the top margin, 600.
    return height > 570 ? height + 5 : kDownloadedShowHeight;
}

int DownloadedRowAt(int y, int scroll)
{
    const int offset = y + scroll - 5;
    // The sign is tested first because integer division rounds toward zero: an offset of -3 would
    // otherwise land in row 0.
    return offset < 0 ? -1 : offset / kDownloadedRowHeight;
}

int DownloadedRowTop(int row, int scroll)
{
    return kDownloadedRowHeight * row - scroll + 5;
}

DownloadedArea DownloadedAreaAt(int x, int y, int scroll)
{
    const int row = DownloadedRowAt(y, scroll);
    if (row < 0)
        return DownloadedArea::None;
    const int t = DownloadedRowTop(row, scroll);
    // Unscrolled, row 1 has t = 90, so the picture takes y 91 to 169. The x limits are inclusive,
    // the y limits exclusive.
    if (x >= 8 && x <= 112 && y > t && y < t + 80)
        return DownloadedArea::Picture;
    if (x >= 853 && x <= 868 && y > t + 5 && y < t + 22)
        return DownloadedArea::Delete;
    if (x >= 796 && x <= 830 && y > t + 25 && y < t + 61)
        return DownloadedArea::OpenFolder;
    if (x >= 752 && x <= 786 && y > t + 25 && y < t + 61)
        return DownloadedArea::Convert;
    return DownloadedArea::None;
}

}  // namespace orvanta
