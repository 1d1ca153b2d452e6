#pragma once
// The run controls of the main window: the start button and the cancel
// button in its place, the completion-action button with its menu (the
// same choice as the Options window's list), and the conversion run they
// drive with the engine's events.

#include <QObject>

#include <functional>
#include <memory>

#include "conversion/conversion_run.h"

class QActionGroup;
class QMenu;

namespace orvanta {

class ControlLock;
class OutputEffects;
class TGlintButton;
class TKelvary;
class WindowRunUi;

struct RunControlsHooks {
    std::function<void()> repaintList;
    std::function<void()> prepareForRun;  // close the profile menu
    std::function<void(bool)> setListConverting;
    // The run's settings as the windows hold them now.
    std::function<RunSettings()> runSettings;
};

class RunControls : public QObject {
    Q_OBJECT

public:
    // power may be null: restart and shut down then do nothing.
    RunControls(TKelvary& window, ControlLock& lock, Shell& shell, Power* power, RunControlsHooks hooks);
    ~RunControls() override;

    void run_buttonClick();
    void cancel_buttonClick();
    // The completion-action button: its menu below it.
    void After_buttonClick();
    // Ticks item in the menu (the Options window changed it).
    void ShowCompletionItem(int item);

    ConversionRun& Run() { return *run_; }

    TGlintButton* run_button = nullptr;
    TGlintButton* cancel_button = nullptr;
    TGlintButton* After_button = nullptr;
    QMenu* After_menu = nullptr;

private:
    void showRunning(bool running);
    void buildCompletionMenu();

    TKelvary& window_;
    RunControlsHooks hooks_;
    NoDesktop noPower_;
    std::unique_ptr<WindowRunUi> ui_;
    std::unique_ptr<ConversionRun> run_;
    std::unique_ptr<OutputEffects> effects_;
    QActionGroup* completionItems_ = nullptr;
};

}  // namespace orvanta
