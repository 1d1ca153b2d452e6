// The orvanta program: one running copy per user, the message box first,
// then the main window with its start-up loads, the other windows in their
// order, the splash, and the event loop.

#include <QApplication>
#include <QFont>
#include <QString>
#include <QToolTip>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/editing_windows_link.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/options_dialog.h"
#include "app/update_wiring.h"
#include "editing/windows/play_window.h"
#include "info/about_window.h"
#include "info/help_window.h"
#include "info/splash_window.h"
#include "info/subtitle_wait_window.h"
#include "info/tips_window.h"
#include "info/update_presenter.h"
#include "info/wait_window.h"
#include "mainwindow/work_surface.h"
#include "platform/launch_files.h"
#include "platform/qt/desktop_shell.h"
#include "platform/qt/login_power.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/window_placement.h"
#include "widgets/house_palette.h"

using namespace orvanta;

namespace {
// ORVANTA_REPORT_ACTIVATION=1 prints a line for each activation request a
// second start sends, so that a test can see it arrive.
bool ReportActivation()
{
    const char* value = std::getenv("ORVANTA_REPORT_ACTIVATION");
    return value != nullptr && *value != '\0' && *value != '0';
}

// The folder the program was started in, as bytes; empty when it is gone.
std::string WorkingFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    // One family everywhere: menus, tooltips and the file dialogs take the
    // house font too, not the desktop's default.
    QFont font(palette::kFontFamily);
    font.setPixelSize(12);
    QApplication::setFont(font);
    QToolTip::setFont(font);
    // Lets the desktop match the windows to orvanta.desktop (its icon).
    QApplication::setDesktopFileName(QStringLiteral("orvanta"));

    // What a file manager's "Open With" gives (QApplication has taken its
    // own options out of argv); names stay the bytes they are.
    const std::vector<std::string> launchFiles = LaunchFiles(
        std::vector<std::string>(argv + 1, argv + argc), WorkingFolder());
    SingleInstance instance(QString::fromLatin1(kInstanceName));
    if (!instance.Acquire()) {
        // The running copy takes the files and comes forward; this one ends
        // without a word.
        instance.ActivateRunningCopy(launchFiles);
        return 0;
    }

    DesktopShell shell;
    LoginPower power;
    QtFileDialogs dialogs;
    // Before the main window, so that its start-up failures can be shown.
    TForm_Tips tips;

    KelvaryServices services;
    services.tips = &tips;
    services.shell = &shell;
    services.dialogs = &dialogs;
    services.power = &power;
    TKelvary Kelvary(services);
    tips.SetOwnerWindow(&Kelvary);
    dialogs.SetParent(&Kelvary);
    if (!Kelvary.FormCreate())
        return 1;

    // The other windows, in their creation order; they live as long as the
    // main window, their parent.
    KelvaryWindows windows;
    windows.wait = new TForm_wait(&Kelvary);
    windows.play = new TForm_play(
        Kelvary.Player(),
        [wait = windows.wait](bool on) {
            wait->setVisible(on);
            if (on)
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        &Kelvary);
    windows.subtitleWait = new TForm_sub_wait(&Kelvary);
    windows.option = new TForm_option(OptionsSetup{}, &Kelvary);
    windows.about = new TForm_about(&Kelvary);
    windows.help =
        new TForm_help([&shell](const QString& address) { shell.OpenUrl(address.toStdString()); }, &Kelvary);
    Kelvary.AttachWindows(windows);
    UpdatePresenter* updates = MakeUpdatePresenter(Kelvary, tips, shell, *windows.about);
    QObject::connect(&Kelvary, &TKelvary::updateCheckRequested, updates, &UpdatePresenter::Check);
    Kelvary.BuildWorkSurface();
    if (!AttachEditingWindows(Kelvary))
        return 1;

    QObject::connect(&instance, &SingleInstance::openRequested, &Kelvary,
                     [&Kelvary](const std::vector<std::string>& files) { Kelvary.Surface()->OpenFiles(files); });
    const bool report = ReportActivation();
    QObject::connect(&instance, &SingleInstance::activateRequested, &Kelvary, [&Kelvary, report] {
        BringToFront(Kelvary);
        if (report) {
            std::printf("activate\n");
            std::fflush(stdout);
        }
    });

    {
        TLOGO_FLASH splash;
        splash.CenterOnScreen();
        splash.exec();
    }

    Kelvary.show();
    if (!launchFiles.empty())
        Kelvary.Surface()->OpenFiles(launchFiles);
    return QApplication::exec();
}
