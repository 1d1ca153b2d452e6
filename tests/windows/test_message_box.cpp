// The message box TForm_Tips: the layout of each mode, the results of its
// buttons, the close box and Escape, the cutting of the message into lines,
// the "delete source" check box, and the one queue of the program's
// messages: those raised while one is open are all shown after it, in order.

#include <QtTest>

#include <QCheckBox>
#include <QPlainTextEdit>

#include "info/message_lines.h"
#include "info/notice_queue.h"
#include "info/tips_window.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"

using namespace orvanta;

namespace {

// The press and the release go to the same point, given in the widget's own coordinates: for an 80
// by 26 button that is (39, 12).
void Click(QWidget& widget)
{
    const QPoint centre = widget.rect().center();
    test::Press(widget, centre);
    test::Release(widget, centre);
}

constexpr int kLeftOpen = -1;

// Shows the box in mode and, once it runs, lets answer act on it. A box
// the answer left open (a failed check returns early) is closed with -1.
template <typename Answer>
int ShowAndAnswer(TForm_Tips& box, const std::string& text, int mode, Answer answer)
{
    // The timer is queued before Show, because Show returns only once the box is answered. With an
    // interval of 0 it fires as soon as the box's event loop runs, and answer then works on an
    // open box.
    QTimer::singleShot(0, &box, [&box, answer] {
        answer(box);
        // A failed QCOMPARE or QVERIFY inside answer leaves only that lambda. Without this check
        // the box would stay open, Show would not return and the test would hang instead of
        // failing.
        if (box.isVisible())
            box.done(kLeftOpen);
    });
    return box.Show(text, mode);
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner once for
// each row of it. Each test makes its own box or queue, so no layout, tick or waiting message
// passes from one test to the next.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void layoutOfEachMode_data();
    void layoutOfEachMode();
    void results_data();
    void results();
    void noticeAfterQuestionHidesCancel();
    void otherModesKeepTheLastLayout();
    void messageIsCutIntoLines_data();
    void messageIsCutIntoLines();
    void showsTheLinesOfTheMessage();
    void deleteSourceIsReadAfterClosing();
    void frame();
    void queueHandsOutMessagesInOrder();
    void threeNoticesRaisedWhileOneIsOpenAreAllShownInOrder();
    void aQuestionRaisedWhileANoticeIsOpenWaitsForItsTurn();
    void dismissClosesOnlyAQuestion();

private:
    test::ProgramFolderFixture home_;
};

void MessageBoxTest::layoutOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<bool>("checkShown");
    // A notice has OK alone, further right: it spans 270 to 350 and would overlap Cancel, which
    // starts at 306. In both question modes OK moves to 206 and ends at 286, leaving 20 pixels
    // before Cancel.
    QTest::newRow("0 notice") << kTipsNotice << 270 << false << false;
    QTest::newRow("1 question") << kTipsQuestion << 206 << true << false;
    QTest::newRow("2 question with delete") << kTipsQuestionWithDelete << 206 << true << true;
}

void MessageBoxTest::layoutOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(int, okLeft);
    QFETCH(bool, cancelShown);
    QFETCH(bool, checkShown);
    TForm_Tips box;
    // The checks run while the box is open, because isVisible() of a child is false whenever its
    // window is hidden. Cancel's geometry is compared in the notice too, where it is hidden but
    // keeps its place.
    ShowAndAnswer(box, "text", mode, [&](TForm_Tips& shown) {
        QCOMPARE(shown.OK_button->geometry(), QRect(okLeft, 172, 80, 26));
        QCOMPARE(shown.Cancel_button->isVisible(), cancelShown);
        QCOMPARE(shown.Cancel_button->geometry(), QRect(306, 172, 80, 26));
        QCOMPARE(shown.Delete_check->isVisible(), checkShown);
        QCOMPARE(shown.Delete_check->text(), QStringLiteral("I would like to delete source video file."));
        Click(*shown.OK_button);
    });
}

void MessageBoxTest::results_data()
{
    // A control is the object name of a button for findChild, except "Escape" and "Enter", which
    // results() turns into key presses on the box itself.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("result");
    QTest::newRow("OK confirms") << "OK_button" << kTipsConfirmed;
    QTest::newRow("Cancel declines") << "Cancel_button" << kTipsDeclined;
    QTest::newRow("the close box declines") << "Close_box" << kTipsDeclined;
    QTest::newRow("Escape declines") << "Escape" << kTipsDeclined;
    QTest::newRow("Enter confirms") << "Enter" << kTipsConfirmed;
}

void MessageBoxTest::results()
{
    QFETCH(QString, control);
    QFETCH(int, result);
    TForm_Tips box;
    // The question mode is used because it shows Cancel as well as OK, so every row has its
    // control on screen.
    const int answer = ShowAndAnswer(box, "Do you want to save changes?", kTipsQuestion, [&](TForm_Tips& shown) {
        if (control == QLatin1String("Escape"))
            QTest::keyClick(&shown, Qt::Key_Escape);
        else if (control == QLatin1String("Enter"))
            QTest::keyClick(&shown, Qt::Key_Return);
        else
            Click(*shown.findChild<TGlintButton*>(control));
    });
    QCOMPARE(answer, result);
    QVERIFY(!box.isVisible());
}

