/*
 * Builds a real TKelvary on scripted services, so that a test can drive the window and then read
 * what the services noted. Make has to succeed before Surface is called, because the window does
 * not exist until then. The services are plain members whose addresses go to the window, so a test
 * can set answers or read records on them at any time.
 */
#pragma once
// A main window with its work surface for a test: the program folder of
// its own, the scripted services, the wait and Options windows, and an
// open dialog that records what it was asked.

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/kelvary_window.h"
#include "mainwindow/options_dialog.h"
#include "mainwindow/work_surface.h"
#include "info/subtitle_wait_window.h"
#include "info/wait_window.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"

namespace orvanta::test {

class RecordingOpenDialog : public ScriptedFileDialogs {
public:
    std::vector<FileFilter> filters;
    int preselected = -1;

    // Notes the filters and the preselected index of the latest call only, then leaves the answer
    // to the scripted base class.
    std::vector<std::string> GetOpenFileNames(const std::vector<FileFilter>& f, int first, bool multiple) override
    {
        filters = f;
        preselected = first;
        return ScriptedFileDialogs::GetOpenFileNames(f, first, multiple);
    }
};

struct NoPower : Power {
    int calls = 0;
    // The comma operator counts the request and then reports failure, so a test can see that it
    // was made while the machine stays on.
    bool PowerOff() override { return ++calls, false; }
    bool Reboot() override { return ++calls, false; }
};

// The window is declared last and so destroyed first, while the services it holds pointers to
// still exist.
struct WorkSurfaceFixture {
    ProgramFolderFixture home;
    ScriptedMessageBox tips;
    RecordingShell shell;
    RecordingOpenDialog dialogs;
    NoPower power;
    std::unique_ptr<TKelvary> window;

    // False when the window's start-up failed.
    bool Make()
    {
        home.CopyFromBuild(QStringLiteral("skins"));
        home.CopyFromBuild(QStringLiteral("Format"));
        KelvaryServices services;
        services.tips = &tips;
        services.shell = &shell;
        services.dialogs = &dialogs;
        services.power = &power;
        // A fixed day makes whatever asks for the date behave the same on each run.
        services.today = [] { return std::string("2024-01-01"); };
        window = std::make_unique<TKelvary>(services);
        // On failure the side windows and the work surface are not made, though window itself is
        // already set.
        if (!window->FormCreate())
            return false;
        KelvaryWindows windows;
        windows.wait = new TForm_wait(window.get());
        windows.subtitleWait = new TForm_sub_wait(window.get());
        windows.option = new TForm_option(OptionsSetup{}, window.get());
        window->AttachWindows(windows);
        window->BuildWorkSurface();
        return true;
    }
    WorkSurface& Surface() { return *window->Surface(); }

    // The whole text must match, not a part of it.
    bool Shown(const std::string& text) const
    {
        for (const auto& s : tips.shown)
            if (s.text == text)
                return true;
        return false;
    }
};

}  // namespace orvanta::test
