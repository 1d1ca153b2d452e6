// The main window's frame: its size, outline and controls, the output
// folder box with its browse and open buttons, the information menu's
// addresses, closing during a conversion, and the hidden focus box.

#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>

#include "core/link_settings.h"
#include "mainwindow/information_menu.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"

using namespace orvanta;

// Checks the main window by calling its click handlers or sending it mouse events, then looking at
// its controls, the settings file and what the fakes recorded. Qt Test runs init and cleanup
// around each test function and each data row, so every run has a fresh program folder, fresh
// fakes and a new window. The fixture supplies the message box, shell and folder dialog, whose
// answers are set before a click and whose records are read after it. Slots ending in _data fill
// the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frame();
    void controlsInTheirPlaces_data();
    void controlsInTheirPlaces();
    void outputFolderDefault_data();
    void outputFolderDefault();
    void browseWritesTheOutputFolder();
    void cancelledBrowseChangesNothing();
    void openOutputFolder_data();
    void openOutputFolder();
    void informationMenu();
    void linksOpenThroughTheShell_data();
    void linksOpenThroughTheShell();
    void linksAreSettings();
    void closing_data();
    void closing();
    void draggingTheBackgroundMovesTheWindow_data();
    void draggingTheBackgroundMovesTheWindow();
    void activationFocusesTheHiddenBox();
    void updateButtonAsksForTheCheck();

private:
    // Looks the window up at each call, because outputFolderDefault replaces it in the middle of a
    // test; a reference kept across that would dangle.
    TKelvary& Window() { return *window_; }

    // The members are declared in the order they depend on each other, so even without cleanup the
    // window would go first and the folder last.
    std::unique_ptr<test::ProgramFolderFixture> home_;
    std::unique_ptr<test::MainWindowFixture> fixture_;
    std::unique_ptr<TKelvary> window_;
};

void MainWindowTest::init()
{
    // The program folder has to exist before the window is made, as the window takes its settings
    // and default output folder from there.
    home_ = std::make_unique<test::ProgramFolderFixture>();
    fixture_ = std::make_unique<test::MainWindowFixture>();
    window_ = fixture_->Make();
    // Making the window does not finish it: FormCreate must succeed before a test uses the
    // controls.
    QVERIFY(window_->FormCreate());
}

void MainWindowTest::cleanup()
{
    // The reverse of init: the window holds plain pointers to the fixture's fakes and works in the
    // program folder, so both must outlive it.
    window_.reset();
    fixture_.reset();
    home_.reset();
}

void MainWindowTest::frame()
{
    QCOMPARE(Window().windowTitle(), QStringLiteral("Orvanta"));
    QCOMPARE(Window().objectName(), QStringLiteral("Kelvary"));
    QCOMPARE(Window().size(), QSize(1000, 650));
    QVERIFY(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
    // The mask cuts the corners: the outermost pixels (0, 0) and (999, 649) of the 1000 by 650
    // window are outside, while (5, 5) is already inside. The middles of the top and right edges
    // belong to the window right up to the last pixel.
    const QRegion outline = Window().mask();
    QVERIFY(!outline.contains(QPoint(0, 0)));
    QVERIFY(!outline.contains(QPoint(999, 649)));
    QVERIFY(outline.contains(QPoint(5, 5)));
    QVERIFY(outline.contains(QPoint(500, 0)));
    QVERIFY(outline.contains(QPoint(999, 325)));
}

void MainWindowTest::controlsInTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    // Names are the object names that findChild looks up, and places are top left corners relative
    // to the control's parent.
    QTest::newRow("Facebook") << "Facebook_button" << QPoint(703, 1);
    QTest::newRow("Check update") << "Update_button" << QPoint(748, 1);
    QTest::newRow("Option") << "Option_button" << QPoint(793, 1);
    QTest::newRow("Help center") << "Help_button" << QPoint(843, 1);
    QTest::newRow("Menu") << "Menu_button" << QPoint(880, 1);
    QTest::newRow("minimise") << "Min_button" << QPoint(923, 1);
    QTest::newRow("close") << "Close_button" << QPoint(963, 1);
    QTest::newRow("browse") << "Browse_button" << QPoint(480, 609);
    QTest::newRow("open folder") << "OpenFolder_button" << QPoint(521, 609);
    QTest::newRow("Edit1") << "Edit1" << QPoint(106, 613);
}

