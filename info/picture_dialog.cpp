/*
 * Builds a fixed-size window without a system frame and does its own painting, placing and key
 * handling. The constructor loads the background and sets up the mask, the mover and the close
 * box, so a derived class adds just its own controls. The close box and Esc both end in the
 * virtual reject(), which lets a derived class decide what closing means.
 */
#include "info/picture_dialog.h"

#include "widgets/house_palette.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/program_folder.h"
#include "platform/qt/window_mover.h"
#include "platform/qt/window_placement.h"
#include "widgets/glint_button.h"

namespace orvanta {

QRegion RoundedWindowRegion(QSize size, int ellipse)
{
    QPainterPath path;
    // ellipse is the full width of a corner's ellipse, so kCornerEllipse 11 gives a radius of 5.5.
    const qreal radius = ellipse / 2.0;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QImage ProgramPicture(const QString& relativePath)
{
    // The two parts are joined as they are, so the folder text has to end with its own separator.
    return QImage(QString::fromStdString(ProgramFolder()) + relativePath);
}

PictureDialog::PictureDialog(QSize size, const QString& caption, const QString& background, int dragBand,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), background_(ProgramPicture(background))
{
    setWindowTitle(caption);
    setFixedSize(size);
    setMask(RoundedWindowRegion(size, kCornerEllipse));
    new WindowMover(*this, dragBand);
    closeBox_ = new TGlintButton(this);
    closeBox_->setObjectName(QStringLiteral("Close_box"));
    closeBox_->setPicture(ProgramPicture(QStringLiteral("skins/btn_closebox.png")));
    closeBox_->setAni(true);
    // For a 400 wide window the box spans x 370 to 394, leaving 6 pixels at the right.
    closeBox_->setGeometry(size.width() - kCloseBoxInset, 1, kCloseBoxSize, kCloseBoxSize);
    connect(closeBox_, &TGlintButton::clicked, this, &QDialog::reject);
}

void PictureDialog::CentreOn(const QWidget* owner)
{
    if (owner == nullptr) {
        CentreOnScreen(*this);
        return;
    }
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
}

int PictureDialog::ExecCentredOn(const QWidget* owner)
{
    CentreOn(owner);
    return exec();
}

void PictureDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), palette::kCanvas);
    else
        painter.drawImage(0, 0, background_);
}

void PictureDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; Shift, Ctrl
    // or Alt still make the press not plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && defaultButton_ != nullptr && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        event->accept();
        defaultButton_->Activate();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvanta
