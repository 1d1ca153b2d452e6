#pragma once
// The main window's share of the downloads: the Download button opens the
// analysis window, the button beside it its small menu ("Downloaded
// Videos", "Open File Location"); the running downloads' rows are painted
// and ticked every second, stopped when their rows go, and probed into
// ordinary tasks when their files are complete.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "core/source_probe.h"
#include "core/task_record.h"
#include "download/download_threads.h"
#include "platform/dbus/desktop_notifier.h"
#include "platform/dbus/desktop_sleep_inhibitor.h"

class QMenu;

namespace orvanta {

class TForm_download;
class TForm_downloadfile;
class TKelvary;

// What the glue asks of the work surface.
struct DownloadGlueHooks {
    std::function<void()> repaintList;
    // The list is (not) empty: the logo, the list and its buttons follow.
    std::function<void(bool empty)> showEmptyList;
    // A finished download became a task: the settings window and the start
    // button as after adding files.
    std::function<void(TDVDItem& task)> showReadyTask;
    // "Convert to ..." of the downloaded files window: why the file was not
    // added, empty when it was.
    std::function<std::string(const std::string& path)> convertFile;
    std::function<const TFormat&()> currentProfile;
    std::function<int()> currentProfileIndex;
    SourceProbe* probe = nullptr;
};

class DownloadGlue : public QObject, public DownloadEvents, public TaskRemovalHooks {
    Q_OBJECT

public:
    // owner goes before the window's task list (the work surface).
    DownloadGlue(TKelvary& window, QObject* owner, QMenu* downloadedMenu, DownloadGlueHooks hooks);
    // Every transfer stops and its thread ends before the task list goes.
    ~DownloadGlue() override;

    void DOWNLOAD_VIDEOClick();
    void DownloadedVideosClick();
    void OpenFileLocationClick();

    TForm_download* Form_download() const { return download_; }
    TForm_downloadfile* Form_downloadfile() const { return files_; }
    DownloadThreads& Threads() { return threads_; }

    // DownloadEvents
    void Repaint() override;
    void Completed(TDVDItem& task, const std::string& path) override;
    void Failed(TDVDItem& task) override;
    // TaskRemovalHooks
    void StopDownload(TDVDItem& task) override;
    void ForgetMergeGroup(int32_t) override {}
    void ForgetMergeSource(const std::string&) override {}

private:
    std::string startDownload(DownloadChoice choice);
    // A download's end: the machine may sleep once none runs, and the
    // desktop hears of it when the user is in another program.
    void downloadEnded(const std::string& text);

    TKelvary& window_;
    DownloadGlueHooks hooks_;
    DownloadThreads threads_;
    QTimer Timer1;
    TForm_download* download_ = nullptr;
    TForm_downloadfile* files_ = nullptr;
    DesktopSleepInhibitor sleep_;
    DesktopNotifier notifier_;
};

}  // namespace orvanta