void MainWindowTest::controlsInTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QWidget* control = Window().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), place);
    // A matching corner is not enough: a control that is too wide or too high would still reach
    // over the window's edge.
    QVERIFY(Window().rect().contains(control->geometry()));
}

void MainWindowTest::outputFolderDefault_data()
{
    QTest::addColumn<bool>("outputVideoExists");
    QTest::newRow("OutputVideo/ exists") << true;
    QTest::newRow("no OutputVideo/") << false;
}

void MainWindowTest::outputFolderDefault()
{
    QFETCH(bool, outputVideoExists);
    // The window from init has already chosen its default, so it is dropped, the folder is made,
    // and a second window has to choose again.
    window_.reset();
    if (outputVideoExists)
        QVERIFY(QDir().mkpath(home_->Path(QStringLiteral("OutputVideo"))));
    window_ = fixture_->Make();
    QVERIFY(window_->FormCreate());
    // The program folder ends in a slash, so the box shows either that folder plus "OutputVideo/"
    // or the program folder itself.
    const std::string expected = home_->Folder() + (outputVideoExists ? "OutputVideo/" : "");
    QCOMPARE(Window().Edit1->text().toStdString(), expected);
    QVERIFY(!QFile::exists(home_->Path(QStringLiteral("Se001.ini"))));  // reading writes nothing
}

void MainWindowTest::browseWritesTheOutputFolder()
{
    const QString chosen = home_->Path(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));
    // The dialog's answer has no slash at its end; the window has to add it for both the box and
    // the setting.
    fixture_->dialogs.folderAnswer = chosen.toStdString();
    Window().Browse_buttonClick();
    // No OutputVideo folder was made, so the first browse starts in the program folder.
    QCOMPARE(fixture_->dialogs.folderStarts, std::vector<std::string>{home_->Folder()});
    QCOMPARE(Window().Edit1->text(), chosen + QLatin1Char('/'));
    // A separate store reads the value back, so it must have been saved and not just shown in the
    // box.
    QCOMPARE(SettingsStore(home_->Folder()).OutputDIR(), chosen.toStdString() + "/");
    // The next browse starts there.
    Window().Browse_buttonClick();
    QCOMPARE(fixture_->dialogs.folderStarts.back(), chosen.toStdString() + "/");
}

void MainWindowTest::cancelledBrowseChangesNothing()
{
    const QString before = Window().Edit1->text();
    // No folder answer was scripted, which the fake dialog treats as a cancel.
    Window().Browse_buttonClick();
    // The dialog did open once, so the unchanged box comes from the cancel and not from a click
    // that did nothing.
    QCOMPARE(fixture_->dialogs.folderStarts.size(), size_t(1));
    QCOMPARE(Window().Edit1->text(), before);
    QVERIFY(!QFile::exists(home_->Path(QStringLiteral("Se001.ini"))));
}

void MainWindowTest::openOutputFolder_data()
{
    QTest::addColumn<QString>("lastFile");  // "" none; "kept" exists; "deleted"
    QTest::newRow("nothing converted yet") << "";
    QTest::newRow("last file exists") << "kept";
    QTest::newRow("last file deleted") << "deleted";
}

