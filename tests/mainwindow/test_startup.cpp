// The main window's start-up: the loads run in their order and the first
// failure names its code; a broken or missing catalog shows "Code=003" in
// the message box and ends the start-up with nothing shown; a good start
// reads the settings.

#include <QtTest>

#include <QLineEdit>

#include "core/startup_loads.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"

using namespace orvanta;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void firstFailedLoadNamesItsCode_data();
    void firstFailedLoadNamesItsCode();
    void failureText();
    void brokenCatalogEndsTheStart_data();
    void brokenCatalogEndsTheStart();
    void goodStartReadsTheSettings();
};

void StartupTest::firstFailedLoadNamesItsCode_data()
{
    QTest::addColumn<int>("failing");  // index of the failing load, -1 none
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ran");
    QTest::newRow("all load") << -1 << "" << "EPSC";
    QTest::newRow("engine libraries") << 0 << "001" << "E";
    QTest::newRow("player libraries") << 1 << "002" << "EP";
    QTest::newRow("SDL") << 2 << "002-1" << "EPS";
    QTest::newRow("catalog") << 3 << "003" << "EPSC";
}

void StartupTest::firstFailedLoadNamesItsCode()
{
    QFETCH(int, failing);
    QFETCH(QString, code);
    QFETCH(QString, ran);
    QString order;
    // Builds one load. The order string is shared by reference, while index and name are copied,
    // as they are gone once this call returns.
    auto load = [&order, failing](int index, char name) {
        return [&order, failing, index, name] {
            // Noted before the result is given, so the failing load appears too: with failing = 1,
            // E succeeds, P fails and the order ends at "EP".
            order += QLatin1Char(name);
            return index != failing;
        };
    };
    StartupLoads loads;
    loads.engineLibraries = load(0, 'E');
    loads.playerLibraries = load(1, 'P');
    loads.sdl = load(2, 'S');
    loads.catalog = load(3, 'C');
    // An empty code means that all loads succeeded.
    QCOMPARE(QString::fromStdString(RunStartupLoads(loads)), code);
    QCOMPARE(order, ran);
}

void StartupTest::failureText()
{
    QCOMPARE(InitializationFailedText("002-1"), std::string("Initialization failed, please reinstall! Code=002-1"));
}

void StartupTest::brokenCatalogEndsTheStart_data()
{
    QTest::addColumn<QByteArray>("catalog");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a catalog") << QByteArray("this is no catalog\n\x01\x02") << true;
}

void StartupTest::brokenCatalogEndsTheStart()
{
    QFETCH(QByteArray, catalog);
    QFETCH(bool, present);
    test::ProgramFolderFixture home;
    // Removed in both rows, so that "missing" really has no catalog and the other row has just the
    // bytes written here.
    QFile::remove(home.Path(QStringLiteral("format.dat")));
    if (present)
        home.Write(QStringLiteral("format.dat"), catalog);

    test::MainWindowFixture fixture;
    const std::unique_ptr<TKelvary> made = fixture.Make();
    TKelvary& window = *made;
    const test::ScriptedMessageBox& tips = fixture.tips;
    // A failed start is reported by the return value, after a single message.
    QVERIFY(!window.FormCreate());
    QCOMPARE(tips.shown.size(), size_t(1));
    QCOMPARE(tips.shown[0].text, std::string("Initialization failed, please reinstall! Code=003"));
    QCOMPARE(tips.shown[0].mode, kTipsNotice);
    QVERIFY(!window.isVisible());
    // Nothing of the unreadable catalog may be left behind as entries.
    QCOMPARE(window.Catalog().Count(), 0);
}

void StartupTest::goodStartReadsTheSettings()
{
    test::ProgramFolderFixture home;
    // Written before FormCreate, which takes the current profile and the output folder from it.
    home.Write(QStringLiteral("Se001.ini"), "[ProFiles]\nDefault=5\n[Setup]\nOutputDIR=/somewhere/out/\n");
    test::MainWindowFixture fixture;
    const std::unique_ptr<TKelvary> made = fixture.Make();
    TKelvary& window = *made;
    const test::ScriptedMessageBox& tips = fixture.tips;
    QVERIFY(window.FormCreate());
    QVERIFY(tips.shown.empty());
    QVERIFY(window.Catalog().Count() > 0);
    QCOMPARE(window.CurrentProfile(), 5);
    QCOMPARE(window.Edit1->text(), QStringLiteral("/somewhere/out/"));
    // A new window has no task selected.
    QCOMPARE(window.Tasks().CurrentTask, -1);
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
