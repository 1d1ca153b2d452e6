/*
 * Builds the working part of the main window and connects its buttons, task list, profile area,
 * run controls, downloads and merge window, which share the window's one task list. Files from the
 * dialog, a drop, a hand-over or the downloads go through addSource, which probes a file into a
 * task and keeps its stream titles. showAddedTasks then brings the list, the play window and the
 * settings in line. While a run converts, adding, clearing, merging and previewing are refused or
 * put off. The constructor's order counts, since later steps use what earlier ones made.
 */
#include "mainwindow/work_surface.h"

#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <utility>

#include "conversion/windows/merge_window.h"
#include "conversion/windows/settings_dialog.h"
#include "conversion/subtitle_file.h"
#include "core/add_files.h"
#include "core/task_row_layout.h"
#include "core/thumbnail.h"
#include "editing/player_host.h"
#include "editing/windows/play_window.h"
#include "editing/windows/source_info_window.h"
#include "mainwindow/control_lock.h"
#include "mainwindow/download_glue.h"
#include "mainwindow/downloaded_play_list.h"
#include "mainwindow/editing_windows.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/open_dialog_filters.h"
#include "mainwindow/options_dialog.h"
#include "mainwindow/profile_area.h"
#include "mainwindow/profile_menu.h"
#include "mainwindow/run_controls.h"
#include "info/message_box.h"
#include "info/skin_button.h"
#include "mainwindow/task_list_keeper.h"
#include "mainwindow/task_list_view.h"
#include "mainwindow/window_add_ui.h"
#include "mainwindow/window_run_ui.h"
#include "info/picture_dialog.h"
#include "platform/program_folder.h"
#include "platform/qt/file_dialogs.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"
#include "widgets/glint_scroll_bar.h"
#include "widgets/glint_toggle_button.h"

