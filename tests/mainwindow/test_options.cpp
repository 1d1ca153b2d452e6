// The Options window: its lists and captions, the keys it writes at once,
// the snapshot Cancel restores, Defaults, and the values a conversion run,
// the downloads and the update schedule read.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

#include "mainwindow/options_dialog.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"
#include "widgets/glint_toggle_button.h"

using namespace orvanta;

namespace {

// Gathers the texts in list order, so that one comparison covers wording, order and count.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}


// Answers the open dialog with a script and records what it was asked.
class ScriptedDialogs : public FileDialogs {
public:
    std::string GetExistingDirectory(const std::string&) override { return {}; }
    // Notes the request before answering. An empty answer plays the user's cancel, a filled one
    // the chosen files.
    std::vector<std::string> GetOpenFileNames(const std::vector<FileFilter>& filters, int preselected,
                                              bool multiple) override
    {
        ++asked;
        askedFilters = filters;
        askedPreselected = preselected;
        askedMultiple = multiple;
        return answer;
    }

    std::vector<std::string> answer;
    int asked = 0;
    std::vector<FileFilter> askedFilters;
    // Starts at -1, and askedMultiple at true, because the test expects 0 and false: values that
    // were not recorded would not match by chance.
    int askedPreselected = -1;
    bool askedMultiple = true;
};

}  // namespace

// Drives the real dialog against a settings file in a program folder of the test's own. What the
// dialog stores is read back through Key(), and what it should load is written through ini()
// before Make().
class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listItems_data();
    void listItems();
    void captions_data();
    void captions();
    void labels();
    void positions_data();
    void positions();
    void sideButtonsChoosePages_data();
    void sideButtonsChoosePages();
    void changesAreStoredAtOnce_data();
    void changesAreStoredAtOnce();
    void completionIsNotStored();
    void coreNumberListFollowsTheProcessors_data();
    void coreNumberListFollowsTheProcessors();
    void creationReadsTheSettings();
    void boxesEnableTheirControls_data();
    void boxesEnableTheirControls();
    void cancelRestoresTheSnapshot_data();
    void cancelRestoresTheSnapshot();
    void enterAcceptsFromAnyControl_data();
    void enterAcceptsFromAnyControl();
    void defaultsKeepCoresAndMaxTasks();
    void browseFillsTheSoundFile();
    void accelerationBoxStoresTheUpdateBoxAgain();
    void checkNowAsksForTheUpdateCheck();
    void valuesHandedToTheRun_data();
    void valuesHandedToTheRun();

private:
    std::string Key(const char* key) const { return ini().ReadString("Setup", key, "<none>"); }
    // Opens the file anew for each call, so no IniFile object is kept between two checks. The path
    // follows the program folder, so home_ has to exist first.
    IniFile ini() const { return IniFile(ProgramFolder() + "Se001.ini"); }
    // Four processors unless a test says otherwise, which keeps the core list the same on each
    // machine; 0 lets the dialog count the machine's own.
    std::unique_ptr<TForm_option> Make(int processors = 4);

    std::unique_ptr<test::ProgramFolderFixture> home_;
    // Dialogs get a pointer to this member. Each test's dialog is a local variable, so it is gone
    // before the member is.
    ScriptedDialogs dialogs_;
};

void OptionsTest::init()
{
    home_ = std::make_unique<test::ProgramFolderFixture>();
    // QtTest uses one object for all tests, so the script is reset here; otherwise the asked count
    // and the answer would carry over. Assigning keeps the address that Make() hands out.
    dialogs_ = ScriptedDialogs();
}

void OptionsTest::cleanup()
{
    home_.reset();
}

std::unique_ptr<TForm_option> OptionsTest::Make(int processors)
{
    // The fields not set here keep the defaults of OptionsSetup.
    OptionsSetup setup;
    setup.processorCount = processors;
    setup.fileDialogs = &dialogs_;
    return std::make_unique<TForm_option>(setup);
}

