/*
 * Builds the options window, a column of picture buttons beside a stack of five pages, and keeps
 * its controls and an OptionsModel in step. An edit to a stored option goes straight into the
 * model through the handlers set in connectControls, and changed() then tells listeners; in the
 * other direction showValues copies the model into the controls with their signals blocked, so the
 * two paths cannot chase each other. Showing the window takes a snapshot of the model, which
 * reject() restores, while OK simply closes. The constructor must build the pages before it fills
 * and connects them.
 */
#include "mainwindow/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>

#include "info/skin_button.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_file_dialogs.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"
#include "widgets/glint_toggle_button.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {

// Lists, the edit box and the rows of check boxes share one height, so a
// caption and the list beside it line up.
constexpr int kRowHeight = 22;

// Side buttons top to bottom: picture and the page each shows.
struct SideButton {
    const char* picture;
    int y;
    int page;
};
// The y values step by the button height of 26 (28, 54, 80 and so on). Position and page number
// differ at the end: the fourth button shows page 5 and the fifth page 4.
constexpr SideButton kSideButtons[TForm_option::kPageCount] = {
    {"skins/opt_general.png", 28, 1},  {"skins/opt_performance.png", 54, 2}, {"skins/opt_downloads.png", 80, 3},
    {"skins/opt_picture.png", 106, 5}, {"skins/opt_updates.png", 132, 4},
};

// The item count N is deduced from the array. Filling a new list already changes its current
// index, which reaches no handler because connectControls runs later.
template <size_t N>
QComboBox* MakeList(QWidget* page, const char* name, const char* const (&items)[N], QRect at)
{
    auto* list = new QComboBox(page);
    list->setObjectName(QLatin1String(name));
    for (const char* item : items)
        list->addItem(QLatin1String(item));
    list->setGeometry(at);
    return list;
}

QLabel* MakeLabel(QWidget* page, const QString& text, QRect at, bool fine = false)
{
    auto* label = new QLabel(text, page);
    // The object name lets a style sheet rule pick out the small explanatory texts; many labels
    // share it, so it cannot be used to find one of them.
    if (fine)
        label->setObjectName(QStringLiteral("fine"));
    label->setGeometry(at);
    return label;
}

// Check boxes and radio buttons size themselves to their caption.
template <typename Box>
Box* MakeBox(QWidget* parent, const char* name, const char* caption, QPoint at)
{
    auto* box = new Box(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->move(at);
    // The width is measured once, here, from the caption in the style in force at this moment.
    box->resize(box->sizeHint().width(), kRowHeight);
    return box;
}

}  // namespace

