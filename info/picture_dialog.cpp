#include "info/picture_dialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include "platform/program_folder.h"
#include "widgets/glint_button.h"

namespace orvanta {

QRegion RoundedWindowRegion(QSize size, int ellipse)
{
    QPainterPath path;
    const qreal radius = ellipse / 2.0;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QImage ProgramPicture(const QString& relativePath)
{
    return QImage(QString::fromStdString(ProgramFolder()) + relativePath);
}

PictureDialog::PictureDialog(QSize size, const QString& caption, const QString& background, int dragBand,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), background_(ProgramPicture(background)),
      dragBand_(dragBand)
{
    setWindowTitle(caption);
    setFixedSize(size);
    setMask(RoundedWindowRegion(size, kCornerEllipse));
    closeBox_ = new TGlintButton(this);
    closeBox_->setObjectName(QStringLiteral("Close_box"));
    closeBox_->setPicture(ProgramPicture(QStringLiteral("skins/btn_closebox.png")));
    closeBox_->setAni(true);
    closeBox_->setGeometry(size.width() - kCloseBoxInset, 1, kCloseBoxSize, kCloseBoxSize);
    connect(closeBox_, &TGlintButton::clicked, this, &QDialog::reject);
}

void PictureDialog::CentreOn(const QWidget* owner)
{
    QRect area;
    if (owner != nullptr)
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

int PictureDialog::ExecCentredOn(const QWidget* owner)
{
    CentreOn(owner);
    return exec();
}

bool PictureDialog::InDragZone(QPoint at) const
{
    return rect().contains(at) && (dragBand_ <= 0 || at.y() < dragBand_);
}

void PictureDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), QColor(237, 238, 242));
    else
        painter.drawImage(0, 0, background_);
}

void PictureDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton || !InDragZone(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The window manager moves the window where it can; elsewhere we follow
    // the mouse ourselves.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void PictureDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

void PictureDialog::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace orvanta
