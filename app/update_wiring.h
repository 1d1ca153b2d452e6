#pragma once
// The update check of the orvanta program: its windows and the address of
// up.txt from the program folder's settings, the version from the about
// box. The caller connects the main window's updateCheckRequested to
// UpdatePresenter::Check.

class QWidget;

namespace orvanta {

class MessageBox;
class Shell;
class TForm_about;
class UpdatePresenter;

// Owned by mainWindow.
UpdatePresenter* MakeUpdatePresenter(QWidget& mainWindow, MessageBox& tips, Shell& shell, const TForm_about& about);

}  // namespace orvanta