// A positive processorCount in the setup is taken as it is; zero or less asks the system instead.
// The model has to exist before buildPages, which reads the count back from it to fill the core
// list.
TForm_option::TForm_option(OptionsSetup setup, QWidget* parent)
    : PictureDialog(QSize(500, 411), QStringLiteral("Option"), QStringLiteral("skins/option_bg.png"), 20, parent),
      dialogs_(setup.fileDialogs),
      model_(ProgramFolder(), setup.processorCount > 0 ? setup.processorCount : orvanta::ProcessorCount())
{
    setObjectName(QStringLiteral("Form_option"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Dialogs passed in stay the caller's and must outlive this window; only the fallback made
    // here is owned, and dialogs_ then points into ownDialogs_.
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<QtFileDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    // Set before the pages are built, because MakeBox sizes each box from its caption as the
    // skin's font draws it.
    setStyleSheet(SkinStyleSheet(QString::fromStdString(ProgramFolder())));

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Begins at x 115, where the side buttons end (x 1, width 114).
    PageControl1->setGeometry(115, 28, 384, 339);
    buildPages();

    for (size_t i = 0; i < SideButtons.size(); ++i) {
        auto* button = new TGlintButton_trun(this);
        button->setPicture(ProgramPicture(QLatin1String(kSideButtons[i].picture)));
        button->setGeometry(1, kSideButtons[i].y, 114, 26);
        SideButtons[i] = button;
        // Copied so that the handler keeps this button's page after the loop has moved on.
        const int page = kSideButtons[i].page;
        connect(button, &TGlintButton_trun::clicked, this, [this, page] { ShowPage(page); });
    }

    Defaults_button = SkinButton(this, "Defaults_button", "btn_defaults_80x23.png", QRect(19, 379, 80, 23));
    OK_button = SkinButton(this, "OK_button", "btn_ok_80x23.png", QRect(308, 379, 80, 23));
    Cancel_button = SkinButton(this, "Cancel_button", "btn_cancel_80x23.png", QRect(397, 379, 80, 23));
    SetDefaultButton(OK_button);
    // The controls added since lie above the close box in stacking order, so it is brought back to
    // the top.
    CloseBox()->raise();

    showValues();
    // Connected only after the controls have been created and filled, so that setting them up does
    // not write to the model or announce a change.
    connectControls();
    ShowPage(1);
}

// Creates the five pages and their controls. The addPage calls must stay in number order, because
// ShowPage takes page n to be at index n - 1 of the stack.
void TForm_option::buildPages()
{
    const auto addPage = [this](int number) {
        auto* page = new TGlintImage(PageControl1);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        page->setPicture(ProgramPicture(QStringLiteral("skins/option_page%1.png").arg(number)));
        PageControl1->addWidget(page);
        return page;
    };

    QWidget* general = addPage(1);
    // At body size this caption would run under the list beside it.
    MakeLabel(general, QStringLiteral("The maximum number of batch conversion (1-10) :"),
              QRect(16, 36, 256, kRowHeight))
        ->setObjectName(QStringLiteral("compact"));
    ComboBox2 = MakeList(general, "ComboBox2", kBatchCountItems, QRect(274, 36, 94, kRowHeight));
    const char* const explanation[] = {
        "For most video files, it supports maximum 10 conversion tasks at one ",
        "time. But for codec h264 and AVC1 format files, the maximum number",
        "is limited to 2 items. Even if you set 10 tasks, it will only run 2 at one ",
        "time.",
    };
    // One label per line, 16 pixels apart (y 68, 84, 100, 116), keeps the line breaks where the
    // text has them.
    for (int i = 0; i < 4; ++i)
        MakeLabel(general, QLatin1String(explanation[i]), QRect(16, 68 + i * 16, 360, 16), true);
    Sound_edit = new QLineEdit(general);
    Sound_edit->setObjectName(QStringLiteral("Sound_edit"));
    Sound_edit->setCursor(Qt::PointingHandCursor);
    Sound_edit->setGeometry(27, 168, 293, kRowHeight);
    Browse_button = SkinButton(general, "Browse_button", "opt_browse.png", QRect(326, 166, 36, 24));
    Sound_check = MakeBox<QCheckBox>(general, "Sound_check", "Play sound when the converting process finished.",
                                     QPoint(25, 194));
    ComboBox1 = MakeList(general, "ComboBox1", kCompletionItems, QRect(30, 265, 240, kRowHeight));

    QWidget* performance = addPage(2);
    MakeLabel(performance, QStringLiteral("Core Number:"), QRect(25, 37, 80, kRowHeight));
    ComboBox4 = new QComboBox(performance);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // These items depend on the number of processors, so the list is filled at run time and not
    // from a fixed array by MakeList.
    for (const std::string& item : CoreNumberItems(model_.ProcessorCount()))
        ComboBox4->addItem(QString::fromStdString(item));
    ComboBox4->setGeometry(106, 37, 80, kRowHeight);
    auto* priorityPanel = new QWidget(performance);
    priorityPanel->setObjectName(QStringLiteral("Priority_panel"));
    priorityPanel->setGeometry(16, 96, 352, 64);
    auto* priorityGroup = new QButtonGroup(priorityPanel);
    // The tag is at once the index in kPriorityItems, the button's id in the group and the thread
    // mode stored in the model. Three radios go in a row: tag 4 lands in column 1 of row 1, at x 9
    // + 116 = 125 and y 6 + 30 = 36, and is named RadioButton5.
    for (int tag = 0; tag < static_cast<int>(Priority_radios.size()); ++tag) {
        const QPoint at(9 + (tag % 3) * 116, 6 + (tag / 3) * 30);
        auto* radio = MakeBox<QRadioButton>(priorityPanel, "Priority_radio", kPriorityItems[tag], at);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(tag + 1));
        priorityGroup->addButton(radio, tag);
        Priority_radios[static_cast<size_t>(tag)] = radio;
    }
    Gpu_check = MakeBox<QCheckBox>(performance, "Gpu_check", "Enable GPU Acceleration", QPoint(33, 208));
    Gpu_check->setChecked(true);

    QWidget* downloads = addPage(3);
    MakeLabel(downloads, QStringLiteral("Max Tasks:"), QRect(25, 53, 68, kRowHeight));
    ComboBox3 = MakeList(downloads, "ComboBox3", kMaxTaskItems, QRect(95, 53, 70, kRowHeight));
    MakeLabel(downloads, QStringLiteral("How many videos are downloaded at the same time."),
              QRect(25, 86, 340, 16), true);

    QWidget* updates = addPage(4);
    Update_check = MakeBox<QCheckBox>(updates, "Update_check", "Check for updates automatically:", QPoint(25, 56));
    ComboBox5 = MakeList(updates, "ComboBox5", kIntervalItems, QRect(224, 57, 120, kRowHeight));
    CheckNow_button = new QPushButton(QStringLiteral("Check Now"), updates);
    CheckNow_button->setObjectName(QStringLiteral("CheckNow_button"));
    // Never shown by this code; CheckNow() presses it instead.
    CheckNow_button->hide();
    MakeLabel(updates, QStringLiteral("Orvanta looks for a new version when it starts, at the interval chosen."),
              QRect(25, 90, 350, 16), true);

    QWidget* picture = addPage(5);
    HD_check = MakeBox<QCheckBox>(picture, "HD_check",
                                  "Tick this option will allow you to convert SD video to HD video", QPoint(28, 29));
    // The long caption in the compact size ends inside its section rule.
    HD_check->setStyleSheet(QStringLiteral("QCheckBox { font-size: 11px; }"));
    MakeLabel(picture, QStringLiteral("Standard-definition sources are scaled up to the profile's HD size"),
              QRect(50, 52, 320, 16), true);
    MakeLabel(picture, QStringLiteral("with edge-preserving resampling instead of plain stretching."),
              QRect(50, 68, 320, 16), true);
    Enhance_check = MakeBox<QCheckBox>(picture, "Enhance_check", "Picture Enhancement", QPoint(29, 149));
    Enhance_check->setChecked(true);
    // Normal and Force share the page as parent, which is enough for Qt to make them exclude each
    // other without a button group.
    Normal_radio = MakeBox<QRadioButton>(picture, "Normal_radio", "Normal Mode", QPoint(29, 181));
    Normal_radio->setChecked(true);
    MakeLabel(picture, QStringLiteral("Sharpens and denoises only pictures that gain from it."),
              QRect(51, 203, 320, 16), true);
    Force_radio = MakeBox<QRadioButton>(picture, "Force_radio", "Force Mode", QPoint(29, 240));
    MakeLabel(picture, QStringLiteral("Enhances every picture, whatever its source."), QRect(51, 262, 320, 16),
              true);
}

void TForm_option::connectControls()
{
    // The setter is captured by value, since the inner handler runs long after this helper has
    // returned. No other control's state depends on these lists, so showValues is not needed.
    const auto onList = [this](QComboBox* list, void (OptionsModel::*set)(int)) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, set](int item) {
            (model_.*set)(item);
            changed();
        });
    };
    const auto onBox = [this](QCheckBox* box, void (OptionsModel::*set)(bool)) {
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            (model_.*set)(on);
            // Other controls follow some of these boxes: ticking Sound_check, for instance,
            // enables the sound path and its browse button.
            showValues();
            changed();
        });
    };
    onList(ComboBox2, &OptionsModel::SetBatchCountItem);
    onList(ComboBox4, &OptionsModel::SetCpuCoreItem);
    onList(ComboBox3, &OptionsModel::SetDownloadThreadItem);
    onList(ComboBox5, &OptionsModel::SetAutoupdata);
    onBox(Sound_check, &OptionsModel::SetSound);
    onBox(Update_check, &OptionsModel::SetUpdata);
    onBox(HD_check, &OptionsModel::SetLoadDVDTip);

    // Not wired through onList, because this choice is also announced by its own signal,
    // completionChanged.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm_option::SetCompletionItem);
    // Runs for typed text and for a path set by Browse_buttonClick alike; showValues blocks it
    // when it fills the box.
    connect(Sound_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetSoundFile(text.toStdString());
        changed();
    });
    connect(Browse_button, &TGlintButton::clicked, this, &TForm_option::Browse_buttonClick);
    for (size_t tag = 0; tag < Priority_radios.size(); ++tag) {
        // clicked comes only from the user's press, whereas toggled would also fire for the radio
        // that loses its mark.
        connect(Priority_radios[tag], &QRadioButton::clicked, this, [this, tag] {
            model_.SetThreadMode(static_cast<int>(tag));
            showValues();
            changed();
        });
    }
    // The acceleration box has no setting: its click stores the update box again.
    connect(Gpu_check, &QCheckBox::clicked, this, [this] {
        model_.SetUpdata(Update_check->isChecked());
        showValues();
        changed();
    });
    // Both modes start enabled, which matches the tick that buildPages gives this box.
    connect(Enhance_check, &QCheckBox::toggled, this, [this](bool on) {
        Normal_radio->setEnabled(on);
        Force_radio->setEnabled(on);
    });
    for (QRadioButton* mode : {Normal_radio, Force_radio}) {
        connect(mode, &QRadioButton::clicked, this, [this] {
            model_.SetLoadDVDTip(HD_check->isChecked());
            changed();
        });
    }
    connect(CheckNow_button, &QPushButton::clicked, this, &TForm_option::checkNowRequested);
    connect(Defaults_button, &TGlintButton::clicked, this, &TForm_option::Defaults_buttonClick);
    connect(OK_button, &TGlintButton::clicked, this, &TForm_option::OK_buttonClick);
    connect(Cancel_button, &TGlintButton::clicked, this, &TForm_option::Cancel_buttonClick);
}