namespace orvanta {

namespace {
constexpr QRect kAddPlace(12, 66, 112, 36);
// How often files handed over during a run or another add look again.
constexpr int kWaitingFilesRetryMs = 500;
// Starts at x 124, where the add button ends (12 + 112), with the same top and height, so the two
// touch.
constexpr QRect kAddMenuPlace(124, 66, 22, 36);
constexpr QRect kDownloadPlace(158, 66, 112, 36);
constexpr QRect kDownloadedPlace(278, 66, 124, 36);
constexpr QRect kMergePlace(410, 66, 104, 36);
constexpr QRect kClearPlace(652, 66, 88, 36);
constexpr QRect kSettingPlace(769, 548, 216, 32);
constexpr QRect kJoinPlace(600, 604, 172, 30);

// Why "Convert to ..." of the downloaded files added nothing.
const char* const kAlreadyListedNotice = "This video is already in the task list.";
const char* const kBusyAddingNotice = "The video can be added when the conversion has finished.";

const char* const kMergeSwitchTip =
    "1.After activate the \"Merge into one file\", all of selected items \r  will be merged to one video "
    "file. \r2.If you have used video cutting, this function will be disabled.";

// A picture as a 24-bit row picture of width x height.
Bitmap RowBitmap(const QImage& loaded, int width, int height)
{
    // BGR888 takes three bytes a pixel, as the 24-bit bitmap does. Without an aspect mode scaled()
    // stretches to exactly width x height.
    const QImage picture = loaded.convertToFormat(QImage::Format_BGR888).scaled(width, height);
    Bitmap bitmap(picture.width(), picture.height(), 24);
    // Copied row by row because the two pictures may pad their rows differently. QImage fills a
    // line up to a multiple of four bytes: 50 pixels take 150 bytes in a line of 152. rowBytes()
    // must not exceed that line length.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(bitmap.row(y), picture.constScanLine(y), static_cast<size_t>(bitmap.rowBytes()));
    return bitmap;
}

// The skin's music picture as a thumbnail; the plain one when it is missing.
Bitmap MusicPicture()
{
    const QImage loaded = ProgramPicture(QStringLiteral("skins/row_music.png"));
    if (loaded.isNull())
        return PlainMusicPicture();
    return RowBitmap(loaded, kMusicPictureWidth, kMusicPictureHeight);
}

std::vector<std::string> Names(const QStringList& files)
{
    std::vector<std::string> names;
    for (const QString& file : files)
        names.push_back(file.toStdString());
    return names;
}
}  // namespace

// The surface is a child of the window, which deletes it. prober_ is declared before probe_, so it
// is there when the probe is built from it and is destroyed after it.
WorkSurface::WorkSurface(TKelvary& window)
    : QObject(&window), window_(window), probe_(std::make_unique<SourceProbe>(prober_, MusicPicture())),
      playList_(window.Tasks())
{
    listView_ = new TaskListView(&window);
    listView_->setObjectName(QStringLiteral("List_view"));
    listView_->setTasks(&window.Tasks());
    listView_->setShell(window.Services().shell);
    // Looks the titles up by source path and gives null for a task whose file did not come through
    // addSource, such as a restored one. The pointer stays good because std::map does not move its
    // entries and none are erased here.
    listView_->setTrackTitles([this](const TDVDItem& task) -> const StreamTitles* {
        const auto found = streamTitles_.find(task.SourceFile);
        return found == streamTitles_.end() ? nullptr : &found->second;
    });
    buildAddControls();
    buildListButtons();

    MessageBox* tips = window.Services().tips;
    profiles_ = new ProfileArea(&window, window.Background(), window.Catalog(), window.Settings(), window.Tasks(),
                                build_, tips);
    profiles_->Profile_menu->SetBusyCheck([this] { return window_.Converting(); });
    connect(profiles_, &ProfileArea::tasksChanged, this, &WorkSurface::repaintList);
    connect(profiles_, &ProfileArea::profileChanged, &window, &TKelvary::SetCurrentProfile);

    // Adding leaves the profile menu and the merge switch alone; a run also
    // the title-bar buttons, the list and its scroll bar and the run buttons.
    addLock_ = std::make_unique<ControlLock>(
        window, std::vector<QWidget*>{profiles_->Profile_menu, window.Focus_edit, Join_check});
    runLock_ = std::make_unique<ControlLock>(
        window, std::vector<QWidget*>{profiles_->Profile_menu, window.Focus_edit, Join_check, window.Min_button,
                                      window.Close_button, listView_, listView_->ScrollBar()});
    addUi_ = std::make_unique<WindowAddUi>(*addLock_, window.Windows().wait, tips,
                                           [this](TaskList& list) { showAddedTasks(list); });

    RunControlsHooks hooks;
    hooks.repaintList = [this] { repaintList(); };
    hooks.prepareForRun = [this] {
        CloseProfileMenu();
        window_.Player().Player().Stop(true);
    };
    hooks.setListConverting = [this](bool on) { listView_->setConverting(on); };
    hooks.runSettings = [this] { return runSettings(); };
    // Stands in when there is no shell. Being static it lives until the program ends, so a
    // reference to it cannot outlast it.
    static NoDesktop noShell;
    Shell* shell = window.Services().shell;
    run_ = new RunControls(window, *runLock_, shell != nullptr ? *shell : noShell, window.Services().power,
                           std::move(hooks));
    // Owned by the surface, so that they go before the window's task list.
    profiles_->setParent(this);
    run_->setParent(this);
    // The order counts from here on: connectDownloadedFiles dereferences downloads_ at once,
    // showEmptyList reaches into run_, and buildKeyboard needs controls that several earlier steps
    // create.
    buildDownloads();
    connectList();
    buildMergeWindow();
    editors_ = std::make_unique<EditingWindows>(window, *listView_, prober_, [this] { repaintList(); });
    connectDownloadedFiles();
    keeper_ = new TaskListKeeper(window.Tasks(), window.Settings().ProgramFolder(), this);
    // The keeper hears of changes through the painting of the list, so code that alters tasks must
    // repaint afterwards.
    connect(listView_, &TaskListView::painted, keeper_, &TaskListKeeper::ListChanged);
    showEmptyList(window.Tasks().Empty());
    // The menu opens over everything else of the window.
    profiles_->Profile_menu->raise();
    buildKeyboard();
}

WorkSurface::~WorkSurface() = default;

void WorkSurface::buildAddControls()
{
    QWidget* w = &window_;
    Add_button = SkinButton(w, "Add_button", "btn_add.png", kAddPlace, QStringLiteral("Add video or audio files"));
    AddMenu_button = SkinButton(w, "AddMenu_button", "btn_add_menu.png", kAddMenuPlace, QStringLiteral("Add..."));
    Add_menu = new QMenu(w);
    Add_menu->setObjectName(QStringLiteral("Add_menu"));
    QAction* videos = Add_menu->addAction(QIcon(QPixmap::fromImage(ProgramPicture(QStringLiteral("skins/icon_video.png")))),
                                          QStringLiteral("Add Videos"));
    QAction* audios = Add_menu->addAction(QIcon(QPixmap::fromImage(ProgramPicture(QStringLiteral("skins/icon_audio.png")))),
                                          QStringLiteral("Add Audios"));
    connect(Add_button, &TGlintButton::clicked, this, [this] { AddFilesClick(kAllFilesFilter); });
    connect(AddMenu_button, &TGlintButton::clicked, this, [this] {
        // The menu hangs from the lower left corner of the add button, not of the small button
        // that opens it, so it lines up with the left edge of the pair.
        Add_menu->popup(Add_button->mapToGlobal(QPoint(0, Add_button->height())));
    });
    connect(videos, &QAction::triggered, this, [this] { AddFilesClick(kVideoFilesFilter); });
    connect(audios, &QAction::triggered, this, [this] { AddFilesClick(kAudioFilesFilter); });
    connect(&window_, &TKelvary::filesDropped, this, &WorkSurface::DropFiles);
}

// Tab walks the controls as they are read, row by row, left to right;
// Ctrl+O adds files and Ctrl+Return starts the run, wherever the focus is.
void WorkSurface::buildKeyboard()
{
    TKelvary& w = window_;
    const std::vector<QWidget*> order = {
        w.Facebook_button, w.Update_button, w.Option_button, w.Help_button, w.Menu_button, w.Min_button,
        w.Close_button, Add_button, AddMenu_button, Download_button, Downloaded_button, Merge_button,
        Clear_button, listView_, profiles_->Profile_button, Setting_button, w.Edit1, w.Browse_button,
        w.OpenFolder_button, Join_check, run_->After_button, run_->run_button, run_->cancel_button};
    // setTabOrder links one pair at a time, so the 23 widgets above need 22 calls. A new control
    // takes its place in the tab walk by its position in the list.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    auto* add = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &w);
    connect(add, &QShortcut::activated, this, [this] { AddFilesClick(kAllFilesFilter); });
    // The keypad's Enter has a key code of its own in Qt, so each of the two keys gets its
    // shortcut.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* start = new QShortcut(QKeySequence(Qt::CTRL | enter), &w);
        connect(start, &QShortcut::activated, this, [this] {
            // The shortcut belongs to the window, not to the button, so it has to check for itself
            // that the run button is showing.
            if (run_->run_button->isVisible())
                run_->run_button->Activate();
        });
    }
}

