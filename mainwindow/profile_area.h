#pragma once
// The main window's profile area: the profile button with the current
// profile's title, the picture and summary below it, the profile menu they
// open, and the Setting window. Choosing a profile applies it to every task.

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

#include "conversion/build_settings.h"
#include "core/profile_pages.h"

namespace orvanta {

class MessageBox;
class ProfileMenu;
class ProfileSummary;
class TForm_Set;
class TGlintButton;

class ProfileArea : public QObject {
    Q_OBJECT

public:
    // window: the main window, parent of the controls; the catalog must be
    // loaded. build: what the Setting window keeps for the command builder.
    ProfileArea(QWidget* window, const QImage& background, ProfileCatalog& catalog, SettingsStore& settings,
                TaskList& tasks, BuildSettings& build, MessageBox* tips);
    ~ProfileArea() override;

    // The current profile, within the catalog.
    int Current() const;
    const TFormat& CurrentFormat() const { return catalog_.At(Current()); }
    // As a click on profile d in the menu.
    void ChooseProfile(int d);
    // The Setting window's lists for the current profile and task.
    void FillSettingsFor(TDVDItem& task);
    // The Setting window as adding files leaves it.
    void FillSettingsAfterAdding(TDVDItem& task);
    // The settings button: the Setting window, modal over the main window.
    void Setting_buttonClick();
    // The button's title and the summary of the current profile.
    void ShowCurrentProfile();

    TGlintButton* Profile_button = nullptr;
    ProfileMenu* Profile_menu = nullptr;
    TForm_Set* Form_Set = nullptr;
    std::unique_ptr<ProfileSummary> Summary;

signals:
    // Task fields changed (a profile applied, settings changed).
    void tasksChanged();
    void profileChanged(int profile);

private:
    void profileChosen(const ProfileChoice& choice);

    QWidget* window_;
    ProfileCatalog& catalog_;
    TaskList& tasks_;
    ProfileChooser chooser_;
};

}  // namespace orvanta
