/*
 * Runs the queued messages through one reused window. Show() queues a text and normally blocks in
 * its own event loop, while presentNext() puts the oldest waiting message on screen. The buttons,
 * Enter, Esc and Dismiss() all end in done(), which hides the window, files the answer under its
 * ticket, wakes the waiting Show() and presents the next message. Loops can nest when a message is
 * raised while another waits, so waiters_ maps each ticket to its own loop.
 */
#include "info/tips_window.h"

#include "widgets/house_palette.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "info/message_lines.h"
#include "info/skin_button.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {
constexpr int kButtonTop = 172;
constexpr int kNoticeOkLeft = 270;
constexpr int kQuestionOkLeft = 206;
constexpr int kCancelLeft = 306;
constexpr QSize kButtonSize(80, 26);
}  // namespace

TForm_Tips::TForm_Tips(QWidget* parent)
    : PictureDialog(QSize(400, 210), QStringLiteral("Tips"), QStringLiteral("skins/tips_bg.png"), 20, parent)
{
    setObjectName(QStringLiteral("Form_Tips"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Image1 = new TGlintImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(22, 50, 40, 40);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(76, 44, 308, 80);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus the text cannot take Enter or Esc away from the dialog's keyPressEvent; the
    // check box is set the same way.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(PaletteSheet(QStringLiteral(
        "QPlainTextEdit { background: transparent; color: @text; font-family: @font; font-size: 12px; }")));
    Memo1->viewport()->setAutoFillBackground(false);

    Delete_check = new QCheckBox(QString::fromLatin1(kDeleteSourceText), this);
    Delete_check->setObjectName(QStringLiteral("Delete_check"));
    Delete_check->setGeometry(76, 132, 308, 20);
    Delete_check->setChecked(true);
    Delete_check->setFocusPolicy(Qt::NoFocus);
    Delete_check->setStyleSheet(SkinStyleSheet(QString::fromStdString(ProgramFolder())));

    OK_button = SkinButton(this, "OK_button", "btn_ok.png", QRect(QPoint(), kButtonSize));
    Cancel_button = SkinButton(this, "Cancel_button", "btn_cancel.png", QRect(QPoint(), kButtonSize));
    connect(OK_button, &TGlintButton::clicked, this, [this] { done(kTipsConfirmed); });
    connect(Cancel_button, &TGlintButton::clicked, this, &TForm_Tips::reject);

    LayoutForMode();
}

int TForm_Tips::Show(const std::string& text, int mode)
{
    // Read before presentNext(), which may make this very message the showing one.
    const bool busy = queue_.Showing().has_value();
    const int ticket = queue_.Add(text, mode);
    presentNext();
    if (busy && mode == kTipsNotice) {
        queue_.Unwaited(ticket);
        return kTipsConfirmed;
    }
    QEventLoop loop;
    waiters_[ticket] = &loop;
    // An answer that arrived during presentNext() found no waiter to wake, so entering the loop
    // then would wait for an exit that never comes.
    if (!queue_.Answered(ticket))
        loop.exec(QEventLoop::DialogExec);
    waiters_.erase(ticket);
    const MessageAnswer answer = queue_.TakeAnswer(ticket);
    // Taken from this ticket's answer and not from the check box, because done() may already have
    // put the next message on screen.
    deleteChecked_ = answer.deleteSource;
    return answer.result;
}

void TForm_Tips::presentNext()
{
    const std::optional<QueuedMessage> next = queue_.TakeNext();
    if (!next)
        return;
    Tag = next->mode;
    Message = QString::fromStdString(next->text);
    CentreOn(owner_ != nullptr && owner_->isVisible() ? owner_ : nullptr);
    // Qt applies a modality change when a window is next shown, so it is set while the box is
    // still hidden.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void TForm_Tips::done(int result)
{
    // Hiding comes first: show() on a visible window would raise no showEvent, and the next
    // message's text would not be filled in.
    PictureDialog::done(result);
    // A copy, since Answer() clears the queue's showing entry and the ticket is needed after it.
    const std::optional<QueuedMessage> answered = queue_.Showing();
    if (!answered)
        return;
    queue_.Answer({result, Delete_check->isChecked()});
    // exit() just flags the loop; Show() resumes after this method has returned and any loop
    // nested inside its own has ended.
    if (const auto waiter = waiters_.find(answered->ticket); waiter != waiters_.end())
        waiter->second->exit();
    presentNext();
}

bool TForm_Tips::DeleteSourceChecked() const
{
    return deleteChecked_;
}

// Only a question can become moot; a notice still has to be read.
void TForm_Tips::Dismiss()
{
    if (isVisible() && Tag != kTipsNotice)
        done(kTipsDeclined);
}

void TForm_Tips::LayoutForMode()
{
    if (Tag != kTipsNotice && Tag != kTipsQuestion && Tag != kTipsQuestionWithDelete)
        return;
    const bool question = Tag != kTipsNotice;
    OK_button->move(question ? kQuestionOkLeft : kNoticeOkLeft, kButtonTop);
    Cancel_button->move(kCancelLeft, kButtonTop);
    Cancel_button->setVisible(question);
    Delete_check->setVisible(Tag == kTipsQuestionWithDelete);
    Image1->setPicture(ProgramPicture(question ? QStringLiteral("skins/tips_question.png")
                                               : QStringLiteral("skins/tips_info.png")));
}

QStringList TForm_Tips::ShownLines() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TForm_Tips::reject()
{
    // QDialog's own reject() would close with 0, while callers expect kTipsDeclined, which is 1.
    done(kTipsDeclined);
}

void TForm_Tips::showEvent(QShowEvent* event)
{
    Memo1->clear();
    for (const std::string& line : MessageLines(Message.toStdString()))
        Memo1->appendPlainText(QString::fromStdString(line));
    // Appending can leave a long message scrolled to its end; this brings the first line back into
    // view.
    Memo1->moveCursor(QTextCursor::Start);
    setResult(0);
    LayoutForMode();
    PictureDialog::showEvent(event);
    raise();
    activateWindow();
}

void TForm_Tips::keyPressEvent(QKeyEvent* event)
{
    // Confirms in every mode and with any modifier held, before the base class looks for a default
    // button; Esc passes on and arrives at reject().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(kTipsConfirmed);
        return;
    }
    PictureDialog::keyPressEvent(event);
}

}  // namespace orvanta