void WorkSurface::buildListButtons()
{
    QWidget* w = &window_;
    Download_button = SkinButton(w, "DOWNLOAD_VIDEO", "btn_download.png", kDownloadPlace,
                                 QStringLiteral("Download a video from its page"));
    Downloaded_button = SkinButton(w, "videofile_button", "btn_downloaded.png", kDownloadedPlace,
                                   QStringLiteral("Downloaded videos"));
    Merge_button = SkinButton(w, "Merge_button", "btn_merge.png", kMergePlace, QStringLiteral("Merge videos into one file"));
    Join_check = new TGlintButton_trun(w);
    Join_check->setObjectName(QStringLiteral("Join_check"));
    Join_check->setPicture(ProgramPicture(QStringLiteral("skins/btn_join.png")));
    Join_check->setGeometry(kJoinPlace);
    Join_check->setToolTip(QStringLiteral("Merge into one file"));
    connect(Merge_button, &TGlintButton::clicked, this, &WorkSurface::Merge_buttonClick);
    connect(Join_check, &TGlintButton_trun::clicked, this, &WorkSurface::Join_checkClick);

    Clear_button = SkinButton(w, "Clear_button", "btn_clear.png", kClearPlace, QStringLiteral("Clear the task list"));
    Setting_button = SkinButton(w, "Setting_button", "btn_settings.png", kSettingPlace, QStringLiteral("Settings"));
    connect(Clear_button, &TGlintButton::clicked, this, &WorkSurface::Clear_buttonClick);
    // profiles_ is still null while this method runs. The lambda reads it at the click, when the
    // constructor has set it.
    connect(Setting_button, &TGlintButton::clicked, this, [this] { profiles_->Setting_buttonClick(); });
}