// The start column is what the list shows when no settings file exists.
void OptionsTest::listItems_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("start");
    // With "Auto" as item 0, the item index equals the number it shows: item 3 is "3".
    QTest::newRow("batch count") << "ComboBox2"
                                 << QStringList{"Auto", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                                 << "Auto";
    // The order matters as well as the wording, since the item index is the value passed on when
    // the choice changes.
    QTest::newRow("completion") << "ComboBox1"
                                << QStringList{"No Action",        "Exit",     "Open Destination Folder",
                                               "Exit and Open Destinaltion Folder", "Restart Computer",
                                               "Shut Down"}
                                << "Open Destination Folder";
    // The stored default of 10 lies past the list: the last item shows.
    QTest::newRow("max tasks") << "ComboBox3" << QStringList{"1", "2", "3", "4", "5"} << "5";
    QTest::newRow("interval") << "ComboBox5" << QStringList{"Every Day", "Every Week", "Every Month"}
                              << "Every Week";
}

void OptionsTest::listItems()
{
    QFETCH(QString, list);
    QFETCH(QStringList, items);
    QFETCH(QString, start);
    // Nothing was written to the file before this, so the dialog shows its built-in start values.
    const auto dialog = Make();
    const auto* combo = dialog->findChild<QComboBox*>(list);
    QVERIFY(combo != nullptr);
    QCOMPARE(Items(combo), items);
    QCOMPARE(combo->currentText(), start);
}

void OptionsTest::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::newRow("sound") << "Sound_check" << "Play sound when the converting process finished." << true;
    QTest::newRow("gpu") << "Gpu_check" << "Enable GPU Acceleration" << true;
    QTest::newRow("update") << "Update_check" << "Check for updates automatically:" << true;
    QTest::newRow("sd to hd") << "HD_check" << "Tick this option will allow you to convert SD video to HD video"
                              << true;
    QTest::newRow("enhancement") << "Enhance_check" << "Picture Enhancement" << true;
    QTest::newRow("normal mode") << "Normal_radio" << "Normal Mode" << true;
    QTest::newRow("force mode") << "Force_radio" << "Force Mode" << false;
    // The index is the priority value that gets stored, one less than the number in the button's
    // name: "Highest" is 5 and belongs to RadioButton6. Index 3, "Normal", is the one checked at
    // the start.
    const char* const priorities[] = {"Idle", "Lowest", "Lower", "Normal", "Higher", "Highest"};
    for (int tag = 0; tag < 6; ++tag)
        QTest::addRow("priority %d", tag) << QStringLiteral("RadioButton%1").arg(tag + 1) << priorities[tag]
                                          << (tag == 3);
}

void OptionsTest::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    const auto dialog = Make();
    // QAbstractButton is the common base of check boxes and radio buttons, so one lookup serves
    // both kinds of row.
    const auto* button = dialog->findChild<QAbstractButton*>(name);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->isChecked(), checked);
}

