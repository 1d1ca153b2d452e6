/*
 * Replaces a finished download's row with the task that probing its file yields. When the probe
 * throws or returns no task, Refuse changes the row's two texts and leaves the other fields alone.
 */
#include "download/download_probe.h"

#include <exception>

namespace orvanta {

namespace {

bool Refuse(TDVDItem& task, const char* text)
{
    task.DownloadText = text;
    task.ProgressText.clear();
    return false;
}

}  // namespace

bool ProbeDownloadedFile(TDVDItem& task, const std::string& path, SourceProbe& probe, const TFormat& profile,
                         int profileIndex, int taskCount)
{
    TaskPtr probed;
    try {
        probed = probe.ProbeSourceFile(path, profile, profileIndex, taskCount);
    } catch (const std::exception&) {
        return Refuse(task, kDownloadProbeFailed);
    }
    if (!probed) {
        switch (probe.LastFailureKind()) {
        case ProbeFailure::Decode:
            return Refuse(task, kDownloadDecodeFailed);
        case ProbeFailure::Load:
        case ProbeFailure::StillPicture:
            return Refuse(task, kDownloadFormatRefused);
        default:
            return Refuse(task, kDownloadProbeFailed);
        }
    }
    // The assignment below overwrites the whole record, so the two addresses are taken out first
    // and put back afterwards. StartDownload compares MediaUrl to find links already listed.
    std::string mediaUrl = std::move(task.MediaUrl);
    std::string pageUrl = std::move(task.PageUrl);
    task = std::move(*probed);
    task.MediaUrl = std::move(mediaUrl);
    task.PageUrl = std::move(pageUrl);
    task.SourceFile = path;
    task.Checked = true;
    task.Downloading = false;
    // The row does not own its worker; with the pointer cleared, DownloadThreads::Stop has nothing
    // to terminate.
    task.DownloadThread = nullptr;
    task.Status = "Ready";
    return true;
}

}  // namespace orvanta