void WorkSurface::buildDownloads()
{
    Downloaded_menu = new QMenu(&window_);
    Downloaded_menu->setObjectName(QStringLiteral("Downloaded_menu"));
    DownloadGlueHooks hooks;
    hooks.repaintList = [this] { repaintList(); };
    // The profile is shown again after the list's state has changed, as it is after a removal and
    // after clearing.
    hooks.showEmptyList = [this](bool empty) {
        showEmptyList(empty);
        profiles_->ShowCurrentProfile();
    };
    hooks.showReadyTask = [this](TDVDItem& task) {
        profiles_->FillSettingsAfterAdding(task);
        profiles_->ShowCurrentProfile();
        // A task can become ready while a run converts; the run button is then left as it is.
        if (!window_.Converting())
            run_->run_button->setEnabled(true);
    };
    // Returns an empty string when the file was added, otherwise the notice to show. The cheap
    // checks for a run and for a file already listed come before the probe.
    hooks.convertFile = [this](const std::string& path) -> std::string {
        TaskList& tasks = window_.Tasks();
        if (window_.Converting())
            return kBusyAddingNotice;
        if (tasks.IndexOfSource(path) >= 0)
            return kAlreadyListedNotice;
        if (!addSource(path)) {
            FailedFiles failed;
            // The probe keeps just its last failure, so the reason is read before another file is
            // probed.
            failed.Add(path, probe_->LastFailure());
            return failed.NoticeText();
        }
        // The new task is taken to be the last one: with three tasks after adding, the current
        // index becomes 2. This must be set before showAddedTasks, which hands the index to the
        // play window and fills the settings from the current task.
        tasks.CurrentTask = tasks.Count() - 1;
        showAddedTasks(tasks);
        return {};
    };
    // Without the written return type the lambda would return a copy of the format instead of a
    // reference to it.
    hooks.currentProfile = [this]() -> const TFormat& { return profiles_->CurrentFormat(); };
    hooks.currentProfileIndex = [this] { return profiles_->Current(); };
    hooks.probe = probe_.get();
    downloads_ = new DownloadGlue(window_, this, Downloaded_menu, std::move(hooks));
    // The same object is passed to RemoveCurrent in connectList, so both ways of removing a task
    // report to the downloads.
    listView_->setRemovalHooks(downloads_);
    connect(Download_button, &TGlintButton::clicked, downloads_, &DownloadGlue::DOWNLOAD_VIDEOClick);
    connect(Downloaded_button, &TGlintButton::clicked, this, [this] {
        Downloaded_menu->popup(Downloaded_button->mapToGlobal(QPoint(0, Downloaded_button->height())));
    });
}

void WorkSurface::connectList()
{
    // The lambdas below capture this reference. It names the window's list and not a local object,
    // so it stays valid after the method has returned.
    TaskList& tasks = window_.Tasks();
    connect(listView_, &TaskListView::currentRowChanged, this, [this, &tasks](int) {
        // There may be no current task, for instance in an empty list, and the settings are then
        // left as they are.
        if (TDVDItem* task = tasks.Current())
            profiles_->FillSettingsFor(*task);
    });
    connect(listView_, &TaskListView::checkToggled, this, [this] { profiles_->ShowCurrentProfile(); });
    connect(listView_, &TaskListView::removeRequested, this, [this, &tasks](int) {
        tasks.RemoveCurrent(downloads_);
        showEmptyList(tasks.Empty());
        profiles_->ShowCurrentProfile();
        repaintList();
    });
    connect(listView_, &TaskListView::addSubtitleRequested, this, [this, &tasks](int row) {
        FileDialogs* dialogs = window_.Services().dialogs;
        const std::vector<std::string> files =
            dialogs != nullptr ? dialogs->GetOpenFileNames(SubtitleDialogFilters(), 0, false)
                               : std::vector<std::string>{};
        // The row is checked after the dialog has closed, because the list may have changed while
        // it was open; the reference to the task is taken after that too.
        if (row >= 0 && row < tasks.Count()) {
            // A loaded file keeps "Add subtitle" chosen, which burns it in;
            // cancelling or a file that does not load goes back to "None".
            TDVDItem& task = tasks[row];
            if (files.empty()) {
                task.SubtitleIndex = 0;
            } else if (std::string error; !LoadSubtitleFile(files.front(), task, error)) {
                task.SubtitleIndex = 0;
                if (MessageBox* tips = window_.Services().tips)
                    tips->Notice(SubtitleLoadNotice(error));
            }
        }
        // Repaints after a cancelled dialog or a failed load as well, so that the row shows the
        // choice put back to "None".
        repaintList();
    });
    connect(listView_, &TaskListView::previewRequested, this, &WorkSurface::previewTask);
    // Stops the player before the tasks go, so that it does not go on playing the file of a task
    // that is being cleared.
    connect(listView_, &TaskListView::aboutToClear, this, [this] { window_.Player().Player().Stop(true); });
    connect(listView_, &TaskListView::listCleared, this, [this] {
        profiles_->Form_Set->DisableLists();
        showEmptyList(true);
        profiles_->ShowCurrentProfile();
    });
}

