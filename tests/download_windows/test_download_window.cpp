// The download window run as root with the browser's sandbox on: Analyze
// shows why the analysis cannot run instead of starting the browser, whose
// engine would end the whole program, and the window stays usable.

#include <QtTest>

#include <unistd.h>

#include "download/windows/download_window.h"
#include "tests/windows/program_folder_fixture.h"
#include "tests/windows/window_fakes.h"
#include "widgets/glint_button.h"

using namespace orvanta;

class DownloadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void asRootAnalyzeSaysWhyAndKeepsTheProgram();

private:
    test::ProgramFolderFixture home_;
};

void DownloadWindowTest::asRootAnalyzeSaysWhyAndKeepsTheProgram()
{
    if (geteuid() != 0)
        QSKIP("needs root");
    // Whatever the test run turned off, the sandbox is on here.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    test::ScriptedMessageBox tips;
    AnalysisPages pages{"http://127.0.0.1:9/yt", "http://127.0.0.1:9/other"};
    TForm_download window(pages, home_.Folder(), &tips, [](DownloadChoice) { return std::string(); });
    window.show();
    QTest::mouseClick(window.Edit1, Qt::LeftButton);
    QTest::keyClicks(window.Edit1, QStringLiteral("https://vimeo.com/123456"));
    window.GlintButton1Click();

    QCOMPARE(tips.shown.size(), size_t(1));
    const QString notice = QString::fromStdString(tips.shown[0].text);
    QVERIFY2(notice.startsWith(QStringLiteral("Error! Please check your network connection, then try again.\r")),
             qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("as root")), qPrintable(notice));
    QVERIFY(window.GlintButton1->isEnabled());
    QVERIFY(window.Edit1->isEnabled());
    QVERIFY(!window.GlintButton2->isEnabled());
    QCOMPARE(window.Edit1->Address(), std::string("https://vimeo.com/123456"));
}

QTEST_MAIN(DownloadWindowTest)
#include "test_download_window.moc"
