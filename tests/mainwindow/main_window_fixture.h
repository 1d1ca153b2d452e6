#pragma once
// A main window for a test, with the scripted message box, the recording
// shell and the scripted dialogs as its services. The program folder is
// the test's (ORVANTA_HOME, see ProgramFolderFixture).

#include <functional>
#include <memory>
#include <string>

#include "mainwindow/kelvary_window.h"
#include "tests/windows/window_fakes.h"

namespace orvanta::test {

struct MainWindowFixture {
    ScriptedMessageBox tips;
    RecordingShell shell;
    ScriptedFileDialogs dialogs;
    // Today's date for the update schedule; unset: the system clock.
    std::function<std::string()> today;

    std::unique_ptr<TKelvary> Make()
    {
        KelvaryServices services;
        services.tips = &tips;
        services.shell = &shell;
        services.dialogs = &dialogs;
        services.today = today;
        return std::make_unique<TKelvary>(services);
    }
};

}  // namespace orvanta::test
