/*
 * Builds a small translucent window with an animation that runs while the window is shown. The
 * constructor lays out the picture and loads the movie; the show and hide events start and stop
 * it, so callers need nothing beyond show() and hide().
 */
#include "info/wait_window.h"

#include <QLabel>
#include <QMovie>

#include "platform/program_folder.h"
#include "widgets/glint_button.h"

namespace orvanta {

TForm_wait::TForm_wait(QWidget* parent)
    : PictureDialog(QSize(180, 108), QStringLiteral("Please wait"), QStringLiteral("skins/wait_bg.png"), 0, parent)
{
    setObjectName(QStringLiteral("Form_wait"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowOpacity(kOpacity);
    setMask(RoundedWindowRegion(size(), kCornerEllipse));
    CloseBox()->hide();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Centred across the 180-pixel width: (180 - 48) / 2 = 66.
    Image1->setGeometry(66, 14, 48, 48);
    movie_ = new QMovie(QString::fromStdString(ProgramFolder() + "Load.gif"), QByteArray(), this);
    Image1->setMovie(movie_);
}

void TForm_wait::showEvent(QShowEvent* event)
{
    // Done at each show, since the parent may have moved since the last one.
    CentreOn(parentWidget());
    movie_->start();
    PictureDialog::showEvent(event);
}

void TForm_wait::hideEvent(QHideEvent* event)
{
    movie_->stop();
    PictureDialog::hideEvent(event);
}

}  // namespace orvanta