// Does nothing without a dialog service or during a run. AddFiles receives the probing as a
// callback and a second callback that reads the reason of a failure from the probe.
void WorkSurface::AddFilesClick(int filter)
{
    FileDialogs* dialogs = window_.Services().dialogs;
    if (dialogs == nullptr || window_.Converting())
        return;
    const std::vector<std::string> files = dialogs->GetOpenFileNames(OpenDialogFilters(), filter, true);
    if (files.empty())
        return;
    AddFiles(files, window_.Tasks(), [this](const std::string& name) { return addSource(name); }, *addUi_,
             [this] { return probe_->LastFailure(); });
}

void WorkSurface::OpenFiles(const std::vector<std::string>& files)
{
    // Added at the end, so that files still waiting from an earlier hand-over keep their place and
    // none are lost.
    waitingFiles_.insert(waitingFiles_.end(), files.begin(), files.end());
    openWaitingFiles();
}

void WorkSurface::openWaitingFiles()
{
    // Two hand-overs during a run start two chains of retries. The first one to find the run over
    // takes every waiting file, and the other ends here.
    if (waitingFiles_.empty())
        return;
    if (window_.Converting() || addUi_->Busy()) {
        // With this object as the context, a pending retry is dropped when the surface is
        // destroyed.
        QTimer::singleShot(kWaitingFilesRetryMs, this, &WorkSurface::openWaitingFiles);
        return;
    }
    // The queue is emptied before the adding starts. Files handed over in the meantime go into a
    // fresh queue, and no name is added twice.
    const std::vector<std::string> files = std::exchange(waitingFiles_, {});
    AddFiles(files, window_.Tasks(), [this](const std::string& name) { return addSource(name); }, *addUi_,
             [this] { return probe_->LastFailure(); });
}

void WorkSurface::DropFiles(const QStringList& files)
{
    if (window_.Converting())
        return;
    // The member of the same name hides the free function, so the namespace has to be written out.
    orvanta::DropFiles(Names(files), window_.Tasks(), [this](const std::string& name) { return addSource(name); },
                       *addUi_);
}

// Probes the file with the current profile and appends it to the window's tasks. On false no
// titles are stored, and the reason can be read from probe_->LastFailure().
bool WorkSurface::addSource(const std::string& fileName)
{
    if (!probe_->AddSourceFile(fileName, profiles_->CurrentFormat(), profiles_->Current(), window_.Tasks()))
        return false;
    // The information text belongs to the latest probe, so it must be read before the next file.
    // Adding the same path again overwrites its titles.
    streamTitles_[fileName] = ReadStreamTitles(probe_->LastInfoText());
    return true;
}

// Brings the window in line after tasks were added or restored. The caller must have set the
// list's current task, since the play window and the settings both follow it.
void WorkSurface::showAddedTasks(TaskList& list)
{
    showEmptyList(false);
    repaintList();
    if (TForm_play* play = window_.Windows().play)
        play->HandOver(&playList_, list.CurrentTask);
    if (TDVDItem* task = list.Current())
        profiles_->FillSettingsAfterAdding(*task);
    profiles_->ShowCurrentProfile();
}

