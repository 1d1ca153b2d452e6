#pragma once
// TForm_Tips: the message box, 400 x 210, stay-on-top. Tag selects the
// layout when it is shown: 0 a notice (OK at x 270), 1 a question (OK at
// 206, Cancel at 306), 2 a question with the "delete source" check box;
// any other Tag keeps the layout it had. OK closes with 2, Cancel, the
// close box and Escape with 1.
//
// One box serves the whole program: a message raised while another is open
// is queued and shown when that one is answered, all of them in the order
// they came. A question waits for its turn and its answer; a notice behind
// an open message does not hold up its caller.

#include <QString>
#include <QStringList>

#include <map>

#include "info/message_box.h"
#include "info/notice_queue.h"
#include "info/picture_dialog.h"

class QCheckBox;
class QEventLoop;
class QPlainTextEdit;

namespace orvanta {

class TGlintButton;
class TGlintImage;

class TForm_Tips : public PictureDialog, public MessageBox {
    Q_OBJECT

public:
    static constexpr const char* kDeleteSourceText = "I would like to delete source video file.";

    explicit TForm_Tips(QWidget* parent = nullptr);

    // The window it centres on when that is visible (the main window); else
    // it centres on the screen.
    void SetOwnerWindow(const QWidget* owner) { owner_ = owner; }

    int Show(const std::string& text, int mode) override;
    bool DeleteSourceChecked() const override;
    void Dismiss() override;

    int Tag = kTipsNotice;
    // The message as the caller set it; cut into lines when shown.
    QString Message;

    TGlintImage* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* Delete_check = nullptr;
    TGlintButton* OK_button = nullptr;
    TGlintButton* Cancel_button = nullptr;

    // Places the buttons, the check box and the icon for Tag.
    void LayoutForMode();
    // The lines shown in Memo1.
    QStringList ShownLines() const;
    // Messages waiting behind the one that shows.
    int Waiting() const { return queue_.Waiting(); }

public slots:
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the oldest waiting message when none shows.
    void presentNext();

    const QWidget* owner_ = nullptr;
    NoticeQueue queue_;
    std::map<int, QEventLoop*> waiters_;
    bool deleteChecked_ = true;
};

}  // namespace orvanta
