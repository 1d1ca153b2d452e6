// The about and help windows and the borderless frame they share: sizes,
// captions, the version label, the guide button, the close box, the rounded
// outline and moving by the background.

#include <QtTest>

#include <memory>

#include "mainwindow/options_dialog.h"
#include "info/about_window.h"
#include "info/help_window.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

using namespace orvanta;

namespace {

// Checks what the small borderless windows have in common by running the same cases over each of
// them. The data tables name a window as text, MakeWindow turns the name into a dialog, and the
// case handles it through the shared base class. Clicks and drags are sent as mouse events
// straight to the widgets, and the outcome is read from position, visibility and dialog result.
// The remaining cases build the about or help window directly, since they need members the base
// class does not have.
std::unique_ptr<PictureDialog> MakeWindow(const QString& name)
{
    if (name == QLatin1String("about"))
        return std::make_unique<TForm_about>();
    // The callback that would open the guide does nothing here, so no case using this window can
    // start a browser.
    if (name == QLatin1String("help"))
        return std::make_unique<TForm_help>([](const QString&) {}, nullptr);
    // Any other name ends up here, so a misspelt one in a data table yields the option window.
    return std::make_unique<TForm_option>();
}


}  // namespace

class SmallWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void closeBoxCloses_data();
    void closeBoxCloses();
    void movedByTheBackground_data();
    void movedByTheBackground();
    void aboutShowsTheVersion();
    void guideButtonOpensTheGuide();
    void centredOnTheOwner();

private:
    // Created with the test object, so the program folder is in place before the first window is
    // built and outlives them all.
    test::ProgramFolderFixture home_;
};

void SmallWindowsTest::frame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("about") << "about" << "About" << QSize(500, 330);
    QTest::newRow("help") << "help" << "Help Center" << QSize(500, 330);
    QTest::newRow("options") << "options" << "Option" << QSize(500, 411);
}

void SmallWindowsTest::frame()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    const auto dialog = MakeWindow(window);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->size(), size);
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The mask is the rounded outline: the corner pixel (0, 0) is cut away, while five pixels
    // along the top edge the window has already begun.
    const QRegion outline = dialog->mask();
    QVERIFY(outline.contains(QPoint(size.width() / 2, size.height() / 2)));
    QVERIFY(outline.contains(QPoint(5, 0)));
    QVERIFY(!outline.contains(QPoint(0, 0)));
    QVERIFY(!outline.contains(QPoint(size.width() - 1, size.height() - 1)));
    // For a width of 500 the box starts at x 470 and ends at 493, leaving six pixels to the right
    // edge.
    QCOMPARE(dialog->CloseBox()->geometry(), QRect(size.width() - 30, 1, 24, 24));
}

void SmallWindowsTest::closeBoxCloses_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "about";
    QTest::newRow("help") << "help";
    QTest::newRow("options") << "options";
}

void SmallWindowsTest::closeBoxCloses()
{
    QFETCH(QString, window);
    const auto dialog = MakeWindow(window);
    // Has to be shown first: a dialog that was never shown is invisible anyway, and the check
    // below would pass without the click.
    dialog->show();
    test::Click(*dialog->CloseBox());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void SmallWindowsTest::movedByTheBackground_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("about body") << "about" << QPoint(100, 250) << int(Qt::LeftButton) << true;
    QTest::newRow("about middle button") << "about" << QPoint(100, 250) << int(Qt::MiddleButton) << true;
    QTest::newRow("about right button") << "about" << QPoint(100, 250) << int(Qt::RightButton) << false;
    QTest::newRow("help body") << "help" << QPoint(40, 120) << int(Qt::LeftButton) << true;
    // The option window moves only by its title: y 10 drags it, y 22 no longer does.
    QTest::newRow("options title") << "options" << QPoint(200, 10) << int(Qt::LeftButton) << true;
    QTest::newRow("options below title") << "options" << QPoint(200, 22) << int(Qt::LeftButton) << false;
}

void SmallWindowsTest::movedByTheBackground()
{
    QFETCH(QString, window);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, moves);
    const auto dialog = MakeWindow(window);
    dialog->move(100, 100);
    dialog->show();
    // Read after show(), since the window system may place the window elsewhere than asked.
    const QPoint start = dialog->pos();
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    test::SendMouse(*dialog, QEvent::MouseButtonPress, at, mouseButton, mouseButton);
    // As in Qt's own events, a move names no button of its own and reports the held one in the
    // button state. The release then reports the state without it.
    test::SendMouse(*dialog, QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, mouseButton);
    test::SendMouse(*dialog, QEvent::MouseButtonRelease, at + QPoint(30, 20), mouseButton, Qt::NoButton);
    QCOMPARE(dialog->pos(), moves ? start + QPoint(30, 20) : start);
}

void SmallWindowsTest::aboutShowsTheVersion()
{
    TForm_about about;
    QCOMPARE(about.VersionText(), QStringLiteral("6.4"));
    QCOMPARE(about.ver->objectName(), QStringLiteral("ver"));
    QCOMPARE(about.ver->pos(), QPoint(232, 167));
    QVERIFY(about.ver->font().bold());
    // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels.
    QVERIFY(about.ver->font().pixelSize() >= 11);
    QCOMPARE(about.ver->FontColor(), QColor(46, 160, 90));
}

void SmallWindowsTest::guideButtonOpensTheGuide()
{
    // Declared before the window, because the callback keeps a reference to it.
    QStringList opened;
    TForm_help help([&opened](const QString& address) { opened << address; }, nullptr);
    QCOMPARE(help.Guide_button->geometry(), QRect(130, 232, 239, 50));
    help.show();
    test::Click(*help.Guide_button);
    QCOMPARE(opened, QStringList{QString::fromLatin1(TForm_help::kGuideAddress)});
    QVERIFY(opened.front().startsWith(QLatin1String("https://")));
    // Opening the guide leaves the help window open.
    QVERIFY(help.isVisible());
}

void SmallWindowsTest::centredOnTheOwner()
{
    QWidget owner;
    owner.setGeometry(40, 60, 1000, 650);
    TForm_about about;
    about.CentreOn(&owner);
    // The owner's centre is (539, 384) in whole pixels, so the 500 x 330 window has to land at
    // (290, 220): 40 + (1000 - 500) / 2 and 60 + (650 - 330) / 2.
    QCOMPARE(about.frameGeometry().center(), owner.frameGeometry().center());
}

QTEST_MAIN(SmallWindowsTest)
#include "test_small_windows.moc"