// The row's preview icon and " Preview": an embedded subtitle track chosen
// for a Matroska source is extracted first; then the preview window plays
// the task, modal and centred on the main window.
void WorkSurface::previewTask(int row)
{
    TaskList& tasks = window_.Tasks();
    TForm_play* play = window_.Windows().play;
    // The row is checked before it is used as an index, and a run in progress or a missing play
    // window ends the preview here.
    if (play == nullptr || window_.Converting() || row < 0 || row >= tasks.Count())
        return;
    TDVDItem& task = tasks[row];
    if (task.Downloading)
        return;
    // An index outside the tracks counts as "None": with two entries 0 and 1 pick a track, while
    // -1 and 2 do not. The sign is tested before the cast, which would turn -1 into a huge number.
    const std::string chosen = task.SubtitleIndex >= 0 && size_t(task.SubtitleIndex) < task.SubtitleTracks.size()
                                   ? task.SubtitleTracks[size_t(task.SubtitleIndex)]
                                   : std::string("None");
    // The extraction is the last condition, so it runs just for a track inside an MKV source. When
    // it fails there is no preview.
    if (chosen != "None" && chosen != "Add subtitle" && task.SourceFormat == "MKV"
        && !run_->Run().PrepareTrackSubtitles(task, ProgramFolder()))
        return;
    // The main window's player stops first, so that it does not play along with the preview.
    window_.Player().Player().Stop(true);
    play->PlayModal(&playList_, row, &window_);
    repaintList();
}

// The downloaded files window's " Preview" plays its files with previous
// and next walking that list; " Source File Information" shows the file's
// facts centred on the main window.
void WorkSurface::connectDownloadedFiles()
{
    // Dereferenced right below, so buildDownloads must have run before this method.
    TForm_downloadfile* files = downloads_->Form_downloadfile();
    downloadedPlayList_ = std::make_unique<DownloadedPlayList>(*files);
    connect(files, &TForm_downloadfile::previewRequested, this, [this, files](const std::string& path) {
        TForm_play* play = window_.Windows().play;
        // The position is looked up at each click, because the files in that window can change. A
        // path that is not found gives a negative index and no preview.
        const int index = downloadedPlayList_->IndexOf(path);
        if (play == nullptr || index < 0)
            return;
        window_.Player().Player().Stop(true);
        play->PlayModal(downloadedPlayList_.get(), index, files);
    });
    connect(files, &TForm_downloadfile::sourceInfoRequested, this, [this](const std::string& path) {
        if (TForm_INFO* info = editors_->Form_INFO(); info != nullptr && !path.empty())
            info->ShowFor(&window_, path);
    });
}

// Switches between the empty logo and the list, together with the controls that make sense just
// for a list with tasks. Call it whenever the list may have become empty or stopped being so.
void WorkSurface::showEmptyList(bool empty)
{
    window_.Empty_logo->setVisible(empty);
    // Worked out before the list is shown, since isVisible() would no longer tell that it had been
    // hidden. The focus moves to the list just when Focus_edit holds it, so someone typing in
    // another field is not interrupted.
    const bool focusHere = !empty && !listView_->isVisible() && window_.focusWidget() == window_.Focus_edit;
    listView_->setVisible(!empty);
    if (focusHere)
        listView_->setFocus(Qt::OtherFocusReason);
    listView_->ScrollBar()->setVisible(!empty);
    Clear_button->setEnabled(!empty);
    listView_->setClearEnabled(!empty);
    run_->run_button->setEnabled(!empty);
}

void WorkSurface::RestoreLastSession()
{
    TaskListRestoreHooks hooks;
    hooks.tips = window_.Services().tips;
    hooks.picture = [this](const TDVDItem& task) { return restoredPicture(task); };
    // Restored tasks enter the view the same way as added ones, so the play window, the settings
    // and the profile follow by the same code.
    hooks.shown = [this] { showAddedTasks(window_.Tasks()); };
    keeper_->OfferLastSession(hooks);
}

void WorkSurface::EndSessionCleanly()
{
    keeper_->EndCleanly();
}

// A restored row's picture: the merge picture for a group, else the
// source's as adding it would make it.
std::unique_ptr<Bitmap> WorkSurface::restoredPicture(const TDVDItem& task)
{
    if (task.MergeFlag) {
        const QImage group = MergeGroupPicture();
        // A missing skin picture gives null here, not an empty bitmap. A picture that is there
        // keeps its own size.
        return group.isNull() ? nullptr : std::make_unique<Bitmap>(RowBitmap(group, group.width(), group.height()));
    }
    // Probes the source into a task that is dropped again; just its thumbnail is moved out. A
    // source that cannot be probed, perhaps because the file is gone, gets a new bitmap of
    // thumbnail size.
    TaskPtr probed = probe_->ProbeSourceFile(task.SourceFile, profiles_->CurrentFormat(), profiles_->Current(), 0);
    return probed ? std::move(probed->Thumbnail) : std::make_unique<Bitmap>(kThumbnailWidth, kThumbnailHeight);
}