// Copies the model into the controls and enables those that depend on a tick. The blockers keep
// each assignment from running the handlers in connectControls, which would write back to the
// model and, for the boxes, call this method again.
void TForm_option::showValues()
{
    const OptionsValues& v = model_.Values();
    const auto select = [](QComboBox* list, int item) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(item);
    };
    const auto tick = [](QAbstractButton* box, bool on) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    };
    select(ComboBox2, v.batchCountItem);
    select(ComboBox1, v.completionItem);
    select(ComboBox4, v.cpuCoreItem);
    select(ComboBox3, v.downloadThreadItem);
    select(ComboBox5, v.autoupdata);
    // Setting the text moves the cursor to the end, so an unchanged path is left alone.
    if (Sound_edit->text().toStdString() != v.soundFile) {
        const QSignalBlocker blocker(Sound_edit);
        Sound_edit->setText(QString::fromStdString(v.soundFile));
    }
    tick(Sound_check, v.sound);
    tick(Update_check, v.updata);
    tick(HD_check, v.loadDVDTip);
    // The button group clears the previous mark by itself. threadMode is used as an index here and
    // must lie within Priority_radios.
    tick(Priority_radios[static_cast<size_t>(v.threadMode)], true);
    Sound_edit->setEnabled(v.sound);
    Browse_button->setEnabled(v.sound);
    ComboBox5->setEnabled(v.updata);
}

