// How the task list answers the mouse and the wheel: removing, ticking,
// previewing, the edit icons, the drop-down list, the row menu and Clear.

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryFile>

#include "mainwindow/task_list_menu.h"
#include "mainwindow/track_dropdown.h"
#include "platform/desktop_actions.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/mainwindow/test_task_list_samples.h"
#include "widgets/glint_scroll_bar.h"

using namespace orvanta;
using namespace orvanta::test;

namespace {

// A paint-box point at row-relative y of row r (scroll position 0).
QPoint At(int row, int x, int y)
{
    // Rows start 10 pixels down and are 104 high, so At(1, 164, 11) is the point (164, 125).
    return {x, RowTop(row, 0) + y};
}

// Row-relative points, one inside each area that reacts. Height matters as much as x: 714 hits the
// close icon at y 12, but at y 90 it is already past the effects icon.
const QPoint kClose(714, 12);
const QPoint kCheck(164, 11);
const QPoint kThumb(60, 40);
const QPoint kTrim(630, 90);
const QPoint kAudio(200, 90);
const QPoint kSubtitle(350, 90);

// The last argument of SendMouse is the set of buttons held after the event: the button itself for
// the press, none for the release.
void Click(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, at, button, button);
    SendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

enum class Kind { Plain, Converted, Downloading, Merge };

// Sets at most one of the three flags, so each test row shows the effect of a single state; Plain
// matches none of them and leaves all three false.
TaskPtr TaskOf(Kind kind)
{
    TaskPtr t = SampleTask("t");
    t->Converted = kind == Kind::Converted;
    t->Downloading = kind == Kind::Downloading;
    t->MergeFlag = kind == Kind::Merge;
    return t;
}

// Stands in for the desktop so that no folder, file or browser opens. Each call is logged in order
// with a word for its kind, and the comma operator then returns true, which reports success to the
// view.
struct FakeShell : Shell {
    std::vector<std::string> calls;
    bool OpenFolder(const std::string& f) override { return calls.push_back("folder " + f), true; }
    bool RevealFile(const std::string& f) override { return calls.push_back("reveal " + f), true; }
    bool OpenUrl(const std::string& u) override { return calls.push_back("url " + u), true; }
};

// Counts the downloads that are stopped; the merge hooks are empty because the class must
// implement them to be instantiated.
struct CountingHooks : TaskRemovalHooks {
    int stopped = 0;
    void StopDownload(TDVDItem&) override { ++stopped; }
    void ForgetMergeGroup(int32_t) override {}
    void ForgetMergeSource(const std::string&) override {}
};

// Lists what a user would see, in menu order, with separators as "-". Hidden actions are skipped
// because the menu keeps its full set of actions and shows or hides them per task.
QStringList VisibleCaptions(const TaskListMenu& menu)
{
    QStringList captions;
    for (QAction* action : menu.actions())
        if (action->isVisible())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    return captions;
}

}  // namespace

// Lets QTest store Kind in its data tables. It must stand at global scope, outside the unnamed
// namespace, and before the first addColumn<Kind>.
Q_DECLARE_METATYPE(Kind)

