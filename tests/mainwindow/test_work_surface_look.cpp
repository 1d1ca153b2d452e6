// How the main window looks with tasks: idle, converting and converted,
// with the profile menu open, and the Setting window. ORVANTA_SHOT_DIR set:
// each look is also saved there as a PNG, for a person to look at.

#include <QtTest>

#include <QDir>
#include <QLineEdit>

#include "conversion/windows/settings_dialog.h"
#include "mainwindow/profile_area.h"
#include "mainwindow/profile_menu.h"
#include "mainwindow/run_controls.h"
#include "mainwindow/task_list_view.h"
#include "tests/mainwindow/read_gate.h"
#include "tests/mainwindow/work_surface_fixture.h"
#include "tests/support/media_tools.h"
#include "widgets/glint_button.h"

using namespace orvanta;

// One slot takes a single window through all its looks, so each picture depends on the state that
// the steps before it left behind.
class WorkSurfaceLookTest : public QObject {
    Q_OBJECT

private slots:
    void looks();

private:
    // Without the variable nothing is drawn or written, and the test still checks each step. The
    // folder has to exist already, because QPixmap::save does not create one.
    static void save(QWidget& widget, const char* name)
    {
        const QByteArray dir = qgetenv("ORVANTA_SHOT_DIR");
        if (!dir.isEmpty())
            widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) + ".png");
    }
};

void WorkSurfaceLookTest::looks()
{
    test::WorkSurfaceFixture f;
    QVERIFY(f.Make());
    test::TempDir media;
    test::TempDir output;
    QVERIFY2(test::ReadGate::Available(), "runs without the read gate");
    test::ReadGate gate;
    // The dialog's answer must be in place before Add_button is clicked. Both clips last 20 s,
    // which gives the tasks enough length to be pictured half done.
    f.dialogs.filesAnswer = {test::ReadGate::MakeClip(media, "one.mp4", 20.0),
                             test::ReadGate::MakeClip(media, "two.mp4", 20.0, 640, 360)};
    TKelvary& w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Emitting the signal runs the connected slots without a mouse event, and the count is
    // compared right after it with no waiting.
    emit f.Surface().Add_button->clicked();
    QCOMPARE(w.Tasks().Count(), 2);
    w.Edit1->setText(QString::fromStdString(output.path() + "/"));
    save(w, "idle");

    ProfileMenu& menu = *f.Surface().Profiles().Profile_menu;
    emit f.Surface().Profiles().Profile_button->clicked();
    // The menu must have come to rest, or the picture would show it partly slid in.
    QTRY_VERIFY(!menu.Sliding() && !menu.Animating());
    QVERIFY(menu.isVisible());
    save(w, "profile_menu");
    menu.CloseMenu();

    RunControls& run = f.Surface().Run();
    f.tips.answers = {kTipsDeclined};
    gate.Close();  // both tasks stay under way until the pictures are taken
    emit run.run_button->clicked();
    // Progress on either task is enough, since nothing here fixes which one moves first. The limit
    // is 120000 ms, two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(w.Tasks()[0].ProgressPercent > 0 || w.Tasks()[1].ProgressPercent > 0, 120000);
    QVERIFY(!run.cancel_button->isHidden());
    w.Surface()->List()->PaintList();
    save(w, "converting");
    // The gate has to open before the wait for the end, or the held tasks would use up the whole
    // time limit.
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!w.Converting(), 120000);
    save(w, "converted");

    TForm_Set& settings = *f.Surface().Profiles().Form_Set;
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    save(settings, "setting");
    settings.hide();
}

QTEST_MAIN(WorkSurfaceLookTest)
#include "test_work_surface_look.moc"
