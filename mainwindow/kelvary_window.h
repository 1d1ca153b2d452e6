#pragma once
// TKelvary: the main window, "Orvanta", a borderless 1000 x 650 picture
// with a rounded outline, moved by dragging its background. It owns the
// task list, the profile catalog and the engine; its start-up loads the
// engine, player and SDL libraries and the catalog (each failure is a
// "Code=00x" notice and ends the program), its first showing counts the
// day for the automatic update check, and its closing empties the merge
// folder and stops the engine. The frame controls are the menu, help,
// options, update, minimise and close buttons and the output folder box.
//
// The task list, the profile area and the run buttons keep their places
// for the views that fill them.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "core/link_settings.h"
#include "core/profile_catalog.h"
#include "core/settings_store.h"
#include "core/task_record.h"
#include "mainwindow/message_hook.h"

class QLineEdit;

namespace orvanta {

class FileDialogs;
class InformationMenu;
class MessageBox;
class PlayerHost;
class Power;
class Shell;
class TFFEncoder;
class TForm_about;
class TForm_help;
class TForm_option;
class TForm_play;
class TForm_sub_wait;
class TForm_wait;
class TGlintButton;
class TGlintImage;
class WindowMover;
class WorkSurface;

// What the main window works with; all must outlive it.
struct KelvaryServices {
    MessageBox* tips = nullptr;
    Shell* shell = nullptr;
    FileDialogs* dialogs = nullptr;
    // Restart and shut down after a batch; null: they do nothing.
    Power* power = nullptr;
    // Today's local date "YYYY-MM-DD"; unset: the system clock.
    std::function<std::string()> today;
};

// The windows created after the main window that its controls open.
struct KelvaryWindows {
    TForm_wait* wait = nullptr;
    TForm_play* play = nullptr;
    TForm_sub_wait* subtitleWait = nullptr;
    TForm_option* option = nullptr;
    TForm_about* about = nullptr;
    TForm_help* help = nullptr;
};

class TKelvary : public QWidget, private MessageHookTarget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 650;
    static constexpr int kListVisibleHeight = 470;
    static constexpr const char* kExitQuestion = "Conversion in progress, are you sure exit?";

    explicit TKelvary(KelvaryServices services, QWidget* parent = nullptr);
    ~TKelvary() override;

    // The start-up loads and settings. False after a failure notice has
    // been shown and closed: the program ends without showing anything.
    bool FormCreate();
    // The closing sequence; runs once, at the latest when the window goes.
    void FormDestroy();
    void AttachWindows(const KelvaryWindows& windows) { windows_ = windows; }
    const KelvaryWindows& Windows() const { return windows_; }
    const KelvaryServices& Services() const { return services_; }
    const QImage& Background() const { return background_; }
    // The add controls, task list, profile area and run controls; after a
    // successful FormCreate and AttachWindows. Once.
    WorkSurface& BuildWorkSurface();
    WorkSurface* Surface() const { return surface_; }

    TaskList& Tasks() { return tasks_; }
    ProfileCatalog& Catalog() { return catalog_; }
    TFFEncoder& Encoder() { return *encoder_; }
    // The single player, which the preview and trim windows drive.
    PlayerHost& Player() { return *player_; }
    SettingsStore& Settings() { return settings_; }
    int CurrentProfile() const { return currentProfile_; }
    void SetCurrentProfile(int profile) { currentProfile_ = profile; }

    // Set by the conversion run: while converting, closing asks first.
    bool Converting() const { return converting_; }
    void SetConverting(bool on) { converting_ = on; }
    // The path of the last file converted, for the open-output-folder button.
    void SetLastConvertedFile(const std::string& path) { lastConvertedFile_ = path; }
    bool FirstShow() const { return firstShow_; }

    // The frame controls' handlers, public so that tests press them.
    void Close_buttonClick();
    void Min_buttonClick();
    void Menu_buttonClick();
    void Browse_buttonClick();
    void OpenFolder_buttonClick();
    void Help_buttonClick();
    void Option_buttonClick();
    void Update_buttonClick();
    void Facebook_buttonClick();
    void ProductOverviewClick();
    void SupportEmailClick();
    void SupportTwitterClick();
    void CheckUpdateLogClick();
    void AboutClick();
    // The first showing's share once pending events have run.
    void FirstShown();
    // The keyboard to the task list, or to the hidden box while it is empty.
    void FocusList();

    TGlintButton* Facebook_button = nullptr;
    TGlintButton* Update_button = nullptr;
    TGlintButton* Option_button = nullptr;
    TGlintButton* Help_button = nullptr;
    TGlintButton* Menu_button = nullptr;
    TGlintButton* Min_button = nullptr;
    TGlintButton* Close_button = nullptr;
    TGlintButton* Browse_button = nullptr;
    TGlintButton* OpenFolder_button = nullptr;
    QLineEdit* Edit1 = nullptr;
    // Holds the keyboard focus, outside the visible area, while the task
    // list is empty.
    QLineEdit* Focus_edit = nullptr;
    TGlintImage* Empty_logo = nullptr;
    InformationMenu* Info_menu = nullptr;

signals:
    // automatic: the first showing's scheduled check; else the user asked.
    void updateCheckRequested(bool automatic);
    // Local files dropped on the window.
    void filesDropped(const QStringList& files);
    // The user confirmed closing during a conversion; the engine has been
    // stopped, the run's timer is to stop.
    void conversionAbandoned();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // MessageHookTarget: the task list and profile menu of the surface.
    void HideTrackDropDown() override;
    int ListContentHeight() const override;
    int ListVisibleHeight() const override { return kListVisibleHeight; }
    void ScrollListBy(int step) override;
    bool ProfileMenuOpen() const override;
    bool ProfileMenuHolds(const QPoint& globalPosition) const override;
    void CloseProfileMenu() override;
    bool IsMainWindow(const QWindow* window) const override { return window != nullptr && window == windowHandle(); }

    void buildControls();
    TGlintButton* addButton(const char* name, const char* picture, QRect place, void (TKelvary::*handler)());
    void openLink(Link link);
    std::string today() const;

    KelvaryServices services_;
    KelvaryWindows windows_;
    SettingsStore settings_;
    TaskList tasks_;
    ProfileCatalog catalog_;
    std::unique_ptr<TFFEncoder> encoder_;
    std::unique_ptr<PlayerHost> player_;
    MessageHook hook_;
    WorkSurface* surface_ = nullptr;
    WindowMover* mover_ = nullptr;
    QImage background_;
    int currentProfile_ = 0;
    bool firstShow_ = true;
    bool firstActivation_ = true;
    bool converting_ = false;
    bool destroyed_ = false;
    std::string lastConvertedFile_;
};

}  // namespace orvanta