void OptionsTest::labels()
{
    const auto dialog = Make();
    QStringList shown;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        shown << label->text();
    // Each entry must be the whole text of one label, trailing space included; the longer note is
    // spread over four labels. Labels beyond these are allowed.
    const QStringList expected = {
        "The maximum number of batch conversion (1-10) :",
        "For most video files, it supports maximum 10 conversion tasks at one ",
        "time. But for codec h264 and AVC1 format files, the maximum number",
        "is limited to 2 items. Even if you set 10 tasks, it will only run 2 at one ",
        "time.",
        "Core Number:",
        "Max Tasks:",
    };
    for (const QString& text : expected)
        QVERIFY2(shown.contains(text), qPrintable(text));
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        label->ensurePolished();  // the style sheet sets the font
        // pixelSize() is -1 for a font sized in points, so this also requires that the size was
        // set in pixels.
        QVERIFY2(label->font().pixelSize() >= 11, qPrintable(label->text()));
    }
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Positions are relative to the parent widget: controls on a page count from that page's corner,
// the buttons of the window from the window's.
void OptionsTest::positions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("batch count list") << "ComboBox2" << QPoint(274, 36);
    QTest::newRow("sound file box") << "Sound_edit" << QPoint(27, 168);
    QTest::newRow("browse") << "Browse_button" << QPoint(326, 166);
    QTest::newRow("sound box") << "Sound_check" << QPoint(25, 194);
    QTest::newRow("completion list") << "ComboBox1" << QPoint(30, 265);
    QTest::newRow("core number list") << "ComboBox4" << QPoint(106, 37);
    QTest::newRow("gpu box") << "Gpu_check" << QPoint(33, 208);
    QTest::newRow("max tasks list") << "ComboBox3" << QPoint(95, 53);
    QTest::newRow("update box") << "Update_check" << QPoint(25, 56);
    QTest::newRow("interval list") << "ComboBox5" << QPoint(224, 57);
    QTest::newRow("sd to hd box") << "HD_check" << QPoint(28, 29);
    QTest::newRow("enhancement box") << "Enhance_check" << QPoint(29, 149);
    QTest::newRow("normal mode") << "Normal_radio" << QPoint(29, 181);
    QTest::newRow("force mode") << "Force_radio" << QPoint(29, 240);
    QTest::newRow("page area") << "PageControl1" << QPoint(115, 28);
    QTest::newRow("defaults") << "Defaults_button" << QPoint(19, 379);
    QTest::newRow("ok") << "OK_button" << QPoint(308, 379);
    QTest::newRow("cancel") << "Cancel_button" << QPoint(397, 379);
    QTest::newRow("close box") << "Close_box" << QPoint(470, 1);
}

void OptionsTest::positions()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    const auto dialog = Make();
    const auto* control = dialog->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), at);
    // Every control fits inside its page (a hidden page is not laid out
    // yet, so its size is taken from the page area) or the window.
    const QWidget* parent = control->parentWidget();
    // 384 x 339 is the size of a page. The browse button at x = 326, for example, may be at most
    // 58 pixels wide, as 326 + 58 = 384.
    const QRect room = parent == dialog.get() ? dialog->rect() : QRect(0, 0, 384, 339);
    QVERIFY(room.contains(control->geometry()));
}

// Page numbers do not follow the button order: the fourth button opens page 5 and the fifth page
// 4. The y values are 28 + 26 * button, so the buttons, 26 high, stand without gaps.
void OptionsTest::sideButtonsChoosePages_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("page");
    QTest::newRow("general") << 0 << 28 << 1;
    QTest::newRow("performance") << 1 << 54 << 2;
    QTest::newRow("downloads") << 2 << 80 << 3;
    QTest::newRow("picture") << 3 << 106 << 5;
    QTest::newRow("updates") << 4 << 132 << 4;
}

void OptionsTest::sideButtonsChoosePages()
{
    QFETCH(int, button);
    QFETCH(int, y);
    QFETCH(int, page);
    const auto dialog = Make();
    // Before any click, page 1 is open and its button is down.
    QCOMPARE(dialog->CurrentPage(), 1);
    QVERIFY(dialog->SideButtons[0]->Down());
    dialog->show();
    TGlintButton_trun& side = *dialog->SideButtons[static_cast<size_t>(button)];
    QCOMPARE(side.geometry(), QRect(1, y, 114, 26));
    test::Click(side);
    QCOMPARE(dialog->CurrentPage(), page);
    // CurrentPage() and the sheet's object name must agree, so both the number and the sheet on
    // view are checked.
    QCOMPARE(dialog->PageControl1->currentWidget()->objectName(), QStringLiteral("TabSheet%1").arg(page));
    // The buttons exclude each other: the pressed one is down and the rest are up, including the
    // one that was down at the start.
    for (size_t i = 0; i < dialog->SideButtons.size(); ++i)
        QCOMPARE(dialog->SideButtons[i]->Down(), int(i) == button);
    // Pressing the button that is down keeps its page shown.
    test::Click(side);
    QCOMPARE(dialog->CurrentPage(), page);
    QVERIFY(side.Down());
}