void WorkSurface::Clear_buttonClick()
{
    if (!window_.Converting()) {
        listView_->Clear();
        mergeMissions_.Clear();
    }
}

// Hands the merge window the tasks and missions themselves, not copies, so what it changes there
// shows in this surface. The profile comes through callbacks and is read when needed, so a later
// change of profile is seen.
void WorkSurface::buildMergeWindow()
{
    MessageBox* tips = window_.Services().tips;
    MergeWindowSetup setup;
    setup.tasks = &window_.Tasks();
    setup.missions = &mergeMissions_;
    setup.profile = [this] { return &profiles_->CurrentFormat(); };
    setup.profileIndex = [this] { return profiles_->Current(); };
    setup.notice = [tips](const std::string& text) {
        if (tips != nullptr)
            tips->Notice(text);
    };
    // Without a message box the answer is no.
    setup.question = [tips](const std::string& text) { return tips != nullptr && tips->Confirm(text); };
    setup.mergeSwitched = [this](bool on) { setMergeSwitch(on); };
    setup.groupPicture = MergeGroupPicture();
    Form_merge = new TForm_merge(std::move(setup), &window_);
}

void WorkSurface::Merge_buttonClick()
{
    if (window_.Converting())
        return;
    Form_merge->ShowOver(&window_);
    // The merge window works directly on the task list, which may now be empty or filled, so the
    // view is worked out afresh from its present state.
    showEmptyList(window_.Tasks().Empty());
    profiles_->ShowCurrentProfile();
    repaintList();
}

void WorkSurface::Join_checkClick()
{
    const bool on = Join_check->Down();
    setMergeSwitch(on);
    SettingsStore& store = window_.Settings();
    // The explanation depends on the stored value: the first switching on finds "0", shows it and
    // stores "1", and later ones find "1". Switching off neither shows nor stores anything.
    if (on && store.Merge_Tip() == "0") {
        if (MessageBox* tips = window_.Services().tips)
            tips->Notice(kMergeSwitchTip);
        store.SetMerge_Tip("1");
    }
}

// Also called by the merge window through mergeSwitched, so the switch follows a change made
// there.
void WorkSurface::setMergeSwitch(bool on)
{
    Join_check->setDown(on);
}

void WorkSurface::repaintList()
{
    listView_->PaintList();
}

// Puts together a fresh copy of the settings. The folders are set after the options window has
// filled in its part, so the values given here win.
RunSettings WorkSurface::runSettings() const
{
    RunSettings settings;
    settings.build = build_;
    if (TForm_option* options = window_.Windows().option)
        options->FillRunSettings(settings);
    const std::string folder = window_.Edit1->text().trimmed().toStdString();
    // A field that is empty or holds just blanks falls back to the stored output folder, since the
    // text was trimmed before this test.
    settings.build.outputFolder = WithTrailingSlash(folder.empty() ? window_.Settings().OutputDIR() : folder);
    settings.build.programDir = window_.Settings().ProgramFolder();
    settings.outputDirSetting = window_.Settings().OutputDIR();
    return settings;
}

int WorkSurface::ListContentHeight() const
{
    // The height of all rows, not of the visible part: three tasks give the top margin plus three
    // row heights, an empty list just the margin.
    return kListTopMargin + window_.Tasks().Count() * kRowHeight;
}

void WorkSurface::ScrollListBy(int step)
{
    listView_->ScrollBy(step);
}

void WorkSurface::HideTrackDropDown()
{
    listView_->HideDropdown();
}

bool WorkSurface::ProfileMenuOpen() const
{
    return profiles_->Profile_menu->isVisible();
}

bool WorkSurface::ProfileMenuHolds(const QPoint& globalPosition) const
{
    const ProfileMenu* menu = profiles_->Profile_menu;
    // Compares in the menu's own coordinates, where rect() starts at 0,0. A closed menu keeps its
    // rectangle, so a caller must ask ProfileMenuOpen as well.
    return menu->rect().contains(menu->mapFromGlobal(globalPosition));
}

void WorkSurface::CloseProfileMenu()
{
    profiles_->Profile_menu->CloseMenu();
}

}  // namespace orvanta