// One box serves both messages: the notice has to undo what the question set, hiding Cancel and
// moving OK from 206 back to 270.
void MessageBoxTest::noticeAfterQuestionHidesCancel()
{
    TForm_Tips box;
    ShowAndAnswer(box, "question", kTipsQuestion, [](TForm_Tips& shown) { Click(*shown.Cancel_button); });
    ShowAndAnswer(box, "notice", kTipsNotice, [](TForm_Tips& shown) {
        QVERIFY(!shown.Cancel_button->isVisible());
        QCOMPARE(shown.OK_button->x(), 270);
        Click(*shown.OK_button);
    });
}

void MessageBoxTest::otherModesKeepTheLastLayout()
{
    TForm_Tips box;
    ShowAndAnswer(box, "with delete", kTipsQuestionWithDelete, [](TForm_Tips& shown) { Click(*shown.OK_button); });
    // Mode 7 is none of the three known modes, so Show leaves the buttons and the check box as the
    // mode before it set them. Starting from the question with delete makes that visible, since
    // everything is shown there.
    ShowAndAnswer(box, "mode 7", 7, [](TForm_Tips& shown) {
        QVERIFY(shown.Cancel_button->isVisible());
        QVERIFY(shown.Delete_check->isVisible());
        QCOMPARE(shown.OK_button->x(), 206);
        Click(*shown.Cancel_button);
    });
}

void MessageBoxTest::messageIsCutIntoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << "Cancel conversion?" << QStringList{"Cancel conversion?"};
    // A return separates lines rather than ending them, so n breaks give n + 1 lines: two returns
    // here give three.
    QTest::newRow("two carriage returns") << "a\rb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("CR LF is one break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\r\rb" << QStringList{"a", "", "b"};
    // The text after the last return counts as a line even when it is empty. By the same rule an
    // empty message gives one empty line, not an empty list.
    QTest::newRow("trailing return") << "a\r" << QStringList{"a", ""};
    QTest::newRow("empty") << "" << QStringList{""};
}

void MessageBoxTest::messageIsCutIntoLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList cut;
    for (const std::string& line : MessageLines(text.toStdString()))
        cut << QString::fromStdString(line);
    QCOMPARE(cut, lines);
}

void MessageBoxTest::showsTheLinesOfTheMessage()
{
    TForm_Tips box;
    ShowAndAnswer(box, "1 task has been finished.\rDo you want to open output folder?\rThird", kTipsQuestion,
                  [](TForm_Tips& shown) {
                      QCOMPARE(shown.ShownLines(),
                               (QStringList{"1 task has been finished.", "Do you want to open output folder?",
                                            "Third"}));
                      QVERIFY(shown.Memo1->isReadOnly());
                      Click(*shown.OK_button);
                  });
    // The next message replaces the lines.
    ShowAndAnswer(box, "only", kTipsNotice, [](TForm_Tips& shown) {
        // Comparing the whole list proves that none of the three earlier lines is left behind.
        QCOMPARE(shown.ShownLines(), QStringList{"only"});
        Click(*shown.OK_button);
    });
}

void MessageBoxTest::deleteSourceIsReadAfterClosing()
{
    TForm_Tips box;
    QVERIFY(box.DeleteSourceChecked());  // ticked at creation
    const int answer = ShowAndAnswer(box, "Delete?", kTipsQuestionWithDelete, [](TForm_Tips& shown) {
        // The click goes 8 pixels from the left edge at half height, onto the box of the control
        // rather than somewhere along its wide label.
        QTest::mouseClick(shown.Delete_check, Qt::LeftButton, {}, QPoint(8, shown.Delete_check->height() / 2));
        Click(*shown.OK_button);
    });
    QCOMPARE(answer, kTipsConfirmed);
    // The tick is read from the box after Show has returned, so closing must not reset it.
    QVERIFY(!box.DeleteSourceChecked());
}

void MessageBoxTest::frame()
{
    TForm_Tips box;
    QCOMPARE(box.size(), QSize(400, 210));
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The close box ends at 370 + 24 = 394, 6 pixels short of the right edge of the 400 pixel wide
    // window.
    QCOMPARE(box.CloseBox()->geometry(), QRect(370, 1, 24, 24));
    // An empty region contains no point, so the corner check below would also pass for a box
    // without a mask. This line rules that out.
    QVERIFY(!box.mask().isEmpty());
    QVERIFY(!box.mask().contains(QPoint(0, 0)));  // the rounded corner
}

