/*
 * Collects the folder's link settings and the about box's version into one setup, then builds the
 * presenter from it.
 */
#include "app/update_wiring.h"

#include <QWidget>

#include "core/link_settings.h"
#include "info/about_window.h"
#include "info/update_presenter.h"
#include "platform/program_folder.h"

namespace orvanta {

UpdatePresenter* MakeUpdatePresenter(QWidget& mainWindow, MessageBox& tips, Shell& shell, const TForm_about& about)
{
    const std::string folder = ProgramFolder();
    UpdatePresenterSetup setup;
    // These are plain addresses, so window, message box and shell must stay alive as long as the
    // presenter uses them.
    setup.owner = &mainWindow;
    setup.tips = &tips;
    setup.shell = &shell;
    setup.descriptionAddress = UpdateDescriptionAddress(folder);
    setup.ownVersion = about.VersionText().toStdString();
    setup.updateLogAddress = ReadLink(folder, Link::UpdateLog);
    return new UpdatePresenter(std::move(setup), &mainWindow);
}

}  // namespace orvanta