// Lists store the item index, not the text on view: item 1 of the max tasks list reads "2" but is
// stored as "1". The boxes start checked, so one click stores "0". Each list row picks an item
// other than the start item, since choosing the current one changes nothing.
void OptionsTest::changesAreStoredAtOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("change");  // a list item, a text, or "click"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("batch count") << "ComboBox2" << "3" << "BatchCount" << "3";
    QTest::newRow("core number") << "ComboBox4" << "0" << "CpuCore" << "0";
    QTest::newRow("max tasks") << "ComboBox3" << "1" << "Download_Thread" << "1";
    QTest::newRow("interval") << "ComboBox5" << "2" << "Autoupdata" << "2";
    QTest::newRow("sound box") << "Sound_check" << "click" << "Sound" << "0";
    QTest::newRow("update box") << "Update_check" << "click" << "Updata" << "0";
    QTest::newRow("sd to hd box") << "HD_check" << "click" << "LoadDVDTip" << "0";
    QTest::newRow("priority lowest") << "RadioButton2" << "click" << "ThreadMode" << "1";
    QTest::newRow("priority highest") << "RadioButton6" << "click" << "ThreadMode" << "5";
    QTest::newRow("sound file") << "Sound_edit" << "/music/ding.wav" << "SoundFile" << "/music/ding.wav";
}

void OptionsTest::changesAreStoredAtOnce()
{
    QFETCH(QString, control);
    QFETCH(QString, change);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    const auto dialog = Make();
    // Attached after creation, so signals from loading the settings are not counted.
    QSignalSpy changed(dialog.get(), &TForm_option::valuesChanged);
    // Shows that creating the dialog does not write the key, so the value found later comes from
    // the change.
    QCOMPARE(Key(qPrintable(key)), std::string("<none>"));
    QWidget* widget = dialog->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // The type of the control decides how the change text is read: an item index for a list, the
    // new text for an edit box, and a plain click for the rest.
    if (auto* list = qobject_cast<QComboBox*>(widget))
        list->setCurrentIndex(change.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(change);
    else
        qobject_cast<QAbstractButton*>(widget)->click();
    QCOMPARE(QString::fromStdString(Key(qPrintable(key))), stored);
    // A single change may send the signal more than once, so the count has just a lower bound.
    QVERIFY(changed.count() >= 1);
}

void OptionsTest::completionIsNotStored()
{
    const auto dialog = Make();
    QSignalSpy completion(dialog.get(), &TForm_option::completionChanged);
    dialog->ComboBox1->setCurrentIndex(5);
    QCOMPARE(completion.count(), 1);
    QCOMPARE(completion.front().front().toInt(), 5);
    // Stronger than a missing key: with no section at all, neither creating the dialog nor the
    // choice has stored anything under "Setup".
    QVERIFY(!ini().SectionExists("Setup"));
    // The main window's completion menu chooses the other way round.
    dialog->SetCompletionItem(1);
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("Exit"));
    // The item set from outside also has to arrive in the values, not just in the list on view.
    QCOMPARE(dialog->Values().completionItem, 1);
}

void OptionsTest::coreNumberListFollowsTheProcessors_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<QString>("stored");  // CpuCore in the file, empty for none
    QTest::addColumn<QString>("shown");
    // The real number of processors, so that the first row holds on any machine.
    const int machine = ProcessorCount();
    QTest::newRow("this machine, no file") << 0 << "" << QString::number(machine);
    // The stored value is an index from 0, the text counts from 1: a stored 0 shows "1".
    QTest::newRow("stored item") << machine << "0" << "1";
    // Index 7 does not exist in a list of two, so the last item, "2", is shown.
    QTest::newRow("stored item past the list") << 2 << "7" << "2";
}