void MainWindowTest::openOutputFolder()
{
    QFETCH(QString, lastFile);
    const std::string output = home_->Folder() + "out/";
    // Set after the window was created and behind its back: the button has to read the setting at
    // the click, as the default chosen by FormCreate would be another folder.
    SettingsStore(home_->Folder()).SetOutputDIR(output);
    const std::string file = home_->Folder() + "out/clip.mp4";
    if (!lastFile.isEmpty()) {
        home_->Write(QStringLiteral("out/clip.mp4"), "converted");
        Window().SetLastConvertedFile(file);
        // The file is removed only after the window has been told of it, so the window remembers a
        // path that no longer exists and has to notice that when clicked.
        if (lastFile == QLatin1String("deleted"))
            QVERIFY(QFile::remove(QString::fromStdString(file)));
    }
    Window().OpenFolder_buttonClick();
    // One call in total: the button either reveals the file or opens the folder, not both.
    QCOMPARE(fixture_->shell.Calls(), size_t(1));
    // Only a last file that still exists is revealed; with none, or with a deleted one, the output
    // folder is opened.
    if (lastFile == QLatin1String("kept"))
        QCOMPARE(fixture_->shell.revealed, std::vector<std::string>{file});
    else
        QCOMPARE(fixture_->shell.folders, std::vector<std::string>{output});
}

void MainWindowTest::informationMenu()
{
    QStringList items;
    for (const QAction* action : Window().Info_menu->actions())
        if (!action->isSeparator())
            items << action->text();
    // Compares texts and order together, so a moved entry fails as well as a renamed one;
    // separators were left out above.
    QCOMPARE(items, (QStringList{"Product Overview", "Support via Email", "Support via Twitter",
                                 "Check Update Log", "About"}));
    // The menu's place is worked out from the button's position on the screen, so the window is
    // shown first.
    Window().show();
    Window().Menu_buttonClick();
    QTRY_VERIFY(Window().Info_menu->isVisible());
    // The screen may push it sideways (the offscreen screen is narrow), but
    // it hangs 20 pixels below the button's top.
    QCOMPARE(Window().Info_menu->y(), Window().Menu_button->mapToGlobal(QPoint(0, 20)).y());
    QVERIFY(Window().Info_menu->x() <= Window().Menu_button->mapToGlobal(QPoint(0, 0)).x());
    // An open popup would hold on to mouse and keyboard input, so it is closed before the test
    // ends.
    Window().Info_menu->close();
}

void MainWindowTest::linksOpenThroughTheShell_data()
{
    // The columns hold a name and an int, types that Qt Test can store without registration; the
    // test turns them back into a member function and a Link.
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("link");
    QTest::newRow("Product Overview") << "ProductOverviewClick" << int(Link::ProductPage);
    QTest::newRow("Support via Twitter") << "SupportTwitterClick" << int(Link::Twitter);
    QTest::newRow("Facebook button") << "Facebook_buttonClick" << int(Link::Facebook);
    QTest::newRow("Check Update Log") << "CheckUpdateLogClick" << int(Link::ChangeLog);
}

void MainWindowTest::linksOpenThroughTheShell()
{
    QFETCH(QString, handler);
    QFETCH(int, link);
    // Maps the row's text to the handler to call. A name missing here makes at() throw, so a new
    // row needs an entry in this map too.
    const std::map<QString, void (TKelvary::*)()> handlers = {
        {QStringLiteral("ProductOverviewClick"), &TKelvary::ProductOverviewClick},
        {QStringLiteral("SupportTwitterClick"), &TKelvary::SupportTwitterClick},
        {QStringLiteral("Facebook_buttonClick"), &TKelvary::Facebook_buttonClick},
        {QStringLiteral("CheckUpdateLogClick"), &TKelvary::CheckUpdateLogClick},
    };
    (Window().*handlers.at(handler))();
    // The new program folder has no Se001.ini, so the built-in address must be the one opened.
    QCOMPARE(fixture_->shell.urls, std::vector<std::string>{DefaultLink(static_cast<Link>(link))});
    QCOMPARE(fixture_->shell.Calls(), size_t(1));
}

void MainWindowTest::linksAreSettings()
{
    // Written after the window was created, so the links must be read from the file when clicked
    // and not remembered from the start.
    home_->Write(QStringLiteral("Se001.ini"), "[Links]\nTwitter=https://example.org/t\nSupportMail=help@example.org\n");
    Window().SupportTwitterClick();
    Window().SupportEmailClick();
    QCOMPARE(fixture_->shell.urls, std::vector<std::string>{"https://example.org/t"});
    // The mail address goes to the shell's separate mail call and does not show up among the web
    // addresses.
    QCOMPARE(fixture_->shell.mails, std::vector<std::string>{"help@example.org"});
}

