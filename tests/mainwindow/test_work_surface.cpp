// The main window's main job: files added through the open dialog and by
// dropping, a profile chosen, a batch converted, cancelled or refused.

#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include "conversion/windows/settings_dialog.h"
#include "mainwindow/open_dialog_filters.h"
#include "mainwindow/profile_area.h"
#include "mainwindow/run_controls.h"
#include "tests/support/media_tools.h"
#include "tests/mainwindow/read_gate.h"
#include "tests/mainwindow/work_surface_fixture.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"

using namespace orvanta;

namespace {
// Works the main window through its own buttons and signals while the fixture answers the file
// dialog, message boxes and shell, and converts real clips. A conversion case adds clips, chooses
// a profile, sets the output folder and then presses the start button. Answers must be in place
// before the step that asks for them. Conversion goes on in the background, so its results are
// awaited with the QTRY macros, whereas the outcome of a click is often checked straight away.
constexpr int kMpeg4Profile = 1;  // "MP4 - MPEG-4 Video (MPEG-4 Part 2/AAC)": quick to encode
constexpr int kH264Profile = 0;
// The 2 matches the two clips that addClips puts in the list.
constexpr const char* kFinished = "2 tasks has been finished.\rDo you want to open output folder?";
// The waits return as soon as their condition holds, so the full three minutes pass only when
// something fails.
constexpr int kBatchTimeout = 180000;  // an upper bound only
}  // namespace

class WorkSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openDialogFilters_data();
    void openDialogFilters();
    void convertsTheTickedTasks();
    void nothingTicked();
    void cancelDuringARun();
    void droppedTextFilesFail();

private:
    // A failed check inside a helper leaves only the helper; the calling case is marked as failed
    // but runs on.
    void addClips(double seconds);
    void setOutputFolder();

    // Dropped in cleanup, so the window is gone while the media and output folders still exist.
    std::unique_ptr<test::WorkSurfaceFixture> f_;
    std::unique_ptr<test::TempDir> media_;
    std::unique_ptr<test::TempDir> output_;
};

void WorkSurfaceTest::init()
{
    // make_unique builds the new object before the old one is released. As cleanup has already
    // emptied f_, two fixtures never exist side by side.
    f_ = std::make_unique<test::WorkSurfaceFixture>();
    media_ = std::make_unique<test::TempDir>();
    output_ = std::make_unique<test::TempDir>();
    // When this fails, Qt Test skips the case itself and does not run it on a half-built window.
    QVERIFY(f_->Make());
}

void WorkSurfaceTest::cleanup()
{
    f_.reset();
}

void WorkSurfaceTest::addClips(double seconds)
{
    // Stored before the click, because the files are asked for while the signal is being handled;
    // both tasks are expected in the list when emit returns.
    f_->dialogs.filesAnswer = {test::ReadGate::MakeClip(*media_, "one.mp4", seconds),
                               test::ReadGate::MakeClip(*media_, "two.mp4", seconds)};
    emit f_->Surface().Add_button->clicked();
    QCOMPARE(f_->window->Tasks().Count(), 2);
    // Adding leaves the Setting window's track choices at their start.
    const TForm_Set& setting = *f_->Surface().Profiles().Form_Set;
    QCOMPARE(setting.Subtitle_item->count(), 2);
    QCOMPARE(setting.Subtitle_item->itemText(0), QStringLiteral("Keep original"));
    QCOMPARE(setting.Subtitle_item->itemText(1), QStringLiteral("Disable"));
    QCOMPARE(setting.Subtitle_item->currentIndex(), 0);
    QVERIFY(!setting.audiochannels_item->isEnabled());
}

// Points the window at the folder made for this case, so listing it later finds only what this
// batch wrote.
void WorkSurfaceTest::setOutputFolder()
{
    f_->window->Edit1->setText(QString::fromStdString(output_->path() + "/"));
}