void OptionsTest::coreNumberListFollowsTheProcessors()
{
    QFETCH(int, processors);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Has to come before Make(), as the dialog reads the file when it is created.
    if (!stored.isEmpty())
        QVERIFY(ini().WriteString("Setup", "CpuCore", stored.toStdString()));
    const auto dialog = Make(processors);
    // Mirrors the rule for 0, which stands for the machine's own count.
    const int count = processors > 0 ? processors : ProcessorCount();
    QStringList expected;
    for (int n = 1; n <= count; ++n)
        expected << QString::number(n);
    QCOMPARE(Items(dialog->ComboBox4), expected);
    QCOMPARE(dialog->ComboBox4->currentText(), shown);
}

// The values written differ from the ones the dialog starts with when there is no file, so a
// setting that was not read would show up.
void OptionsTest::creationReadsTheSettings()
{
    IniFile file = ini();
    file.WriteString("Setup", "SoundFile", "/sounds/bell.wav");
    file.WriteInteger("Setup", "BatchCount", 4);
    file.WriteInteger("Setup", "ThreadMode", 5);
    file.WriteBool("Setup", "Sound", false);
    file.WriteBool("Setup", "Updata", false);
    file.WriteInteger("Setup", "Autoupdata", 0);
    file.WriteBool("Setup", "LoadDVDTip", false);
    file.WriteInteger("Setup", "CpuCore", 2);
    file.WriteInteger("Setup", "Download_Thread", 1);
    const auto dialog = Make(4);
    QCOMPARE(dialog->Sound_edit->text(), QStringLiteral("/sounds/bell.wav"));
    QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("4"));
    // Radios are indexed from 0 like the stored value, so 5 is the last of the six.
    QVERIFY(dialog->Priority_radios[5]->isChecked());
    QVERIFY(!dialog->Sound_check->isChecked());
    QVERIFY(!dialog->Update_check->isChecked());
    QCOMPARE(dialog->ComboBox5->currentText(), QStringLiteral("Every Day"));
    QVERIFY(!dialog->HD_check->isChecked());
    // Stored index 2 is the third item, "3"; in the same way Download_Thread 1 shows "2" below.
    QCOMPARE(dialog->ComboBox4->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog->ComboBox3->currentText(), QStringLiteral("2"));
    // The getter returns the number on view, index + 1, and not the stored index.
    QCOMPARE(dialog->MaxDownloads(), 2);
    QVERIFY(!dialog->AutoUpdate());
    // Item 0, "Every Day", is turned into one day.
    QCOMPARE(dialog->UpdateIntervalDays(), 1);
    // Without a file the sound is the program's own chime.
    QFile::remove(QString::fromStdString(ini().Path()));
    const auto fresh = Make(4);
    QCOMPARE(fresh->Sound_edit->text().toStdString(), ProgramFolder() + "Complete.wav");
}

void OptionsTest::boxesEnableTheirControls_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("sound box") << "Sound_check" << QStringList{"Sound_edit", "Browse_button"};
    QTest::newRow("update box") << "Update_check" << QStringList{"ComboBox5"};
    QTest::newRow("enhancement box") << "Enhance_check" << QStringList{"Normal_radio", "Force_radio"};
}

void OptionsTest::boxesEnableTheirControls()
{
    QFETCH(QString, box);
    QFETCH(QStringList, controls);
    const auto dialog = Make();
    auto* check = dialog->findChild<QCheckBox*>(box);
    // True when each listed control is in the given state, so one control that does not follow the
    // box is enough to fail. The dialog need not be shown, as being enabled does not depend on
    // being visible.
    const auto all = [&](bool enabled) {
        for (const QString& name : controls)
            if (dialog->findChild<QWidget*>(name)->isEnabled() != enabled)
                return false;
        return true;
    };
    QVERIFY(check->isChecked());
    QVERIFY(all(true));
    check->click();
    QVERIFY(all(false));
    // Checking the box again must enable the controls again, not just leave them as they were.
    check->click();
    QVERIFY(all(true));
}

