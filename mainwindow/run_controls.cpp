/*
 * Puts the start, stop and completion buttons on the main window and ties the conversion run to
 * it. The encoder's callbacks go to the ConversionRun, which is built on a WindowRunUi whose hooks
 * lead back here, among them showRunning. Starting marks the window as converting before the run
 * begins, and showRunning(false) undoes this when the batch ends or fails to start. The completion
 * menu passes its choice to the options window and shows the item that window reports.
 */
#include "mainwindow/run_controls.h"

#include <QActionGroup>
#include <QMenu>

#include "editing/output_effects.h"
#include "mainwindow/control_lock.h"
#include "mainwindow/kelvary_window.h"
#include "mainwindow/options_dialog.h"
#include "mainwindow/window_run_ui.h"
#include "info/skin_button.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"

namespace orvanta {

namespace {
constexpr QRect kRunPlace(836, 597, 150, 44);
constexpr QRect kAfterPlace(796, 604, 30, 30);
// The index of each text goes into its action's data and on to SetCompletionItem, so the order
// must stay that of kCompletionItems.
const char* const kAfterItems[] = {"No Action",        "Exit",           "Open Destination Folder",
                                        "Exit and Open Destinaltion Folder", "Restart Computer", "Shut Down"};

}  // namespace

RunControls::RunControls(TKelvary& window, ControlLock& lock, Shell& shell, Power* power, RunControlsHooks hooks)
    : QObject(&window), window_(window), hooks_(std::move(hooks))
{
    run_button = SkinButton(&window, "run_button", "btn_start.png", kRunPlace, QStringLiteral("Start conversion"));
    cancel_button =
        SkinButton(&window, "cancel_button", "btn_stop.png", kRunPlace, QStringLiteral("Stop conversion"));
    cancel_button->hide();
    cancel_button->setEnabled(false);
    After_button = SkinButton(&window, "After_button", "btn_after.png", kAfterPlace,
                              QStringLiteral("When the conversion ends"));
    connect(run_button, &TGlintButton::clicked, this, &RunControls::run_buttonClick);
    connect(cancel_button, &TGlintButton::clicked, this, &RunControls::cancel_buttonClick);
    connect(After_button, &TGlintButton::clicked, this, &RunControls::After_buttonClick);
    // The run's buttons stay usable while the other controls are locked.
    lock.AddException(run_button);
    lock.AddException(cancel_button);

    const KelvaryWindows& windows = window.Windows();
    // ui_ is built before run_, which takes a reference to it. The remainingTimes hook reads run_
    // when called, not now, so it can be set up while run_ is still null.
    RunUiHooks uiHooks;
    uiHooks.showRunning = [this](bool running) { showRunning(running); };
    uiHooks.repaintList = hooks_.repaintList;
    uiHooks.prepareForRun = hooks_.prepareForRun;
    uiHooks.remainingTimes = [this] { run_->UpdateRemainingTimes(); };
    uiHooks.closeWindow = [this] { window_.close(); };
    ui_ = std::make_unique<WindowRunUi>(lock, window.Services().tips, windows.wait, windows.subtitleWait,
                                        std::move(uiHooks));
    // Without a Power object the run gets noPower_; the cast gives both branches the type Power&.
    run_ = std::make_unique<ConversionRun>(window.Encoder(), window.Tasks(), *ui_, shell,
                                           power != nullptr ? *power : static_cast<Power&>(noPower_));
    window.Encoder().OnProgress = [this](const TProgressInfo& info) { run_->UpdateProgress(info); };
    window.Encoder().OnTerminate = [this](const TTerminateInfo& info) { run_->TaskEnded(info); };
    window.Encoder().OnPreviewBitmap = [this](const TPreviewInfo& info) { run_->ShowPreviewPicture(info); };
    effects_ = std::make_unique<OutputEffects>(ProgramFolder());
    window.Encoder().OnVideoOutputHook = [this](THookInfo& info) {
        run_->DrawOutputFrame(info, [this](Bitmap& frame, const TDVDItem& t) { effects_->Draw(frame, t); });
    };
    connect(&window, &TKelvary::conversionAbandoned, this, [this] { ui_->SetProgressTimer(false); });
    buildCompletionMenu();
}

// The callbacks set in the constructor capture this and use its members, so they are taken off the
// encoder before those members go.
RunControls::~RunControls()
{
    window_.Encoder().OnProgress = nullptr;
    window_.Encoder().OnTerminate = nullptr;
    window_.Encoder().OnPreviewBitmap = nullptr;
    window_.Encoder().OnVideoInputHook = nullptr;
    window_.Encoder().OnVideoOutputHook = nullptr;
}

void RunControls::buildCompletionMenu()
{
    After_menu = new QMenu(&window_);
    After_menu->setObjectName(QStringLiteral("After_menu"));
    completionItems_ = new QActionGroup(After_menu);
    int item = 0;
    for (const char* text : kAfterItems) {
        QAction* action = After_menu->addAction(QLatin1String(text));
        action->setCheckable(true);
        action->setData(item++);
        completionItems_->addAction(action);
    }
    TForm_option* options = window_.Windows().option;
    // The group emits triggered for a user's choice and not for setChecked, so an item shown
    // because the options changed is not sent back to them.
    connect(completionItems_, &QActionGroup::triggered, this, [options](QAction* action) {
        if (options != nullptr)
            options->SetCompletionItem(action->data().toInt());
    });
    if (options != nullptr) {
        connect(options, &TForm_option::completionChanged, this, &RunControls::ShowCompletionItem);
        ShowCompletionItem(options->Values().completionItem);
    } else {
        ShowCompletionItem(static_cast<int>(CompletionAction::OpenFolder));
    }
}

// The group lists its actions in the order they were added, so the item serves as the index. A
// value outside 0 to 5 leaves the old check in place.
void RunControls::ShowCompletionItem(int item)
{
    const auto actions = completionItems_->actions();
    if (item >= 0 && item < actions.size())
        actions[item]->setChecked(true);
}

void RunControls::After_buttonClick()
{
    After_menu->popup(After_button->mapToGlobal(QPoint(0, After_button->height())));
}

void RunControls::run_buttonClick()
{
    if (run_->Running())
        return;
    run_button->setEnabled(false);
    window_.SetConverting(true);
    if (hooks_.setListConverting)
        hooks_.setListConverting(true);
    // runSettings is called without a test and must be set, unlike setListConverting. If the start
    // fails, showRunning(false) takes back the steps above.
    if (!run_->StartRun(hooks_.runSettings()))
        showRunning(false);
}

void RunControls::cancel_buttonClick()
{
    if (!run_->Running())
        return;
    // An accepted cancel disables the button against a second click; it stays visible until
    // showRunning(false) brings the start button back.
    if (run_->CancelRun())
        cancel_button->setEnabled(false);
}

void RunControls::showRunning(bool running)
{
    run_button->setVisible(!running);
    run_button->setEnabled(!running);
    cancel_button->setVisible(running);
    cancel_button->setEnabled(running);
    // At the start, swapping the buttons is enough, as run_buttonClick has already set the
    // converting state.
    if (running)
        return;
    // The batch is over (or never began): the window is idle again.
    window_.SetLastConvertedFile(run_->LastOutputFile());
    window_.SetConverting(false);
    if (hooks_.setListConverting)
        hooks_.setListConverting(false);
}

}  // namespace orvanta
