#include "download/download_threads.h"

#include <algorithm>
#include <filesystem>

#include "download/download_names.h"
#include "engine/temporary_output.h"

namespace orvanta {

DownloadThreads::~DownloadThreads()
{
    StopAll();
}

void DownloadThreads::DropFinished()
{
    std::erase_if(workers_, [](const std::unique_ptr<DownloadWorker>& w) {
        if (!w->Finished())
            return false;
        // A terminated worker counts as finished while its thread may still be ending, so this can
        // wait briefly.
        w->Join();
        return true;
    });
}

int DownloadThreads::Running() const
{
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const auto& w) { return !w->Finished(); }));
}

DownloadWorker& DownloadThreads::Add(std::unique_ptr<DownloadWorker> worker)
{
    workers_.push_back(std::move(worker));
    // The reference survives growth of the vector, which moves the pointers and not the workers.
    return *workers_.back();
}

void DownloadThreads::Stop(TDVDItem& task)
{
    if (task.DownloadThread != nullptr)
        task.DownloadThread->Terminate();
    // The worker itself stays in workers_ until DropFinished; a second Stop finds null and does
    // nothing.
    task.DownloadThread = nullptr;
}

void DownloadThreads::TimerTick()
{
    for (const auto& w : workers_)
        w->TimerTick();
}

void DownloadThreads::StopAll()
{
    // All are told to stop before the first Join, so they wind down side by side and not one after
    // another.
    for (const auto& w : workers_)
        w->Terminate();
    for (const auto& w : workers_)
        w->Join();
    workers_.clear();
}

DownloadStart StartDownload(DownloadChoice choice, const std::string& programFolder, int maxTasks,
                            TaskList& tasks, DownloadThreads& threads, DownloadWorker::Poster poster,
                            DownloadEvents& events, std::string& targetPath, DownloadTiming timing)
{
    threads.DropFinished();
    if (threads.Running() >= maxTasks)
        return DownloadStart::MaxReached;
    const std::string folder = DownloadFolder(programFolder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return DownloadStart::FolderFailed;
    for (int i = 0; i < tasks.Count(); ++i)
        if (tasks.At(i).MediaUrl == choice.linkUrl)
            return DownloadStart::AlreadyListed;
    // Temporary files whose writer is gone (a killed program) are no
    // download of anyone's any more.
    RemoveStaleTemporaryOutputs(folder);

    const std::string format = SafeSourceFormat(LabelFormat(choice.label));
    TaskPtr task = NewTask();
    task->DisplayName = DownloadStem(choice.title, choice.index, format, DownloadNameLimit(folder));
    task->Downloading = true;
    task->MediaUrl = choice.linkUrl;
    task->PageUrl = choice.pageUrl;
    task->SourceFormat = format;
    task->FileSizeText = std::to_string(choice.expectedSize);
    task->Thumbnail = std::move(choice.thumbnail);
    targetPath = folder + task->DisplayName + "." + format;

    tasks.CurrentTask = tasks.Count() - 1;
    TDVDItem& row = tasks.At(tasks.Add(std::move(task)));
    DownloadJob job{choice.linkUrl, targetPath, choice.pageUrl, choice.expectedSize};
    row.DownloadThread =
        &threads.Add(std::make_unique<DownloadWorker>(row, std::move(job), std::move(poster), events, timing));
    return DownloadStart::Started;
}

const char* DownloadStartNotice(DownloadStart outcome)
{
    switch (outcome) {
    case DownloadStart::MaxReached:
        return kMaxTasksReached;
    case DownloadStart::FolderFailed:
        return kDownloadFolderFailed;
    case DownloadStart::AlreadyListed:
        return kDownloadAlreadyListed;
    default:
        return "";
    }
}

}  // namespace orvanta