// Each way of leaving the dialog without OK must have the same effect.
void OptionsTest::cancelRestoresTheSnapshot_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "Cancel_button";
    QTest::newRow("close box") << "Close_box";
    QTest::newRow("escape") << "escape";
}

void OptionsTest::cancelRestoresTheSnapshot()
{
    QFETCH(QString, how);
    const auto dialog = Make(4);
    dialog->ComboBox5->setCurrentIndex(2);  // before the showing: part of the snapshot
    dialog->show();
    const OptionsValues before = dialog->Values();
    // The snapshot is taken when the dialog is shown, so it already holds the interval chosen
    // above.
    QCOMPARE(dialog->Model().Snapshot(), before);

    // From here on the controls are moved away from the snapshot, so a value left out of the
    // restoring would differ at the end.
    dialog->ComboBox1->setCurrentIndex(5);
    dialog->Priority_radios[0]->click();
    dialog->Sound_edit->setText(QStringLiteral("/other.wav"));
    dialog->Sound_check->click();
    dialog->Update_check->click();
    dialog->ComboBox5->setCurrentIndex(0);
    dialog->ComboBox4->setCurrentIndex(0);
    dialog->ComboBox3->setCurrentIndex(0);
    dialog->HD_check->click();
    dialog->ComboBox2->setCurrentIndex(7);  // not part of the snapshot
    // Proves that the change had reached the file, so the "2" found after the cancel was written
    // by the restoring.
    QCOMPARE(Key("Autoupdata"), std::string("0"));

    // Created after the choice of item 5, so it counts just the signal that the restoring sends.
    QSignalSpy completion(dialog.get(), &TForm_option::completionChanged);
    if (how == QLatin1String("escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        test::Click(*dialog->findChild<QWidget*>(how));
    QVERIFY(!dialog->isVisible());

    // The batch count is the one value that keeps its change; the rest must equal the values at
    // showing.
    OptionsValues expected = before;
    expected.batchCountItem = 7;
    QCOMPARE(dialog->Values(), expected);
    QCOMPARE(dialog->ComboBox5->currentText(), QStringLiteral("Every Month"));
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("Open Destination Folder"));
    QVERIFY(dialog->Priority_radios[3]->isChecked());
    QVERIFY(dialog->Sound_check->isChecked() && dialog->Sound_edit->isEnabled());
    QVERIFY(dialog->Update_check->isChecked() && dialog->ComboBox5->isEnabled());
    QVERIFY(dialog->HD_check->isChecked());
    QCOMPARE(dialog->ComboBox4->currentText(), QStringLiteral("4"));
    QCOMPARE(dialog->ComboBox3->currentText(), QStringLiteral("5"));
    QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("7"));
    // Listeners were told of item 5 earlier, so the return to item 2 has to be announced too, and
    // once.
    QCOMPARE(completion.count(), 1);
    QCOMPARE(completion.front().front().toInt(), 2);

    // The restored values are stored again.
    QCOMPARE(Key("Autoupdata"), std::string("2"));
    QCOMPARE(Key("ThreadMode"), std::string("3"));
    QCOMPARE(Key("SoundFile"), before.soundFile);
    QCOMPARE(Key("Sound"), std::string("1"));
    QCOMPARE(Key("Updata"), std::string("1"));
    // Stored as indexes: 3 is the text "4" of the core list, and the 4 of the next check is the
    // text "5" of the max tasks list.
    QCOMPARE(Key("CpuCore"), std::string("3"));
    QCOMPARE(Key("Download_Thread"), std::string("4"));
    QCOMPARE(Key("LoadDVDTip"), std::string("1"));
    QCOMPARE(Key("BatchCount"), std::string("7"));
}

// An empty name sends the key to the dialog itself.
void OptionsTest::enterAcceptsFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the window") << "";
    QTest::newRow("the sound file box") << "Sound_edit";
    QTest::newRow("a list") << "ComboBox2";
}