void WorkSurfaceTest::openDialogFilters_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("preselected");
    // The preselected number is a zero-based index into the filters checked below: 11 is all
    // supported files, 10 the videos and 9 the audios.
    QTest::newRow("add button") << "button" << 11;
    QTest::newRow("Add Videos") << "Add Videos" << 10;
    QTest::newRow("Add Audios") << "Add Audios" << 9;
}

void WorkSurfaceTest::openDialogFilters()
{
    QFETCH(QString, way);
    QFETCH(int, preselected);
    WorkSurface& s = f_->Surface();
    if (way == QLatin1String("button")) {
        emit s.Add_button->clicked();
    } else {
        // The menu entries are found by their visible text, so renaming one in the menu means
        // changing the data rows too.
        for (QAction* action : s.Add_menu->actions())
            if (action->text() == way)
                action->trigger();
    }
    QCOMPARE(f_->dialogs.preselected, preselected);
    const auto& filters = f_->dialogs.filters;
    // Size and order matter, since the preselected filter is given by index; an entry put in the
    // middle would shift the ones after it.
    QCOMPARE(filters.size(), size_t(13));
    // Names carry no patterns (the dialog shows them once, in brackets).
    QCOMPARE(filters[0].name, std::string("AVI"));
    QCOMPARE(filters[0].patterns, std::string("*.avi;*.avm;*.avs"));
    QCOMPARE(filters[4].patterns, std::string("*.dvr-ms"));
    QCOMPARE(filters[9].name, std::string("All Supported Audio Files"));
    QCOMPARE(filters[10].name, std::string("All Supported Video Files"));
    QCOMPARE(filters[11].name, std::string("All Supported Files"));
    // The combined filter is the video patterns, then the audio patterns, then one extra pattern,
    // joined by semicolons in exactly that order.
    QCOMPARE(filters[11].patterns, filters[10].patterns + ";" + filters[9].patterns + ";*.m1v");
    QCOMPARE(filters[12].name, std::string("All Files"));
    for (const FileFilter& filter : filters)
        QVERIFY2(filter.name.find("  ") == std::string::npos && filter.name.find('*') == std::string::npos,
                 filter.name.c_str());
    // The dialog was cancelled: nothing is added.
    QCOMPARE(f_->window->Tasks().Count(), 0);
}

