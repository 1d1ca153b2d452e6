/*
 * Builds a small fixed-size window with a caption and a progress bar, and leaves its whole
 * lifetime to the caller. RunModal blocks in the dialog's own event loop, so SetProgress and
 * Finish have to arrive from events handled while it runs. Finish ends that loop with accept(),
 * and RunModal then returns QDialog::Accepted.
 */
#include "info/subtitle_wait_window.h"

#include "widgets/house_palette.h"

#include <QFont>

#include "info/skin_progress_bar.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

namespace orvanta {

TForm_sub_wait::TForm_sub_wait(QWidget* parent)
    : PictureDialog(QSize(358, 85), QStringLiteral("Subtitles"), QStringLiteral("skins/subwait_bg.png"), 22, parent)
{
    setObjectName(QStringLiteral("Form_sub_wait"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // reject() is overridden to do nothing, so the window offers no close box.
    CloseBox()->hide();

    Label1 = new TGlintLabel(QString::fromLatin1(kText), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    Label1->setFont(font);
    Label1->setFontColor(QColor(palette::kText));
    Label1->setTransparent(true);
    Label1->setGeometry(16, 32, 326, 18);

    ProgressBar1 = new SkinProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(16, 58, 326, 12);
    ProgressBar1->setPictures(ProgramPicture(QStringLiteral("skins/progress_track.png")),
                              ProgramPicture(QStringLiteral("skins/progress_fill.png")));
}

int TForm_sub_wait::RunModal()
{
    return exec();
}

void TForm_sub_wait::SetProgress(int percent)
{
    ProgressBar1->setValue(percent);
}

void TForm_sub_wait::Finish()
{
    accept();
}

void TForm_sub_wait::showEvent(QShowEvent* event)
{
    CentreOn(parentWidget());
    // Resets the bar on every showing, so a second run doesn't open at the old value; progress set
    // before RunModal is lost here.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    PictureDialog::showEvent(event);
}

}  // namespace orvanta