// Enter is OK, with the change kept; the focus may be on a box or a list.
void OptionsTest::enterAcceptsFromAnyControl()
{
    QFETCH(QString, focus);
    const auto dialog = Make(4);
    dialog->show();
    // A change to look for afterwards: the box starts checked, so this stores "0".
    dialog->Update_check->click();
    QWidget* target = focus.isEmpty() ? static_cast<QWidget*>(dialog.get()) : dialog->findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    // Sent straight to the control, since an edit box or a list sees Enter before the dialog does
    // and could keep it.
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    // A hidden dialog alone could also mean a cancel; the result tells the two apart.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Key("Updata"), std::string("0"));
}

void OptionsTest::defaultsKeepCoresAndMaxTasks()
{
    const auto dialog = Make(4);
    dialog->show();
    // Moves the controls off their default values first, so that each reset below is a visible
    // change.
    dialog->ComboBox1->setCurrentIndex(4);
    dialog->Sound_edit->setText(QStringLiteral("/other.wav"));
    dialog->ComboBox2->setCurrentIndex(9);
    dialog->Priority_radios[5]->click();
    dialog->Sound_check->click();
    dialog->Update_check->click();
    dialog->ComboBox5->setCurrentIndex(2);
    dialog->HD_check->click();
    dialog->ComboBox4->setCurrentIndex(1);
    dialog->ComboBox3->setCurrentIndex(2);

    test::Click(*dialog->Defaults_button);
    // Defaults changes the values but leaves the dialog open.
    QVERIFY(dialog->isVisible());
    // Not the start value: a new dialog shows "Open Destination Folder", while Defaults picks item
    // 0.
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("No Action"));
    QCOMPARE(dialog->Sound_edit->text().toStdString(), ProgramFolder() + "Complete.wav");
    QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("Auto"));
    QVERIFY(dialog->Priority_radios[3]->isChecked());
    QVERIFY(dialog->Sound_check->isChecked());
    QVERIFY(dialog->Update_check->isChecked());
    QCOMPARE(dialog->ComboBox5->currentText(), QStringLiteral("Every Week"));
    QVERIFY(dialog->HD_check->isChecked());
    // Item 1, chosen above, is still there. The max tasks list keeps its item 2, "3", as well.
    QCOMPARE(dialog->ComboBox4->currentText(), QStringLiteral("2"));
    QCOMPARE(dialog->ComboBox3->currentText(), QStringLiteral("3"));
    // The reset values are written right away, without waiting for OK.
    QCOMPARE(Key("BatchCount"), std::string("0"));
    QCOMPARE(Key("ThreadMode"), std::string("3"));
    QCOMPARE(Key("Autoupdata"), std::string("1"));
    QCOMPARE(Key("CpuCore"), std::string("1"));
    QCOMPARE(Key("Download_Thread"), std::string("2"));
    QCOMPARE(Key("SoundFile"), ProgramFolder() + "Complete.wav");
}

void OptionsTest::browseFillsTheSoundFile()
{
    const auto dialog = Make();
    dialog->show();
    const QString start = dialog->Sound_edit->text();
    // The script still has its empty answer, so this first round is a cancelled choice and the
    // text must stay.
    test::Click(*dialog->Browse_button);
    QCOMPARE(dialogs_.asked, 1);
    QCOMPARE(dialogs_.askedFilters.size(), size_t{1});
    QCOMPARE(dialogs_.askedFilters[0].name, std::string("Wave File"));
    QCOMPARE(dialogs_.askedFilters[0].patterns, std::string("*.wav"));
    // The index of the one filter, so the wave filter is active when the file dialog opens.
    QCOMPARE(dialogs_.askedPreselected, 0);
    QVERIFY(!dialogs_.askedMultiple);
    QCOMPARE(dialog->Sound_edit->text(), start);  // cancelled
    dialogs_.answer = {"/music/finished.wav"};
    test::Click(*dialog->Browse_button);
    QCOMPARE(dialog->Sound_edit->text(), QStringLiteral("/music/finished.wav"));
    // A path filled in by the button is stored at once, just like a typed one.
    QCOMPARE(Key("SoundFile"), std::string("/music/finished.wav"));
    QCOMPARE(dialog->Sound_edit->cursor().shape(), Qt::PointingHandCursor);
}