void MessageBoxTest::queueHandsOutMessagesInOrder()
{
    // The queue is tested without a window. Add returns a ticket, TakeNext opens the oldest
    // waiting message, and Answer closes the open one, which has to happen before TakeNext hands
    // out another.
    NoticeQueue queue;
    const int first = queue.Add("first", kTipsNotice);
    QCOMPARE(queue.TakeNext()->text, std::string("first"));
    // Three arrive while the first shows: none is handed out meanwhile.
    const int second = queue.Add("second", kTipsNotice);
    const int third = queue.Add("third", kTipsQuestion);
    queue.Add("fourth", kTipsNotice);
    QVERIFY(!queue.TakeNext());
    // The open message is not counted: four were added and one was taken.
    QCOMPARE(queue.Waiting(), 3);
    // Gives up the claim on the second message's result. It is still shown in its turn, but its
    // answer is not kept.
    queue.Unwaited(second);
    queue.Answer({kTipsConfirmed, false});
    QVERIFY(queue.Answered(first));
    QStringList order;
    while (const auto next = queue.TakeNext()) {
        order << QString::fromStdString(next->text);
        // Only the third message is declined, so its result can be told from the others when it is
        // read back by ticket.
        queue.Answer({next->ticket == third ? kTipsDeclined : kTipsConfirmed, next->ticket == third});
    }
    QCOMPARE(order, (QStringList{"second", "third", "fourth"}));
    QVERIFY(!queue.Answered(second));  // nobody waits for it
    QCOMPARE(queue.TakeAnswer(third).result, kTipsDeclined);
    QVERIFY(!queue.Answered(third));  // taken once
    // The first answer is still there after three later ones, and is taken after the third's:
    // answers are kept by ticket, not by order.
    QCOMPARE(queue.TakeAnswer(first).result, kTipsConfirmed);
}

void MessageBoxTest::threeNoticesRaisedWhileOneIsOpenAreAllShownInOrder()
{
    TForm_Tips box;
    QStringList shown;
    const int answer = ShowAndAnswer(box, "first", kTipsNotice, [&](TForm_Tips& open) {
        // Raised by events while the first is open: none holds its caller.
        for (const char* text : {"second", "third", "fourth"})
            QCOMPARE(open.Show(text, kTipsNotice), kTipsConfirmed);
        QCOMPARE(open.Waiting(), 3);
        // The box stays visible between messages: a click on OK puts the next one into it at once,
        // so the loop reads and clicks four times and ends when the queue is empty.
        while (open.isVisible()) {
            shown << open.ShownLines().join(QLatin1Char('|'));
            Click(*open.OK_button);
        }
    });
    QCOMPARE(answer, kTipsConfirmed);
    QCOMPARE(shown, (QStringList{"first", "second", "third", "fourth"}));
    QCOMPARE(box.Waiting(), 0);
}

void MessageBoxTest::aQuestionRaisedWhileANoticeIsOpenWaitsForItsTurn()
{
    TForm_Tips box;
    QStringList shown;
    // Starts at -1, so a Show that was never reached does not pass for a real answer.
    int question = -1;
    const int answer = ShowAndAnswer(box, "The batch is over.", kTipsNotice, [&](TForm_Tips& open) {
        // While the question waits, the user reads the notice, then
        // declines the question with the delete box unticked.
        QTimer::singleShot(0, &open, [&] {
            shown << open.ShownLines().join(QLatin1Char('|'));
            Click(*open.OK_button);
            // Read straight after the click, without going back to the event loop: the question
            // has already taken the notice's place in the box.
            shown << open.ShownLines().join(QLatin1Char('|'));
            QCOMPARE(open.Delete_check->isVisible(), true);
            QTest::mouseClick(open.Delete_check, Qt::LeftButton, {}, QPoint(8, open.Delete_check->height() / 2));
            Click(*open.Cancel_button);
        });
        // Two Show calls are active here, one inside the other, and each returns the answer to its
        // own message: declined for this one, confirmed for the outer one.
        question = open.Show("Delete it?", kTipsQuestionWithDelete);
        QVERIFY(!open.DeleteSourceChecked());
    });
    QCOMPARE(answer, kTipsConfirmed);
    QCOMPARE(question, kTipsDeclined);
    QCOMPARE(shown, (QStringList{"The batch is over.", "Delete it?"}));
    QVERIFY(!box.isVisible());
}

void MessageBoxTest::dismissClosesOnlyAQuestion()
{
    TForm_Tips box;
    const int notice = ShowAndAnswer(box, "notice", kTipsNotice, [](TForm_Tips& open) {
        // Dismiss does nothing to a notice, which still needs its OK. Below, it closes a question
        // with the same result as Cancel.
        open.Dismiss();
        QVERIFY(open.isVisible());
        Click(*open.OK_button);
    });
    QCOMPARE(notice, kTipsConfirmed);
    const int question = ShowAndAnswer(box, "Cancel conversion?", kTipsQuestion, [](TForm_Tips& open) {
        open.Dismiss();
        QVERIFY(!open.isVisible());
    });
    QCOMPARE(question, kTipsDeclined);
}

// The test class with Q_OBJECT stands in this .cpp file, so moc's output is included after it.
// Without that the program does not link.
QTEST_MAIN(MessageBoxTest)
#include "test_message_box.moc"