class TestTaskListMouse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseBuildProgramFolder(); }

    // The last three columns are how often each signal is expected. Converting blocks all three
    // reactions; a download can still be removed but neither ticked nor previewed, and converted
    // rows and merge groups have no preview.
    void leftPressReactions_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("converting");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("removes");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<int>("previews");
        QTest::newRow("close removes") << Kind::Plain << false << kClose << 1 << 0 << 0;
        QTest::newRow("close while converting") << Kind::Plain << true << kClose << 0 << 0 << 0;
        QTest::newRow("close on a download") << Kind::Downloading << false << kClose << 1 << 0 << 0;
        QTest::newRow("check toggles") << Kind::Plain << false << kCheck << 0 << 1 << 0;
        QTest::newRow("check while converting") << Kind::Plain << true << kCheck << 0 << 0 << 0;
        QTest::newRow("check on a download") << Kind::Downloading << false << kCheck << 0 << 0 << 0;
        QTest::newRow("thumbnail previews") << Kind::Plain << false << kThumb << 0 << 0 << 1;
        QTest::newRow("thumbnail while converting") << Kind::Plain << true << kThumb << 0 << 0 << 0;
        QTest::newRow("thumbnail of converted") << Kind::Converted << false << kThumb << 0 << 0 << 0;
        QTest::newRow("thumbnail of a download") << Kind::Downloading << false << kThumb << 0 << 0 << 0;
        QTest::newRow("thumbnail of a merge group") << Kind::Merge << false << kThumb << 0 << 0 << 0;
    }

    // The pressed task sits in row 1, behind a plain one, so a handler that reported row 0
    // regardless would be caught.
    void leftPressReactions()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, converting);
        QFETCH(QPoint, point);
        QFETCH(int, removes);
        QFETCH(int, toggles);
        QFETCH(int, previews);
        ListHost host;
        host.Add(SampleTask("first"));
        host.Add(TaskOf(kind));
        host.view->setConverting(converting);
        QSignalSpy removed(host.view, &TaskListView::removeRequested);
        QSignalSpy toggled(host.view, &TaskListView::checkToggled);
        QSignalSpy previewed(host.view, &TaskListView::previewRequested);
        QSignalSpy current(host.view, &TaskListView::currentRowChanged);
        Press(*host.view, At(1, point.x(), point.y()));
        // The press makes the row current in every case, even while converting and when the icon
        // itself does nothing.
        QCOMPARE(host.tasks.CurrentTask, 1);
        QCOMPARE(current.count(), 1);
        QCOMPARE(removed.count(), removes);
        QCOMPARE(toggled.count(), toggles);
        // The view flips the tick itself and also announces it. The sample starts unticked, so
        // Checked is true exactly when one toggle was expected.
        QCOMPARE(host.tasks[1].Checked, toggles == 1);
        QCOMPARE(previewed.count(), previews);
        if (removes == 1)
            QCOMPARE(removed.first().first().toInt(), 1);
    }

    void pressBelowTheLastRowSelectsNothing()
    {
        ListHost host;
        host.Add(SampleTask("only"));
        host.tasks.CurrentTask = 0;
        QSignalSpy current(host.view, &TaskListView::currentRowChanged);
        // With one task, y = 114 + 20 lies where row 1 would be. The current row must stay as it
        // is instead of turning into a row that does not exist.
        Press(*host.view, QPoint(300, RowTop(1, 0) + 20));
        Press(*host.view, QPoint(300, 5));  // above the first row
        QCOMPARE(host.tasks.CurrentTask, 0);
        QCOMPARE(current.count(), 0);
    }

    // Follows one icon through hover, press and release. Index 0 of Icons() is the clip icon, and
    // an IconRow() of -1 means that no row has a lit icon.
    void trimIconHoversPressesAndOpensTheEditor()
    {
        ListHost host;
        host.Add(SampleTask("a"));
        TaskListView& view = *host.view;
        Move(view, At(0, kTrim.x(), kTrim.y()), false);
        QCOMPARE(view.IconRow(), 0);
        QCOMPARE(view.Icons()[0], int(kIconHovered));
        QCOMPARE(view.Hint(), QStringLiteral("Clip"));
        QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
        Press(view, At(0, kTrim.x(), kTrim.y()));
        QCOMPARE(view.Icons()[0], int(kIconPressed));

        // The icon stays lit while the editor is open.
        int litRow = -2, litState = -2;
        // The slot runs inside the emit, which is the only time the state during the editor can be
        // seen: by the time Release returns the icons are back to normal. A value still at -2
        // would mean the signal did not come.
        connect(&view, &TaskListView::trimRequested, this, [&](int) {
            litRow = view.IconRow();
            litState = view.Icons()[0];
        });
        QSignalSpy trim(&view, &TaskListView::trimRequested);
        Release(view, At(0, kTrim.x(), kTrim.y()));
        QCOMPARE(trim.count(), 1);
        QCOMPARE(litRow, 0);
        QCOMPARE(litState, int(kIconHovered));
        QCOMPARE(view.IconRow(), -1);
        QCOMPARE(view.Icons()[0], int(kIconNormal));

        // Moving to a spot without an icon also takes away the hint text.
        Move(view, At(0, 500, 50), false);
        QCOMPARE(view.IconRow(), -1);
        QVERIFY(view.Hint().isEmpty());
    }

    // The effects area ends at x 713 inclusive. The other cases use x 700, well inside the area,
    // so only the row's kind or the running conversion can be what blocks the request.
    void editorReleases_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("converting");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("effects");
        QTest::newRow("effects at its last pixel") << Kind::Plain << false << 713 << 1;
        QTest::newRow("effects past it") << Kind::Plain << false << 714 << 0;
        QTest::newRow("converted row") << Kind::Converted << false << 700 << 0;
        QTest::newRow("merge group") << Kind::Merge << false << 700 << 0;
        QTest::newRow("download row") << Kind::Downloading << false << 700 << 0;
        QTest::newRow("while converting") << Kind::Plain << true << 700 << 0;
    }

    void editorReleases()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, converting);
        QFETCH(int, x);
        QFETCH(int, effects);
        ListHost host;
        host.Add(TaskOf(kind));
        host.view->setConverting(converting);
        // Only a release is sent here, with no press before it to choose the row, so the current
        // task is set by hand.
        host.tasks.CurrentTask = 0;
        QSignalSpy spy(host.view, &TaskListView::effectsRequested);
        Release(*host.view, At(0, x, 90));
        QCOMPARE(spy.count(), effects);
    }

    // Converted rows, and all rows while converting, get no hover. Once converting ends, x 660 on
    // the plain row lights index 1, the crop icon, alone.
    void hoverLightsIconsOnlyOnEditableRows()
    {
        ListHost host;
        host.Add(TaskOf(Kind::Converted));
        host.Add(SampleTask("plain"));
        Move(*host.view, At(0, kTrim.x(), kTrim.y()), false);
        QCOMPARE(host.view->IconRow(), -1);
        host.view->setConverting(true);
        Move(*host.view, At(1, kTrim.x(), kTrim.y()), false);
        QCOMPARE(host.view->IconRow(), -1);
        host.view->setConverting(false);
        Move(*host.view, At(1, 660, 90), false);
        QCOMPARE(host.view->IconRow(), 1);
        QCOMPARE(host.view->Icons(), (IconStates{0, 1, 0}));
        QCOMPARE(host.view->Hint(), QStringLiteral("Crop"));
    }

    void dropdownOpensUnderTheChoiceAndSetsTheTrack()
    {
        ListHost host;
        host.Add(SampleTask("a"));
        host.Add(SampleTask("b"));
        TrackDropdown& list = *host.view->Dropdown();
        Press(*host.view, At(1, kAudio.x(), kAudio.y()));
        // The hidden flag is what counts: isVisible() stays false for a child whose window is not
        // on screen, even after show(), while isHidden() tells whether the list itself was hidden.
        QVERIFY(list.isVisible() || !list.isHidden());
        // Row 1 starts at 114, so the list's top is 115 + 114 + 100 = 329, and its two entries of
        // 20 pixels make it 40 high.
        QCOMPARE(list.geometry(), QRect(1 + 153, 115 + RowTop(1, 0) + 100, 138, 2 * 20));
        QCOMPARE(list.CurrentMode(), TrackDropdown::Mode::Audio);
        // Passes the entry straight to the view's handler, as a click in the list would. The
        // choice goes to the row whose press opened the list, which then closes.
        host.view->DropdownChosen(1);
        QCOMPARE(host.tasks[1].AudioTrackIndex, 1);
        QVERIFY(list.isHidden());

        // Any button opens it; the subtitle list is 128 wide at 296.
        QSignalSpy add(host.view, &TaskListView::addSubtitleRequested);
        SendMouse(*host.view, QEvent::MouseButtonPress, At(0, kSubtitle.x(), kSubtitle.y()), Qt::RightButton,
                  Qt::RightButton);
        // Row 0 gives 115 + 10 + 100 = 225, and three entries make 60 pixels: the last one, index
        // 2, adds a subtitle instead of naming a track.
        QCOMPARE(list.geometry(), QRect(1 + 296, 115 + RowTop(0, 0) + 100, 128, 3 * 20));
        host.view->DropdownChosen(1);
        QCOMPARE(host.tasks[0].SubtitleIndex, 1);
        QCOMPARE(add.count(), 0);
        Press(*host.view, At(0, kSubtitle.x(), kSubtitle.y()));
        host.view->DropdownChosen(2);  // "Add subtitle"
        // The last entry is stored as the index like any other choice, and in addition asks for a
        // subtitle file for row 0. The plain choice of entry 1 above sent no such request.
        QCOMPARE(host.tasks[0].SubtitleIndex, 2);
        QCOMPARE(add.count(), 1);
        QCOMPARE(add.first().first().toInt(), 0);

        // A press anywhere on the list hides it.
        Press(*host.view, At(0, kAudio.x(), kAudio.y()));
        QVERIFY(!list.isHidden());
        Press(*host.view, At(0, 500, 50));
        QVERIFY(list.isHidden());
    }

    // Row 0 is refused because it is a download, row 1 only because a conversion is running; both
    // presses use the point that opens the audio list elsewhere.
    void dropdownStaysClosedWhileConvertingAndOnDownloads()
    {
        ListHost host;
        host.Add(TaskOf(Kind::Downloading));
        host.Add(SampleTask("b"));
        Press(*host.view, At(0, kAudio.x(), kAudio.y()));
        QVERIFY(host.view->Dropdown()->isHidden());
        host.view->setConverting(true);
        Press(*host.view, At(1, kAudio.x(), kAudio.y()));
        QVERIFY(host.view->Dropdown()->isHidden());
    }

    void clickOnAnEntryReportsIt()
    {
        TrackDropdown list;
        QSignalSpy chosen(&list, &TrackDropdown::chosen);
        list.ShowAt(0, 0, 138, {"a", "b", "c"}, {"a", "b", "c"}, TrackDropdown::Mode::Audio, 0);
        // Entries are 20 pixels high, so y 45 falls in entry 45 / 20 = 2. The three entries end at
        // y 60, and the press at 70 reports nothing.
        Press(list, QPoint(10, 45));
        Press(list, QPoint(10, 70));  // below the entries
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 2);
    }

    void scrollRangeAndWheel()
    {
        ListHost host;
        TGlintScrollBar& bar = *host.view->ScrollBar();
        for (int i = 0; i < 4; ++i)
            host.Add(SampleTask("t"));
        // Four rows need only 10 + 4 * 104 = 426 pixels, so the range is raised to the visible
        // 470. With nothing to scroll the bar is hidden and the wheel has no effect.
        QCOMPARE(bar.MaxHeight(), 470);
        QCOMPARE(bar.ShowHeight(), 470);
        QVERIFY(bar.isHidden());
        host.view->WheelScroll(-120);
        QCOMPARE(bar.Position(), 0);

        host.Add(SampleTask("t"));
        // The fifth row brings the content to 10 + 5 * 104 = 530, past the visible 470, so the bar
        // appears with 60 pixels to scroll.
        QCOMPARE(bar.MaxHeight(), 530);
        QCOMPARE(bar.ShowHeight(), 470);
        QVERIFY(!bar.isHidden());
        QCOMPARE(bar.geometry(), QRect(734, 115, 17, 470));

        // Opens the drop-down list first, to show that the wheel closes it; otherwise it would
        // stay in place while its row moved away.
        Press(*host.view, At(0, kAudio.x(), kAudio.y()));
        // A wheel notch is 120 units and moves the list by 30 pixels; a negative delta scrolls
        // down.
        host.view->WheelScroll(-120);  // towards the user: down
        QCOMPARE(bar.Position(), 30);
        QVERIFY(host.view->Dropdown()->isHidden());
        host.view->WheelScroll(-120);
        QCOMPARE(bar.Position(), 60);  // the range ends at 530 - 470
        host.view->WheelScroll(120);
        QCOMPARE(bar.Position(), 30);
        // Scrolled by 30, row 0 ends at y 83.
        Press(*host.view, QPoint(500, 83));
        QCOMPARE(host.tasks.CurrentTask, 0);
        // Row 1 starts at 114 - 30 = 84, so the two presses, one pixel apart, fall on different
        // rows.
        Press(*host.view, QPoint(500, 84));
        QCOMPARE(host.tasks.CurrentTask, 1);
    }

    // A download offers its page's URL in place of preview, clear, edit and file information. The
    // empty list for converting means that no entry is visible at all.
    void rowMenuShowsTheItemsForTheCurrentTask_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("converting");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("task") << Kind::Plain << false
                              << QStringList{"Preview", "Remove", "Clear", "Edit", "-", "Open File Location", "-",
                                             "Source File Information"};
        QTest::newRow("download") << Kind::Downloading << false
                                  << QStringList{"Remove", "-", "Open File Location", "-", "Copy URL",
                                                 "Go to Source Page"};
        QTest::newRow("converting") << Kind::Plain << true << QStringList{};
    }

    void rowMenuShowsTheItemsForTheCurrentTask()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, converting);
        QFETCH(QStringList, captions);
        ListHost host;
        host.Add(TaskOf(kind));
        host.view->setConverting(converting);
        // The right press makes the row current before the menu is filled, so the entries match
        // the row under the mouse.
        Click(*host.view, At(0, 500, 50), Qt::RightButton);
        QCOMPARE(VisibleCaptions(*host.view->RowMenu()), captions);
        // Closes the popup so that it is not still open when the next data row runs.
        host.view->RowMenu()->hide();
    }

    void rowMenuActions()
    {
        ListHost host;
        FakeShell shell;
        host.view->setShell(&shell);
        host.Add(SampleTask("a"));
        TaskPtr download = TaskOf(Kind::Downloading);
        download->PageUrl = "https://video.example/watch?v=1";
        // The file does not exist, so opening its location falls back to the download folder; the
        // second task below has a real file and is revealed instead.
        download->SourceFile = "/nonexistent/file.mp4";
        host.Add(std::move(download));
        host.tasks.CurrentTask = 1;
        host.view->RowMenuChosen(RowMenuItem::CopyUrl);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://video.example/watch?v=1"));
        host.view->RowMenuChosen(RowMenuItem::GoToSourcePage);
        host.view->RowMenuChosen(RowMenuItem::OpenFileLocation);
        QSignalSpy previews(host.view, &TaskListView::previewRequested);
        host.view->RowMenuChosen(RowMenuItem::Preview);  // not for a download
        QCOMPARE(previews.count(), 0);

        QTemporaryFile source;
        // The temporary file gets its name and exists on disk only once opened, and it has to
        // exist for RevealFile to be chosen.
        QVERIFY(source.open());
        host.tasks[0].SourceFile = source.fileName().toStdString();
        host.tasks.CurrentTask = 0;
        host.view->RowMenuChosen(RowMenuItem::OpenFileLocation);
        host.view->RowMenuChosen(RowMenuItem::Preview);
        QCOMPARE(previews.count(), 1);
        // The order matters as well as the content. Copying the URL and the two preview requests
        // leave no entry, since they do not go through the shell.
        const std::vector<std::string> expected = {"url https://video.example/watch?v=1",
                                                   "folder " + ProgramFolder() + "Download_Video/",
                                                   "reveal " + source.fileName().toStdString()};
        QCOMPARE(shell.calls, expected);

        QSignalSpy removes(host.view, &TaskListView::removeRequested);
        QSignalSpy edits(host.view, &TaskListView::effectsRequested);
        QSignalSpy infos(host.view, &TaskListView::sourceInfoRequested);
        host.view->RowMenuChosen(RowMenuItem::Remove);
        // The menu's Edit leads to the same signal as the effects icon.
        host.view->RowMenuChosen(RowMenuItem::Edit);
        host.view->RowMenuChosen(RowMenuItem::SourceInfo);
        QCOMPARE(removes.count(), 1);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(infos.count(), 1);
    }

    void clearDisposesEveryTaskAndStopsDownloads()
    {
        ListHost host;
        CountingHooks hooks;
        host.view->setRemovalHooks(&hooks);
        host.Add(SampleTask("a"));
        host.Add(TaskOf(Kind::Downloading));
        host.Add(TaskOf(Kind::Downloading));
        host.tasks.CurrentTask = 2;
        QSignalSpy before(host.view, &TaskListView::aboutToClear);
        QSignalSpy cleared(host.view, &TaskListView::listCleared);
        host.view->setClearEnabled(false);
        // Calling the handler directly goes past the menu's greyed entry, so the handler itself
        // has to refuse; all three tasks stay.
        host.view->RowMenuChosen(RowMenuItem::Clear);  // follows the disabled button
        QCOMPARE(host.tasks.Count(), 3);

        host.view->setClearEnabled(true);
        host.view->RowMenuChosen(RowMenuItem::Clear);
        QCOMPARE(host.tasks.Count(), 0);
        QCOMPARE(host.tasks.CurrentTask, -1);
        // One stop for each of the two downloads and none for the plain task. The two signals
        // below come once for the whole clearing, not once per task.
        QCOMPARE(hooks.stopped, 2);
        QCOMPARE(before.count(), 1);
        QCOMPARE(cleared.count(), 1);
        // With the list empty there is nothing left to clear, so the menu entry is disabled again
        // although it was enabled just before.
        QVERIFY(!host.view->RowMenu()->Action(RowMenuItem::Clear)->isEnabled());
        QVERIFY(host.view->ScrollBar()->isHidden());
    }
};

// Supplies main and the application object; the moc output below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestTaskListMouse)
#include "test_task_list_mouse.moc"