void OptionsTest::accelerationBoxStoresTheUpdateBoxAgain()
{
    const auto dialog = Make();
    dialog->Update_check->click();
    QCOMPARE(Key("Updata"), std::string("0"));
    // Changes the file behind the dialog's back, so that file and box disagree until the next
    // click.
    ini().WriteBool("Setup", "Updata", true);
    dialog->Gpu_check->click();
    // The click wrote the state of the update box, which is still off, over the value set in the
    // file.
    QCOMPARE(Key("Updata"), std::string("0"));
    QVERIFY(!dialog->ComboBox5->isEnabled());
}

void OptionsTest::checkNowAsksForTheUpdateCheck()
{
    const auto dialog = Make();
    QSignalSpy asked(dialog.get(), &TForm_option::checkNowRequested);
    // isHidden() is true for a button hidden on its own account. isVisible() would prove nothing
    // here, because the dialog is not shown and its children are invisible anyway.
    QVERIFY(dialog->CheckNow_button->isHidden());
    QCOMPARE(dialog->CheckNow_button->text(), QStringLiteral("Check Now"));
    // Called directly, as the hidden button offers no click. The dialog just sends the request; a
    // listener has to run the check.
    dialog->CheckNow();
    QCOMPARE(asked.count(), 1);
}

// The first and last rows take both ends of the batch, priority, completion and core lists; the
// middle row lies between them.
void OptionsTest::valuesHandedToTheRun_data()
{
    QTest::addColumn<int>("batchItem");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("completion");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("coreItem");
    QTest::newRow("auto, idle, no action, silent") << 0 << 0 << 0 << false << 0;
    QTest::newRow("two, normal, open folder") << 2 << 3 << 2 << true << 1;
    QTest::newRow("ten, highest, shut down") << 10 << 5 << 5 << true << 3;
}

void OptionsTest::valuesHandedToTheRun()
{
    QFETCH(int, batchItem);
    QFETCH(int, priority);
    QFETCH(int, completion);
    QFETCH(bool, sound);
    QFETCH(int, coreItem);
    const auto dialog = Make(4);
    dialog->ComboBox2->setCurrentIndex(batchItem);
    dialog->Priority_radios[static_cast<size_t>(priority)]->click();
    dialog->ComboBox1->setCurrentIndex(completion);
    // The box starts checked, so it is clicked just for the silent row.
    if (!sound)
        dialog->Sound_check->click();
    dialog->ComboBox4->setCurrentIndex(coreItem);
    dialog->Sound_edit->setText(QStringLiteral("/chime.wav"));

    RunSettings run;
    // Set beforehand to show that filling the settings leaves this field alone.
    run.build.outputFolder = "/out/";
    dialog->FillRunSettings(run);
    QCOMPARE(run.batchCountItem, batchItem);
    QCOMPARE(run.threadPriority, priority);
    // The list order and the numbering of the completion values have to agree, because the item
    // index is compared with the value directly.
    QCOMPARE(static_cast<int>(run.completion), completion);
    QCOMPARE(run.playSound, sound);
    QCOMPARE(run.soundFile, std::string("/chime.wav"));
    // The run gets a count and not an index: item 3 becomes 4 cores.
    QCOMPARE(run.build.coreNumber, coreItem + 1);
    // Taken from the setup given to Make(), not from the core list, so it is 4 in each row.
    QCOMPARE(run.processorCount, 4);
    QCOMPARE(run.build.outputFolder, std::string("/out/"));  // not the dialog's
}

QTEST_MAIN(OptionsTest)
#include "test_options.moc"