void MainWindowTest::closing_data()
{
    QTest::addColumn<bool>("converting");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    // Nothing is asked in this row, so its answer of 0 is never used.
    QTest::newRow("idle closes without asking") << false << 0 << false << true;
    QTest::newRow("converting, declined") << true << kTipsDeclined << true << false;
    QTest::newRow("converting, confirmed") << true << kTipsConfirmed << true << true;
}

void MainWindowTest::closing()
{
    QFETCH(bool, converting);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    // Has to be listening before the click, as the signal is counted from here on.
    QSignalSpy abandoned(&Window(), &TKelvary::conversionAbandoned);
    Window().show();
    Window().SetConverting(converting);
    // The answer is scripted before the click, because the question is put and answered inside the
    // click handler.
    fixture_->tips.answers = {answer};
    Window().Close_buttonClick();
    // Whether a question came up is checked in each row, its text and mode only where one was
    // expected; shown[0] would not exist in the idle row.
    QCOMPARE(!fixture_->tips.shown.empty(), asked);
    if (asked) {
        QCOMPARE(fixture_->tips.shown[0].text, std::string("Conversion in progress, are you sure exit?"));
        QCOMPARE(fixture_->tips.shown[0].mode, kTipsQuestion);
    }
    QCOMPARE(Window().isVisible(), !closed);
    // The && binds before the ?:, so one signal is expected only for a conversion that the user
    // agreed to leave. Declining gives none, and neither does closing while idle.
    QCOMPARE(abandoned.count(), converting && closed ? 1 : 0);
}

void MainWindowTest::draggingTheBackgroundMovesTheWindow_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    // The left and middle buttons drag the window; the right one must leave it where it is.
    QTest::newRow("left button") << int(Qt::LeftButton) << true;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << true;
    QTest::newRow("right button") << int(Qt::RightButton) << false;
}

// Where the window manager cannot move the window (offscreen, a bare X
// server), the window follows the mouse itself.
void MainWindowTest::draggingTheBackgroundMovesTheWindow()
{
    QFETCH(int, button);
    QFETCH(bool, moves);
    const auto pressed = static_cast<Qt::MouseButton>(button);
    Window().show();
    const QPoint before = Window().pos();
    const QPoint at(400, 30);  // the header band, no control there
    // Taken before the press. The later events add the shift to this fixed point, just as a real
    // pointer would move on the screen while the window follows it.
    const QPoint global = Window().mapToGlobal(at);
    const QPoint shift(40, 25);
    // The event names the button that changed and then the buttons held, here the same one.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, pressed, pressed, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &press);
    // A move is caused by no button, so the first is NoButton and the dragging button appears only
    // among those held. On the release below it is the other way round.
    QMouseEvent move(QEvent::MouseMove, at + shift, at + shift, global + shift, Qt::NoButton, pressed,
                     Qt::NoModifier);
    QApplication::sendEvent(&Window(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at + shift, at + shift, global + shift, pressed, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&Window(), &release);
    // The window must move by exactly the pointer's 40 and 25 pixels, with no jump at the press.
    QCOMPARE(Window().pos(), moves ? before + shift : before);
}

void MainWindowTest::activationFocusesTheHiddenBox()
{
    Window().show();
    Window().activateWindow();
    // Activation is asynchronous, and the focus moves only after it, so both this line and the
    // next have to wait.
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Window().Focus_edit));
    // The box is hidden by lying outside the window's rectangle; a widget made invisible could not
    // take the focus.
    QVERIFY(!Window().rect().intersects(Window().Focus_edit->geometry()));
}

void MainWindowTest::updateButtonAsksForTheCheck()
{
    // The window only emits a request, so counting the signal is enough and no fetch takes place.
    QSignalSpy checks(&Window(), &TKelvary::updateCheckRequested);
    Window().Update_buttonClick();
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0).at(0).toBool(), false);  // asked by the user
}

// Supplies main with a QApplication, which the window needs, and runs the private slots in the
// order of their declaration.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
