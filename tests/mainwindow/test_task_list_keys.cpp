// The task list under the keyboard: which key does what, where the moves
// lead and how far the list scrolls to show the row, the selection that
// follows tasks (not row numbers) through removals, and the view acting on
// it: Delete removes the selected rows one by one as their close icons do,
// Space ticks them like the current row's opposite, Enter previews, and a
// right press selects its row before the menu.

#include <QtTest>

#include <QSignalSpy>

#include "mainwindow/task_list_keys.h"
#include "mainwindow/task_list_view.h"
#include "tests/mainwindow/test_task_list_samples.h"

using namespace orvanta;

namespace {

// Appends count tasks named task0, task1 and so on, so a test can tell by name which tasks are
// left once row numbers have shifted.
void AddTasks(TaskList& tasks, int count)
{
    for (int i = 0; i < count; ++i)
        tasks.Add(test::SampleTask("task" + std::to_string(i)));
}

}  // namespace

class TaskListKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, before the first test function.
    void initTestCase() { test::UseBuildProgramFolder(); }
    void keys_data();
    void keys();
    void moves_data();
    void moves();
    void positionShowingARow_data();
    void positionShowingARow();
    void selectionFollowsTasks();
    void viewRemovesTheSelectedRowsBottomFirst();
    void viewTicksTheSelectionAndPreviewsTheCurrentRow();
    void rightPressSelectsItsRowUnlessItIsSelected();
};

// Keys, modifiers and actions travel as plain ints, so the table needs no metatype for ListKey;
// keys() casts them back before the call.
void TaskListKeysTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << int(ListKey::Up);
    QTest::newRow("shift down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << int(ListKey::Down);
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << int(ListKey::PageDown);
    QTest::newRow("ctrl a") << int(Qt::Key_A) << int(Qt::ControlModifier) << int(ListKey::SelectAll);
    QTest::newRow("a alone") << int(Qt::Key_A) << 0 << int(ListKey::None);
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << int(ListKey::Remove);
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << int(ListKey::Tick);
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << int(ListKey::Preview);
    // The keypad's Enter arrives with KeypadModifier set, so the mapping has to let that modifier
    // through while still refusing Control on Return.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(ListKey::Preview);
    QTest::newRow("ctrl return starts the run instead") << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                                         << int(ListKey::None);
    QTest::newRow("f2 does nothing") << int(Qt::Key_F2) << 0 << int(ListKey::None);
}

void TaskListKeysTest::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QCOMPARE(int(ListKeyOf(key, Qt::KeyboardModifiers(modifiers))), action);
}

// A page is four rows, and moves are clamped to 0..count-1: page down from row 7 of 9 would reach
// 11 and stops at 8. A current row of -1 means none; Down then lands on the first row instead of
// stepping, and an empty list keeps -1.
void TaskListKeysTest::moves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::newRow("down") << int(ListKey::Down) << 2 << 9 << 3;
    QTest::newRow("up at the top stays") << int(ListKey::Up) << 0 << 9 << 0;
    QTest::newRow("down at the bottom stays") << int(ListKey::Down) << 8 << 9 << 8;
    QTest::newRow("page down by four") << int(ListKey::PageDown) << 1 << 9 << 5;
    QTest::newRow("page down stops at the end") << int(ListKey::PageDown) << 7 << 9 << 8;
    QTest::newRow("page up stops at the top") << int(ListKey::PageUp) << 2 << 9 << 0;
    QTest::newRow("home") << int(ListKey::Home) << 6 << 9 << 0;
    QTest::newRow("end") << int(ListKey::End) << 0 << 9 << 8;
    QTest::newRow("no current row: the first") << int(ListKey::Down) << -1 << 9 << 0;
    QTest::newRow("no current row, end: the last") << int(ListKey::End) << -1 << 9 << 8;
    QTest::newRow("empty list") << int(ListKey::Down) << -1 << 0 << -1;
}

void TaskListKeysTest::moves()
{
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, row);
    QCOMPARE(RowAfterMove(ListKey(key), current, count), row);
}

// The numbers follow from a 10 pixel margin above the rows, rows 104 high and 470 visible pixels.
// Row 4 ends at 10 + 5 * 104 = 530, so the list must scroll to 530 - 470 = 60 to show its bottom.
void TaskListKeysTest::positionShowingARow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::newRow("visible: unchanged") << 1 << 0 << 0;
    QTest::newRow("below: its bottom at the list's") << 4 << 0 << 60;
    QTest::newRow("far below") << 8 << 0 << 10 + 9 * 104 - 470;
    // Row 1 starts at 10 + 104 = 114; position 104 puts it 10 pixels below the list's upper edge,
    // the same gap row 0 has at position 0.
    QTest::newRow("above: its top at the list's") << 1 << 300 << 104;
    QTest::newRow("the first row shows its margin") << 0 << 300 << 0;
}

void TaskListKeysTest::positionShowingARow()
{
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(int, shown);
    QCOMPARE(PositionShowing(row, position), shown);
}