void WorkSurfaceTest::convertsTheTickedTasks()
{
    addClips(2.0);
    TaskList& tasks = f_->window->Tasks();
    QVERIFY(f_->window->Empty_logo->isHidden());
    QVERIFY(f_->Surface().Run().run_button->isEnabled());
    f_->Surface().Profiles().ChooseProfile(kMpeg4Profile);
    // Choosing a profile reaches the tasks already in the list, not only the caption of the
    // button.
    QCOMPARE(tasks[0].ProfileIndex, kMpeg4Profile);
    QCOMPARE(f_->Surface().Profiles().Profile_button->MYText(),
             QString::fromStdString(f_->window->Catalog().At(kMpeg4Profile).Title));
    setOutputFolder();
    // Has to be set before the run starts, because the question comes up while the waits below are
    // processing events.
    f_->tips.answers = {kTipsDeclined};  // the completion question

    emit f_->Surface().Run().run_button->clicked();
    // Holds as soon as the click returns, before any event is processed, so the folder field is
    // already locked at that point.
    QVERIFY(f_->window->Converting());
    QVERIFY(!f_->window->Edit1->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(tasks[0].Converted && tasks[1].Converted, kBatchTimeout);
    // The tasks are marked converted before the question is sure to have appeared, so it gets a
    // wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(f_->Shown(kFinished), kBatchTimeout);
    QVERIFY(!f_->window->Converting());
    QVERIFY(f_->window->Edit1->isEnabled());
    QVERIFY(!f_->Surface().Run().run_button->isHidden());
    QVERIFY(f_->shell.Calls() == 0);  // declined: no folder opened

    const QStringList outputs = QDir(QString::fromStdString(output_->path())).entryList(QDir::Files);
    QCOMPARE(outputs.size(), 2);
    for (const QString& name : outputs) {
        const test::ProbedFile probed = test::Ffprobe(output_->file(name.toStdString()));
        QVERIFY2(probed.ok, qPrintable(name));
        // The codec shows that the chosen profile was really used; a file with the right name
        // alone would not.
        QCOMPARE(probed.first("video")->codecName, std::string("mpeg4"));
        QVERIFY(probed.first("audio") != nullptr);
    }
}

void WorkSurfaceTest::nothingTicked()
{
    addClips(1.0);
    TaskList& tasks = f_->window->Tasks();
    // Tasks arrive ticked when they are added, so both have to be unticked for this case.
    tasks[0].Checked = false;
    tasks[1].Checked = false;
    emit f_->Surface().Run().run_button->clicked();
    QVERIFY(f_->Shown("Please select at least ONE task!\r[Already converted task(s) cannot be selected again]"));
    // The refusal leaves the window as it was: no run, the start button usable and the cancel
    // button still hidden.
    QVERIFY(!f_->window->Converting());
    QVERIFY(f_->Surface().Run().run_button->isEnabled());
    QVERIFY(f_->Surface().Run().cancel_button->isHidden());
}

void WorkSurfaceTest::cancelDuringARun()
{
    QVERIFY2(test::ReadGate::Available(), "runs without the read gate");
    test::ReadGate gate;
    addClips(12.0);
    // The gate is closed only after the clips are added, so that importing them is not slowed
    // down.
    f_->Surface().Profiles().ChooseProfile(kH264Profile);
    setOutputFolder();
    f_->tips.answers = {kTipsConfirmed};  // "Cancel conversion?"
    RunControls& run = f_->Surface().Run();
    gate.Close();  // the second half trickles: the run cannot end before the cancel
    emit run.run_button->clicked();
    // The cancel button takes the start button's place at the first progress.
    QTRY_VERIFY_WITH_TIMEOUT(!run.cancel_button->isHidden(), kBatchTimeout);
    emit run.cancel_button->clicked();
    // The question is put while the click is being handled, so it can be checked at once; the run
    // itself stops later, hence the wait for Converting.
    QVERIFY(f_->Shown("Cancel conversion?"));
    QTRY_VERIFY_WITH_TIMEOUT(!f_->window->Converting(), kBatchTimeout);
    QVERIFY(!run.run_button->isHidden());
    // Covers both the task that was running and the one still waiting: neither counts as converted
    // and both are back at 0 percent.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!f_->window->Tasks()[i].Converted);
        QCOMPARE(f_->window->Tasks()[i].ProgressPercent, 0);
    }
    // A cancelled run must not end with the completion question that a finished batch brings.
    for (const auto& shown : f_->tips.shown)
        QVERIFY(shown.text.find("Do you want to open output folder?") == std::string::npos);
}

void WorkSurfaceTest::droppedTextFilesFail()
{
    const std::string a = media_->file("a.txt");
    const std::string b = media_->file("b.txt");
    test::WriteFile(a, "not a video");
    test::WriteFile(b, "not a video");
    // Emits the window's signal directly, so what is tested is the handling of the dropped paths
    // and not the drag itself.
    emit f_->window->filesDropped({QString::fromStdString(a), QString::fromStdString(b)});
    QCOMPARE(f_->tips.shown.size(), size_t(1));
    // Both failures share one message box. It lists bare file names without their folder, each
    // closed by a line break, after a blank line.
    QCOMPARE(f_->tips.shown[0].text, std::string("Failed to import files.\r\ra.txt\rb.txt\r"));
    QCOMPARE(f_->window->Tasks().Count(), 0);
    QVERIFY(!f_->window->Empty_logo->isHidden());
    QVERIFY(!f_->Surface().Run().run_button->isEnabled());
}

QTEST_MAIN(WorkSurfaceTest)
#include "test_work_surface.moc"
