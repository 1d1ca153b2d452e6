/*
 * Joins the profile button, the summary, the profile menu and the Setting window around one
 * profile chooser. A pick in the menu and a call to ChooseProfile both end in profileChosen, which
 * refills the Setting window, redraws the title and summary, and only then tells listeners. The
 * catalog and the task list are held by reference, so they must outlive this object.
 */
#include "mainwindow/profile_area.h"

#include <algorithm>

#include "conversion/windows/settings_dialog.h"
#include "mainwindow/profile_menu.h"
#include "mainwindow/profile_summary.h"
#include "info/message_box.h"
#include "info/skin_button.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"

namespace orvanta {

namespace {
constexpr QRect kProfileButtonPlace(760, 152, 237, 40);

// A Default left from another catalog must not index past this one.
SettingsStore& ClampedDefault(SettingsStore& settings, const ProfileCatalog& catalog)
{
    // This runs in the constructor's initializer list, so the stored default is put right before
    // chooser_ is built from it. With 20 profiles, 19 is kept while 20 or -1 is stored back as 0.
    const int d = settings.DefaultProfile();
    if (d < 0 || d >= catalog.Count())
        settings.SetDefaultProfile(0);
    return settings;
}
}  // namespace

ProfileArea::ProfileArea(QWidget* window, const QImage& background, ProfileCatalog& catalog,
                         SettingsStore& settings, TaskList& tasks, BuildSettings& build, MessageBox* tips)
    : QObject(window), window_(window), catalog_(catalog), tasks_(tasks),
      chooser_(catalog, ClampedDefault(settings, catalog))
{
    // The menu refuses to open while the chooser has no pages, so they are built before it can be
    // clicked.
    chooser_.BuildProfilePages();
    const QString folder = QString::fromStdString(settings.ProgramFolder());

    Profile_button = SkinButton(window, "Profile_button", "btn_profile.png", kProfileButtonPlace,
                                QStringLiteral("Choose output profile"));
    Summary = std::make_unique<ProfileSummary>(window, background, folder);
    Profile_menu = new ProfileMenu(chooser_, tasks_, folder, window);
    connect(Profile_button, &TGlintButton::clicked, Profile_menu, &ProfileMenu::OpenProfileMenu);
    connect(Summary->Picture, &TGlintImage::clicked, Profile_menu, &ProfileMenu::OpenProfileMenu);
    connect(Profile_menu, &ProfileMenu::profileChosen, this, &ProfileArea::profileChosen);
    connect(Profile_menu, &ProfileMenu::hoverEnded, this, &ProfileArea::tasksChanged);

    SettingsDialogSetup s;
    s.tasks = &tasks_;
    s.catalog = &catalog_;
    s.build = &build;
    s.store = &settings;
    s.programDir = settings.ProgramFolder();
    // Without a message box the question counts as answered with no, and a notice is dropped.
    s.question = [tips](const std::string& text) { return tips != nullptr && tips->Confirm(text); };
    s.notice = [tips](const std::string& text) {
        if (tips != nullptr)
            tips->Notice(text);
    };
    // A profile saved in the Setting window has to show up on the menu's custom page, so that page
    // is rebuilt. The callback uses this object's chooser and may run only while this object
    // lives.
    s.userProfileSaved = [this] { chooser_.RebuildCustomPage(); };
    Form_Set = new TForm_Set(std::move(s), window);
    connect(Form_Set, &TForm_Set::tasksChanged, this, &ProfileArea::tasksChanged);
    ShowCurrentProfile();
}

ProfileArea::~ProfileArea() = default;

int ProfileArea::Current() const
{
    // The inner max keeps the clamp's bounds in order for an empty catalog, where Count() - 1
    // would be -1; the result is then 0.
    return std::clamp(chooser_.CurrentProfile(), 0, std::max(catalog_.Count() - 1, 0));
}

void ProfileArea::ChooseProfile(int d)
{
    profileChosen(chooser_.ChooseProfile(d, tasks_));
}

void ProfileArea::profileChosen(const ProfileChoice& choice)
{
    // A choice without lists leaves the Setting window as it was. The lists go in before the
    // signals, so a listener finds the window already matching the new profile.
    if (choice.Lists)
        Form_Set->FillLists(*choice.Lists);
    ShowCurrentProfile();
    emit profileChanged(choice.Profile);
    emit tasksChanged();
}

void ProfileArea::ShowCurrentProfile()
{
    const TFormat& f = CurrentFormat();
    Profile_button->setMYText(QString::fromStdString(f.Title));
    Summary->ShowProfileSummary(f, tasks_);
}

void ProfileArea::FillSettingsFor(TDVDItem& task)
{
    Form_Set->FillLists(FillSettingsLists(CurrentFormat(), task));
}

void ProfileArea::FillSettingsAfterAdding(TDVDItem& task)
{
    FillSettingsFor(task);
    // The reset has to follow the fill so that it works on the lists of the task just added.
    Form_Set->ResetTrackChoices();
}

void ProfileArea::Setting_buttonClick()
{
    // How the window was closed is not looked at: the summary is redrawn and tasksChanged sent
    // either way.
    Form_Set->ExecCentredOn(window_);
    ShowCurrentProfile();
    emit tasksChanged();
}

}  // namespace orvanta
