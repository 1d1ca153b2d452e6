#pragma once
// DownloadThreads: the running downloads of the program, and the start of
// a new one (a download row in the task list plus its worker).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/task_record.h"
#include "download/download_worker.h"
#include "engine/bitmap.h"

namespace orvanta {

inline constexpr const char* kMaxTasksReached = "Reached max tasks, please add tasks later.";
inline constexpr const char* kDownloadFolderFailed =
    "Oops! Can't create download folder!\r\rSolutions:\r1. If your current account is not administrator account, "
    "please logged \r    in as administrator and try again.\r2. Please check your disk Space.";
inline constexpr const char* kDownloadAlreadyListed =
    "The download task has been completed or in progress, please choose another resolution or input a new "
    "download link.";

// The quality the user chose in the analysis window.
struct DownloadChoice {
    std::string title;     // sanitised video title
    int index = 0;         // position of the chosen quality, from 0
    std::string label;     // its label, "MP4, 720p"
    std::string linkUrl;   // its file address
    int64_t expectedSize = 0;
    std::string pageUrl;   // the address the user gave
    // 130 x 100; absent: the row shows no picture.
    std::unique_ptr<Bitmap> thumbnail;
};

enum class DownloadStart { Started, MaxReached, FolderFailed, AlreadyListed };

class DownloadThreads {
public:
    DownloadThreads() = default;
    // Terminates every download and waits for their threads.
    ~DownloadThreads();
    DownloadThreads(const DownloadThreads&) = delete;
    DownloadThreads& operator=(const DownloadThreads&) = delete;

    // Drops the workers whose end has been handled.
    void DropFinished();
    int Running() const;
    DownloadWorker& Add(std::unique_ptr<DownloadWorker> worker);
    // The row of task is going: its worker stops and writes nothing more.
    void Stop(TDVDItem& task);
    // Every worker's one-second tick.
    void TimerTick();
    // Program end: every transfer stops; returns when all threads ended.
    void StopAll();

private:
    std::vector<std::unique_ptr<DownloadWorker>> workers_;
};

// The share of the start step that needs no window: drop finished workers, check
// the running count against maxTasks, create the download folder, refuse a
// link some task already has, sweep the folder's temporary files that no
// living download holds, then append the download row and start its
// worker. On Started, targetPath holds the file the worker writes: its name
// is cut to what the folder's file system takes.
DownloadStart StartDownload(DownloadChoice choice, const std::string& programFolder, int maxTasks,
                            TaskList& tasks, DownloadThreads& threads, DownloadWorker::Poster poster,
                            DownloadEvents& events, std::string& targetPath, DownloadTiming timing = {});

// The notice of an outcome other than Started.
const char* DownloadStartNotice(DownloadStart outcome);

}  // namespace orvanta
