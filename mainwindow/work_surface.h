#pragma once
// The main job of the main window, built into it: the add button and its
// menu, the task list, the profile area, the list's buttons and the run
// controls, connected to the logic behind them. TKelvary creates it once
// its catalog is loaded and its other windows exist.

#include <QObject>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion/build_settings.h"
#include "conversion/conversion_run.h"
#include "conversion/merge_missions.h"
#include "core/source_probe.h"
#include "editing/play_list.h"
#include "engine/ff_decoder.h"
#include "mainwindow/track_labels.h"

class QMenu;

namespace orvanta {

class ControlLock;
class DownloadGlue;
class DownloadedPlayList;
class EditingWindows;
class ProfileArea;
class RunControls;
class TGlintButton;
class TGlintButton_trun;
class TKelvary;
class TaskListKeeper;
class TaskListView;
class TForm_merge;
class WindowAddUi;

class WorkSurface : public QObject {
    Q_OBJECT

public:
    explicit WorkSurface(TKelvary& window);
    ~WorkSurface() override;

    // The open dialog with filter (OpenDialogFilters() position) selected first.
    void AddFilesClick(int filter);
    void DropFiles(const QStringList& files);
    // Files the program was started with or a second start handed over,
    // added as the open dialog adds them; while a run converts they wait
    // for its end.
    void OpenFiles(const std::vector<std::string>& files);
    void Clear_buttonClick();
    // The merge window over the main window, then the list repainted.
    void Merge_buttonClick();
    // The merge switch, with its explanation shown once.
    void Join_checkClick();

    // The first showing: the tasks of a session that did not end cleanly
    // are offered back; from then on the list is kept in TaskList.ini.
    void RestoreLastSession();
    // The clean end of the program: TaskList.ini goes.
    void EndSessionCleanly();

    // For the window's wheel and mouse hook.
    int ListContentHeight() const;
    void ScrollListBy(int step);
    void HideTrackDropDown();
    bool ProfileMenuOpen() const;
    bool ProfileMenuHolds(const QPoint& globalPosition) const;
    void CloseProfileMenu();

    TaskListView* List() const { return listView_; }
    ProfileArea& Profiles() { return *profiles_; }
    RunControls& Run() { return *run_; }
    DownloadGlue& Downloads() { return *downloads_; }
    BuildSettings& Build() { return build_; }
    EditingWindows& Editors() { return *editors_; }

    TGlintButton* Add_button = nullptr;
    TGlintButton* AddMenu_button = nullptr;
    QMenu* Add_menu = nullptr;
    // The menu of the button beside the download button.
    QMenu* Downloaded_menu = nullptr;
    TGlintButton* Download_button = nullptr;
    TGlintButton* Downloaded_button = nullptr;
    TGlintButton* Merge_button = nullptr;
    TGlintButton* Clear_button = nullptr;
    TGlintButton* Setting_button = nullptr;
    TGlintButton_trun* Join_check = nullptr;
    TForm_merge* Form_merge = nullptr;

private:
    void buildAddControls();
    void buildListButtons();
    void buildDownloads();
    void buildKeyboard();
    void connectDownloadedFiles();
    void connectList();
    bool addSource(const std::string& fileName);
    void showAddedTasks(TaskList& list);
    void previewTask(int row);
    void showEmptyList(bool empty);
    void openWaitingFiles();
    void repaintList();
    RunSettings runSettings() const;

    TKelvary& window_;
    BuildSettings build_;
    TFFDecoder prober_;
    std::unique_ptr<SourceProbe> probe_;
    std::unique_ptr<ControlLock> addLock_;
    std::unique_ptr<ControlLock> runLock_;
    std::unique_ptr<WindowAddUi> addUi_;
    TaskPlayList playList_;
    TaskListView* listView_ = nullptr;
    ProfileArea* profiles_ = nullptr;
    RunControls* run_ = nullptr;
    MergeMissions mergeMissions_;
    void buildMergeWindow();
    void setMergeSwitch(bool on);
    DownloadGlue* downloads_ = nullptr;
    std::unique_ptr<EditingWindows> editors_;
    std::unique_ptr<DownloadedPlayList> downloadedPlayList_;
    TaskListKeeper* keeper_ = nullptr;
    std::unique_ptr<Bitmap> restoredPicture(const TDVDItem& task);
    std::vector<std::string> waitingFiles_;
    // The stream titles of each source added, for the track labels.
    std::map<std::string, StreamTitles> streamTitles_;
};

}  // namespace orvanta
