#pragma once
// TForm1: dismantor's uninstall window, "Orvanta Uninstall", 496 x 360,
// a white panel over a light grey lower area. FormCreate asks for
// confirmation (only under dismantor's own file name) and loads
// Uninstall.txt; showing the window starts the one-shot Timer1, whose
// removal runs line by line with the waits between the steps on this
// thread's event loop, so the window repaints and ProgressBar1 moves. At
// the end the success message is shown (naming the folder where the user's
// videos were kept, if any), the farewell page opened and the window closed.

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QProgressBar;

namespace orvanta {

class TGlintButton;
class TGlintLabel;
class UninstallRun;

constexpr const char* kConfirmRemovalText =
    "Are you sure you want to completely remove Orvanta and all of it's components?";
constexpr const char* kUninstallErrorText = "Uninstall error!";

struct UninstallWindowSetup {
    std::string executableName;  // decides whether confirmation is asked
    std::string programFolder;   // dismantor's own, with its trailing "/"; empty: unusable
    std::function<void()> removeEntry;
    std::function<void()> openFarewellPage;
};

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(UninstallWindowSetup setup, QWidget* parent = nullptr);
    ~TForm1() override;

    // False when the user declined or the list is unusable (after showing
    // "Uninstall error!"): the program ends without removing anything.
    bool FormCreate();

    TGlintLabel* Label30 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    TGlintButton* Cancel_button = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();
    void removeStep();
    void finish();

    UninstallWindowSetup setup_;
    std::unique_ptr<UninstallRun> run_;
    bool failed_ = false;
};

}  // namespace orvanta