void TaskListKeysTest::selectionFollowsTasks()
{
    TaskList tasks;
    AddTasks(tasks, 5);
    RowSelection selection;
    selection.SelectOnly(tasks, 1);
    // SelectOnly set the anchor at row 1, and extending leaves it there. The next call therefore
    // replaces the range 1..3 with 0..1 instead of adding to it.
    selection.ExtendTo(tasks, 3);
    QCOMPARE(selection.Rows(tasks), (std::vector<int>{1, 2, 3}));
    selection.ExtendTo(tasks, 0);  // from the anchor, row 1
    QCOMPARE(selection.Rows(tasks), (std::vector<int>{0, 1}));
    // Row 0 leaves the list: the selected task moves up with its row.
    tasks.CurrentTask = 0;
    // RemoveCurrent takes out whichever task CurrentTask names, hence the assignment before it.
    // Prune then drops the removed task from the selection, and the old row 1 is reported as row
    // 0.
    tasks.RemoveCurrent();
    selection.Prune(tasks);
    QCOMPARE(selection.Rows(tasks), (std::vector<int>{0}));
    selection.SelectAll(tasks);
    QCOMPARE(selection.Rows(tasks), (std::vector<int>{0, 1, 2, 3}));
    // Nothing selected: the current row stands for the selection.
    selection.Clear();
    tasks.CurrentTask = 2;
    QCOMPARE(selection.Rows(tasks), (std::vector<int>{2}));
}

void TaskListKeysTest::viewRemovesTheSelectedRowsBottomFirst()
{
    TaskList tasks;
    AddTasks(tasks, 4);
    TaskListView view;
    view.setTasks(&tasks);
    // The handler ignores the row it is given and removes the current task, as the signal's
    // receiver may do. This works only if the view makes each row current before it emits.
    connect(&view, &TaskListView::removeRequested, &view, [&tasks](int) { tasks.RemoveCurrent(); });
    QSignalSpy removed(&view, &TaskListView::removeRequested);
    QVERIFY(view.KeyAction(ListKey::Home, false));
    QVERIFY(view.KeyAction(ListKey::Down, false));
    // The second argument extends the selection, as Shift does: Home and Down put the anchor on
    // row 1, and this step reaches row 2.
    QVERIFY(view.KeyAction(ListKey::Down, true));
    QCOMPARE(view.SelectedRows(), (std::vector<int>{1, 2}));
    QVERIFY(view.KeyAction(ListKey::Remove, false));
    QCOMPARE(removed.count(), 2);
    // Row 2 goes first because removing it leaves row 1 where it was. From the top down, removing
    // row 1 would shift the other selected task up, and a second removal at row 2 would hit task3.
    QCOMPARE(removed.at(0).at(0).toInt(), 2);
    QCOMPARE(removed.at(1).at(0).toInt(), 1);
    QCOMPARE(tasks.Count(), 2);
    QCOMPARE(tasks.At(0).DisplayName, std::string("task0"));
    QCOMPARE(tasks.At(1).DisplayName, std::string("task3"));
    // While converting nothing is removed.
    view.setConverting(true);
    // The key still counts as handled while converting, so the result is true although the list
    // stays at two tasks.
    QVERIFY(view.KeyAction(ListKey::Remove, false));
    QCOMPARE(tasks.Count(), 2);
}

void TaskListKeysTest::viewTicksTheSelectionAndPreviewsTheCurrentRow()
{
    TaskList tasks;
    AddTasks(tasks, 3);
    // Rows 0 and 2 start ticked and row 1 unticked. The mixed start tells one common new value
    // apart from flipping each row: flipping would leave row 1 ticked.
    for (int i = 0; i < 3; ++i)
        tasks.At(i).Checked = i != 1;
    tasks.At(2).Downloading = true;
    TaskListView view;
    view.setTasks(&tasks);
    QSignalSpy preview(&view, &TaskListView::previewRequested);
    QVERIFY(view.KeyAction(ListKey::Home, false));
    QVERIFY(view.KeyAction(ListKey::SelectAll, false));
    // The current row (0) was ticked: every row is unticked, but a download.
    QVERIFY(view.KeyAction(ListKey::Tick, false));
    QVERIFY(!tasks.At(0).Checked);
    QVERIFY(!tasks.At(1).Checked);
    QVERIFY(tasks.At(2).Checked);
    QVERIFY(view.KeyAction(ListKey::Preview, false));
    QCOMPARE(preview.count(), 1);
    // Selecting all rows left the current row at 0, and Enter previews that one row, not the whole
    // selection.
    QCOMPARE(preview.first().first().toInt(), 0);
    // False reports a key the list has no use for.
    QVERIFY(!view.KeyAction(ListKey::None, false));
}

void TaskListKeysTest::rightPressSelectsItsRowUnlessItIsSelected()
{
    // Declared before the window so that it outlives the view, which holds a pointer to it and is
    // deleted by its parent window.
    TaskList tasks;
    AddTasks(tasks, 3);
    QWidget window;
    window.resize(1000, 650);
    auto* view = new TaskListView(&window);
    view->setTasks(&tasks);
    tasks.CurrentTask = 0;
    // Presses 40 pixels below the row's top, well inside it; row 2 gives y = 10 + 208 + 40 = 258.
    // A menu left open would take the mouse input meant for the next press, so it is closed here.
    const auto pressRow = [&](int row, Qt::MouseButton button) {
        QTest::mousePress(view, button, {}, QPoint(400, 10 + row * 104 + 40));
        QTest::mouseRelease(view, button, {}, QPoint(400, 10 + row * 104 + 40));
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    };
    pressRow(2, Qt::RightButton);
    QCOMPARE(tasks.CurrentTask, 2);
    QCOMPARE(view->SelectedRows(), std::vector<int>{2});
    // A row the right press falls in keeps the selection it belongs to.
    QVERIFY(view->KeyAction(ListKey::Up, true));
    QCOMPARE(view->SelectedRows(), (std::vector<int>{1, 2}));
    pressRow(2, Qt::RightButton);
    QCOMPARE(view->SelectedRows(), (std::vector<int>{1, 2}));
    // A left press on a row outside the selection replaces it.
    pressRow(0, Qt::LeftButton);
    QCOMPARE(view->SelectedRows(), std::vector<int>{0});
}

// Supplies main and the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TaskListKeysTest)
#include "test_task_list_keys.moc"
