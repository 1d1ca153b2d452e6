/*
 * Creates the crop and effects windows and ties them to the task list's signals. The order
 * matters: the work surface must exist, the engine libraries must load before the windows are
 * built, and the old-film clip must be ready before anything is connected. A failure at any step
 * returns false with no signal connected.
 */
#include "mainwindow/editing_windows_link.h"

#include <string>

#include "core/startup_loads.h"
#include "editing/windows/crop_window.h"
#include "editing/windows/effects_window.h"
#include "engine/engine_runtime.h"
#include "info/message_box.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/task_list_view.h"
#include "mainwindow/work_surface.h"

namespace orvanta {

bool AttachEditingWindows(TKelvary& window)
{
    WorkSurface* surface = window.Surface();
    if (surface == nullptr)
        return false;
    EditingWindowSetup setup;
    setup.tasks = &window.Tasks();
    setup.tips = window.Services().tips;
    // The windows' own decoders need the engine libraries.
    std::string detail;
    if (!CheckEngineLibraries(detail)) {
        if (setup.tips != nullptr)
            setup.tips->Notice(InitializationFailedText("004"));
        return false;
    }
    auto* crop = new TForm_crop(setup, &window);
    auto* effects = new TForm_edit(setup, window.Settings().ProgramFolder(), &window);
    if (!effects->OldFilmReady()) {
        if (setup.tips != nullptr)
            setup.tips->Notice(InitializationFailedText("005"));
        return false;
    }
    TaskListView* list = surface->List();
    // Shared by both windows. The conversion and empty-list tests run at each click, not at
    // start-up, because both states change while the program runs.
    auto open = [&window, list](EditingWindow* editor) {
        if (window.Converting() || window.Tasks().Empty())
            return;
        editor->OpenFor(&window);
        list->PaintList();
    };
    // Each slot copies open, which is a local of this function. Naming the window as context ends
    // the connection when that window is destroyed.
    QObject::connect(list, &TaskListView::cropRequested, crop, [open, crop](int) { open(crop); });
    QObject::connect(list, &TaskListView::effectsRequested, effects, [open, effects](int) { open(effects); });
    return true;
}

}  // namespace orvanta
