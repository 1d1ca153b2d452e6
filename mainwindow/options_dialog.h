#pragma once
// TForm_option: the "Options" window, 500 x 411. Five pages chosen by a
// column of side buttons; every change is stored in Se001.ini at once (by
// OptionsModel), Cancel and the close box put back what the window held when
// it was activated, Defaults resets all but the core number and the max
// tasks. The main window reads the live values through Values() or
// FillRunSettings() and hears of changes through valuesChanged().

#include <array>
#include <memory>

#include "mainwindow/options_model.h"
#include "info/picture_dialog.h"
#include "platform/qt/file_dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QStackedWidget;

namespace orvanta {

class TGlintButton;
class TGlintButton_trun;

// Settings and pictures come from ProgramFolder().
struct OptionsSetup {
    int processorCount = 0;  // 0: ProcessorCount()
    // Where the browse button asks for the sound file; null: the desktop's
    // file dialog over this window.
    FileDialogs* fileDialogs = nullptr;
};

class TForm_option : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kPageCount = 5;

    explicit TForm_option(OptionsSetup setup = {}, QWidget* parent = nullptr);

    const OptionsValues& Values() const { return model_.Values(); }
    const OptionsModel& Model() const { return model_; }
    // The batch count, priority, completion action, sound and core number.
    void FillRunSettings(RunSettings& settings) const;
    int MaxDownloads() const { return orvanta::MaxDownloads(Values()); }
    bool AutoUpdate() const { return Values().updata; }
    int UpdateIntervalDays() const { return orvanta::UpdateIntervalDays(Values().autoupdata); }

    // The main window's completion menu chose an item.
    void SetCompletionItem(int item);
    // Presses the hidden "Check Now" button.
    void CheckNow();

    // Pages 1..5 (1 general, 2 performance, 3 downloads, 4 updates,
    // 5 picture); the page's side button goes down, the others up.
    void ShowPage(int page);
    int CurrentPage() const;

    // Handlers, public so that tests press them without a mouse.
    void FormActivate();
    void OK_buttonClick();
    void Cancel_buttonClick();
    void Defaults_buttonClick();
    void Browse_buttonClick();
    // Cancel, the close box and Escape: the snapshot comes back.
    void reject() override;

    // Side buttons top to bottom (pages 1, 2, 3, 5, 4).
    std::array<TGlintButton_trun*, kPageCount> SideButtons{};
    QStackedWidget* PageControl1 = nullptr;
    // Page 1
    QComboBox* ComboBox2 = nullptr;  // batch count
    QLineEdit* Sound_edit = nullptr;
    TGlintButton* Browse_button = nullptr;
    QCheckBox* Sound_check = nullptr;
    QComboBox* ComboBox1 = nullptr;  // completion action
    // Page 2
    QComboBox* ComboBox4 = nullptr;  // core number
    std::array<QRadioButton*, 6> Priority_radios{};
    QCheckBox* Gpu_check = nullptr;
    // Page 3
    QComboBox* ComboBox3 = nullptr;  // max tasks
    // Page 4
    QCheckBox* Update_check = nullptr;
    QComboBox* ComboBox5 = nullptr;  // interval
    QPushButton* CheckNow_button = nullptr;
    // Page 5
    QCheckBox* HD_check = nullptr;
    QCheckBox* Enhance_check = nullptr;
    QRadioButton* Normal_radio = nullptr;
    QRadioButton* Force_radio = nullptr;
    // Footer
    TGlintButton* Defaults_button = nullptr;
    TGlintButton* OK_button = nullptr;
    TGlintButton* Cancel_button = nullptr;

signals:
    void valuesChanged();
    void completionChanged(int item);
    void checkNowRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    void connectControls();
    // Puts the model's values into the controls without running their handlers.
    void showValues();
    void changed();

    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    OptionsModel model_;
};

}  // namespace orvanta
