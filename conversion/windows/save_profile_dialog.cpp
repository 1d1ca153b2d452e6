/*
 * Asks for a profile name in a small window. Each button ends the dialog with its own result code,
 * and AskName turns that code into either the typed text or nothing. The widgets are built once in
 * the constructor, so the same window can be asked again; AskName refills the edit box before
 * showing it, and showEvent then puts the focus there.
 */
#include "conversion/windows/save_profile_dialog.h"

#include "widgets/house_palette.h"

#include <QLineEdit>
#include <QPainter>

#include "widgets/dialog_chrome.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {

constexpr int kFooterTop = 138;

}  // namespace

TForm_saveof::TForm_saveof(QWidget* parent)
    : PictureDialog(QSize(400, 180), QStringLiteral("Save as"), QString(), 0, parent)
{
    setObjectName(QStringLiteral("Form_saveof"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setStyleSheet(SkinStyleSheet(QString::fromStdString(ProgramFolder())));
    // The close box does what Cancel does: nothing is saved.
    disconnect(CloseBox(), nullptr, this, nullptr);
    // The disconnect has to come first: it drops every connection from the close box to this
    // window and would drop this one too.
    connect(CloseBox(), &TGlintButton::clicked, this, [this] { done(kCancelResult); });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(24, 84, 353, 21);

    ok_button = new TGlintButton(this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    ok_button->setPicture(ProgramPicture(QStringLiteral("skins/btn_ok.png")));
    ok_button->move(208, 150);
    connect(ok_button, &TGlintButton::clicked, this, [this] { done(kSaveResult); });

    cancel_button = new TGlintButton(this);
    cancel_button->setObjectName(QStringLiteral("cancel_button"));
    cancel_button->setPicture(ProgramPicture(QStringLiteral("skins/btn_cancel.png")));
    cancel_button->move(304, 150);
    connect(cancel_button, &TGlintButton::clicked, this, [this] { done(kCancelResult); });
    // Enter in the edit box emits the OK button's own clicked signal, so it takes the same path to
    // kSaveResult.
    connect(Edit1, &QLineEdit::returnPressed, ok_button, &TGlintButton::clicked);
}

std::optional<std::string> TForm_saveof::AskName(const QWidget* owner, const std::string& name)
{
    Edit1->setText(QString::fromStdString(name));
    if (ExecCentredOn(owner) != kSaveResult)
        return std::nullopt;
    // OK on an empty box gives an empty string, not nothing, so the caller has to check for it.
    return Edit1->text().toStdString();
}

void TForm_saveof::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    Edit1->setFocus();
    // With the suggested name selected, the first key typed replaces it.
    Edit1->selectAll();
}

void TForm_saveof::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDialogChrome(painter, size(), windowTitle(), kFooterTop);
    painter.setPen(QColor(palette::kText));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(24, 44, 353, 32), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                     QStringLiteral("Save the current settings as a user profile named:"));
}

}  // namespace orvanta