// Call this after the model has been updated, so that listeners read the new values.
void TForm_option::changed()
{
    emit valuesChanged();
}

void TForm_option::FillRunSettings(RunSettings& settings) const
{
    // The namespace has to be named: inside the class, this method hides the free function that
    // does the work.
    orvanta::FillRunSettings(Values(), model_.ProcessorCount(), settings);
}

// Handles a choice in the list and direct calls alike. In a direct call showValues selects the
// item with signals blocked, so this method is not entered a second time.
void TForm_option::SetCompletionItem(int item)
{
    model_.SetCompletionItem(item);
    showValues();
    // Announces what the model now holds, not the argument.
    emit completionChanged(Values().completionItem);
    changed();
}

void TForm_option::CheckNow()
{
    // click() works on a hidden button as long as it is enabled, and its clicked signal is passed
    // on as checkNowRequested.
    CheckNow_button->click();
}

void TForm_option::ShowPage(int page)
{
    // Numbers out of range go to the nearest page: 0 shows page 1 (index 0), and 9 shows page 5
    // (index 4).
    PageControl1->setCurrentIndex(std::clamp(page, 1, kPageCount) - 1);
    // Compares with the page really shown, after the limits have been applied, so exactly that
    // page's button stays down.
    for (size_t i = 0; i < SideButtons.size(); ++i)
        SideButtons[i]->setDown(kSideButtons[i].page == CurrentPage());
}

int TForm_option::CurrentPage() const
{
    return PageControl1->currentIndex() + 1;
}

void TForm_option::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    // Each showing takes a new snapshot, so cancelling goes back to the values at that showing and
    // not to those at creation.
    FormActivate();
}

void TForm_option::FormActivate()
{
    model_.TakeSnapshot();
}

void TForm_option::OK_buttonClick()
{
    // Nothing is copied here, as the edits are already in the model.
    accept();
}

void TForm_option::Cancel_buttonClick()
{
    reject();
}

// Undoes the edits made since the snapshot, whichever way the window is dismissed through here.
// The model is restored first, since the controls and both signals take their values from it; the
// base class closes the window last.
void TForm_option::reject()
{
    model_.RestoreSnapshot();
    showValues();
    // Sent even when the value did not change.
    emit completionChanged(Values().completionItem);
    changed();
    PictureDialog::reject();
}

// Leaves the window open and the snapshot untouched, so Cancel can still undo the defaults.
void TForm_option::Defaults_buttonClick()
{
    model_.ApplyDefaults();
    showValues();
    emit completionChanged(Values().completionItem);
    changed();
}

void TForm_option::Browse_buttonClick()
{
    // An empty result leaves the current path as it is. Otherwise setting the text triggers
    // textChanged, which stores the path and announces the change, so nothing more is needed here.
    const std::vector<std::string> chosen = dialogs_->GetOpenFileNames({{"Wave File", "*.wav"}}, 0, false);
    if (!chosen.empty())
        Sound_edit->setText(QString::fromStdString(chosen.front()));
}

}  // namespace orvanta
