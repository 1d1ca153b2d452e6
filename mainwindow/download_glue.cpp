/*
 * Joins the two download windows and the transfer threads to the main window's task list. A choice
 * made in the analysis window comes back through startDownload, which starts the transfer; the
 * threads' calls are queued to this object, and a transfer's end arrives as Completed or Failed,
 * both of which finish in downloadEnded. Timer1 ticks the threads throughout. repaintList and
 * showEmptyList are called without a test, so the owner must set both.
 */
#include "mainwindow/download_glue.h"

#include <QApplication>
#include <QMenu>
#include <QMetaObject>

#include "core/thumbnail.h"
#include "download/analysis_settings.h"
#include "download/download_names.h"
#include "download/download_probe.h"
#include "download/windows/download_window.h"
#include "download/windows/downloaded_files_window.h"
#include "info/wait_window.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/options_dialog.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"

namespace orvanta {

DownloadGlue::DownloadGlue(TKelvary& window, QObject* owner, QMenu* downloadedMenu, DownloadGlueHooks hooks)
    : QObject(owner), window_(window), hooks_(std::move(hooks))
{
    const std::string folder = window.Settings().ProgramFolder();
    download_ = new TForm_download(ReadAnalysisPages(window.Settings().FilePath()), folder, window.Services().tips,
                                   [this](DownloadChoice choice) { return startDownload(std::move(choice)); },
                                   &window);
    DownloadedFilesSetup setup;
    setup.folder = DownloadFolder(folder);
    setup.tips = window.Services().tips;
    setup.shell = window.Services().shell;
    setup.probe = hooks_.probe;
    setup.profile = hooks_.currentProfile;
    setup.convert = hooks_.convertFile;
    // The last row may go together with the file's tasks, so the empty state is worked out again
    // from the list before the repaint.
    setup.removeTasks = [this](const std::string& path) {
        window_.Tasks().RemoveTasksBySource(path, window_.Converting());
        hooks_.showEmptyList(window_.Tasks().Empty());
        hooks_.repaintList();
    };
    setup.wait = [this](bool show) {
        // The wait window is looked up at each call, not captured, so it may be made later than
        // this object or not at all.
        if (TForm_wait* wait = window_.Windows().wait)
            show ? wait->show() : wait->hide();
    };
    files_ = new TForm_downloadfile(std::move(setup), &window);

    connect(downloadedMenu->addAction(QStringLiteral("Downloaded Videos")), &QAction::triggered, this,
            &DownloadGlue::DownloadedVideosClick);
    connect(downloadedMenu->addAction(QStringLiteral("Open File Location")), &QAction::triggered, this,
            &DownloadGlue::OpenFileLocationClick);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { threads_.TimerTick(); });
    Timer1.start();
}

DownloadGlue::~DownloadGlue()
{
    // The body runs while the members still exist; calls still queued for this object are dropped
    // with it, so no Completed or Failed follows.
    threads_.StopAll();
}

void DownloadGlue::DOWNLOAD_VIDEOClick()
{
    download_->ExecCentredOn(&window_);
    hooks_.showEmptyList(window_.Tasks().Empty());
    hooks_.repaintList();
}

void DownloadGlue::DownloadedVideosClick()
{
    files_->ExecCentredOn(&window_);
}

void DownloadGlue::OpenFileLocationClick()
{
    if (Shell* shell = window_.Services().shell)
        shell->OpenFolder(DownloadFolder(window_.Settings().ProgramFolder()));
}

std::string DownloadGlue::startDownload(DownloadChoice choice)
{
    // Without an options window the limit is 5 tasks.
    const int maxTasks = window_.Windows().option != nullptr ? window_.Windows().option->MaxDownloads() : 5;
    // A queued call runs on this object's thread once control is back in its event loop, so the
    // task list and the widgets are not touched from a transfer thread.
    const auto poster = [this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    };
    std::string target;
    const DownloadStart started = StartDownload(std::move(choice), window_.Settings().ProgramFolder(), maxTasks,
                                                window_.Tasks(), threads_, poster, *this, target);
    // The analysis window gets the notice as its answer; empty text stands for a download that has
    // started. Only a started one holds off sleep.
    if (started != DownloadStart::Started)
        return DownloadStartNotice(started);
    sleep_.Hold("Downloading a video");
    hooks_.showEmptyList(false);
    hooks_.repaintList();
    return {};
}

void DownloadGlue::Repaint()
{
    hooks_.repaintList();
}

void DownloadGlue::Completed(TDVDItem& task, const std::string& path)
{
    // A private prober, so that the program's own may be busy elsewhere.
    TFFDecoder decoder;
    SourceProbe probe(decoder, PlainMusicPicture());
    // The last argument is the index of the last row: 2 in a list of three tasks. When the probe
    // fails the task is not shown as ready, but downloadEnded still runs.
    if (ProbeDownloadedFile(task, path, probe, hooks_.currentProfile(), hooks_.currentProfileIndex(),
                            window_.Tasks().Count() - 1))
        hooks_.showReadyTask(task);
    downloadEnded("Download completed: " + task.DisplayName);
}

void DownloadGlue::Failed(TDVDItem& task)
{
    downloadEnded(task.DownloadText);
}

void DownloadGlue::downloadEnded(const std::string& text)
{
    // The worker that told of its end is finished once this call returns.
    QTimer::singleShot(0, this, [this] {
        // With a second download still running the count is 1 and the hold stays; the end that
        // finds 0 releases it.
        if (threads_.Running() == 0)
            sleep_.Release();
    });
    if (QApplication::activeWindow() == nullptr)
        notifier_.Notify("Orvanta", text, [this] { OpenFileLocationClick(); });
}

void DownloadGlue::StopDownload(TDVDItem& task)
{
    threads_.Stop(task);
}

}  // namespace orvanta
