// The automatic update check's schedule over simulated days of use, and the
// main window's first showing that runs it with the injected clock.

#include <QtTest>

#include <QDate>
#include <QSignalSpy>

#include "core/settings_store.h"
#include "mainwindow/update_schedule.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/windows/program_folder_fixture.h"

using namespace orvanta;

namespace {

// Feeds CountDayOfUse made-up dates and checks on which starts it reports that an update check is
// due. The settings store carries the state from call to call: the last counted date and the
// number of days counted, so the order of the days matters. init removes the settings file before
// each case to start that count afresh. The last case lets the main window do the counting itself
// and watches its signal and the same two stored values.
std::string Day(int n)
{
    return QDate(2024, 3, 1).addDays(n).toString(Qt::ISODate).toStdString();
}

// Starts on each of days (one start per entry) and gives the 1-based start
// numbers on which the check ran.
QList<int> StartsWithCheck(SettingsStore& settings, const QList<int>& days)
{
    QList<int> checked;
    for (int i = 0; i < days.size(); ++i)
        if (CountDayOfUse(settings, Day(days[i])))
            checked << i + 1;
    return checked;
}

// Both ends are included: Range(0, 3) gives the four days 0, 1, 2 and 3.
QList<int> Range(int first, int last)
{
    QList<int> days;
    for (int d = first; d <= last; ++d)
        days << d;
    return days;
}

}  // namespace

class UpdateScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void checksOnTheDayTheCountReachesTheInterval_data();
    void checksOnTheDayTheCountReachesTheInterval();
    void weeklyRestartsTheCountOnTheSeventhDay();
    void checkingOffStillRestartsTheCount();
    void twoStartsOnOneDayCountOnce();
    void aCountBeyondANewShorterIntervalChecksAtOnce();
    void localDateText();
    void firstShowingCountsTheDayOnce();

private:
    // One folder serves all cases of the class, which is why init has to clear the settings file
    // in it.
    test::ProgramFolderFixture home_;
};

// Every case starts from the defaults: no Se001.ini.
void UpdateScheduleTest::init()
{
    QFile::remove(home_.Path(QStringLiteral("Se001.ini")));
}

void UpdateScheduleTest::checksOnTheDayTheCountReachesTheInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<int>>("checks");
    QTest::newRow("every day") << 0 << Range(0, 3) << QList<int>{1, 2, 3, 4};
    // Fifteen days give checks on starts 7 and 14 because the count restarts at zero after each
    // check; the fifteenth only brings it back to 1.
    QTest::newRow("every week") << 1 << Range(0, 14) << QList<int>{7, 14};
    QTest::newRow("every month") << 2 << Range(0, 59) << QList<int>{30, 60};
    // Days of use are counted, not days elapsed. Day 10 is past a week but only the third entry;
    // the seventh entry, day 42, brings the check.
    QTest::newRow("every week, days with gaps") << 1 << QList<int>{0, 3, 10, 11, 40, 41, 42, 43} << QList<int>{7};
    QTest::newRow("unknown interval counts weekly") << 9 << Range(0, 6) << QList<int>{7};
}

void UpdateScheduleTest::checksOnTheDayTheCountReachesTheInterval()
{
    QFETCH(int, interval);
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, checks);
    SettingsStore settings(home_.Folder());
    settings.SetAutoupdata(interval);
    QCOMPARE(StartsWithCheck(settings, days), checks);
}

void UpdateScheduleTest::weeklyRestartsTheCountOnTheSeventhDay()
{
    SettingsStore settings(home_.Folder());
    // The default date differs from Day(0), so the very first start already counts as a new day.
    QCOMPARE(settings.Date(), std::string("2010-02-02"));
    QCOMPARE(settings.Date_count(), 0);
    for (int d = 0; d < 6; ++d) {
        QVERIFY(!CountDayOfUse(settings, Day(d)));
        QCOMPARE(settings.Date_count(), d + 1);
        QCOMPARE(settings.Date(), Day(d));
    }
    QVERIFY(CountDayOfUse(settings, Day(6)));
    // The seventh day brings the count to 7, which triggers the check and resets it to 0, while
    // the date still moves on to that day.
    QCOMPARE(settings.Date_count(), 0);
    QCOMPARE(settings.Date(), Day(6));
}

void UpdateScheduleTest::checkingOffStillRestartsTheCount()
{
    SettingsStore settings(home_.Folder());
    settings.SetUpdata(false);
    // Six days are counted without a check. The seventh, day 106, would be due: it resets the
    // count but still reports nothing because checking is off.
    QCOMPARE(StartsWithCheck(settings, Range(100, 105)), QList<int>{});
    QCOMPARE(settings.Date_count(), 6);
    QCOMPARE(StartsWithCheck(settings, {106}), QList<int>{});
    QCOMPARE(settings.Date_count(), 0);
}

void UpdateScheduleTest::twoStartsOnOneDayCountOnce()
{
    SettingsStore settings(home_.Folder());
    QCOMPARE(StartsWithCheck(settings, {200, 200, 200, 201, 201}), QList<int>{});
    // Five starts fall on two different dates, so the count is 2.
    QCOMPARE(settings.Date_count(), 2);
}

void UpdateScheduleTest::aCountBeyondANewShorterIntervalChecksAtOnce()
{
    SettingsStore settings(home_.Folder());
    settings.SetAutoupdata(2);
    settings.SetDate_count(12);
    settings.SetDate(Day(300));
    settings.SetAutoupdata(1);
    QVERIFY(CountDayOfUse(settings, Day(300)));  // same day: no count, but 12 >= 7
    QCOMPARE(settings.Date_count(), 0);
}

void UpdateScheduleTest::localDateText()
{
    // Built in local time, and at noon, so the expected date is well clear of midnight on either
    // side.
    const QDateTime noon(QDate(2023, 12, 31), QTime(12, 0));
    QCOMPARE(LocalDateText(static_cast<std::time_t>(noon.toSecsSinceEpoch())), std::string("2023-12-31"));
}

void UpdateScheduleTest::firstShowingCountsTheDayOnce()
{
    SettingsStore settings(home_.Folder());
    // With interval 0 one counted day is enough, so the first showing has to ask for a check.
    settings.SetAutoupdata(0);

    test::MainWindowFixture fixture;
    fixture.today = [] { return std::string("2024-05-06"); };
    const std::unique_ptr<TKelvary> made = fixture.Make();
    TKelvary& window = *made;
    QVERIFY(window.FormCreate());
    // Attached before show, so that a request made during the first showing is not missed.
    QSignalSpy checks(&window, &TKelvary::updateCheckRequested);

    window.show();
    QTRY_COMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0).at(0).toBool(), true);  // the automatic form
    QCOMPARE(settings.Date(), std::string("2024-05-06"));
    QCOMPARE(settings.Date_count(), 0);

    // Showing again (after hiding) is no first showing.
    window.hide();
    window.show();
    // Lets pending events run first; without this a late second request could slip past the count
    // below.
    QCoreApplication::processEvents();
    QCOMPARE(checks.count(), 1);
    QVERIFY(!window.FirstShow());
}

QTEST_MAIN(UpdateScheduleTest)
#include "test_update_schedule.moc"
