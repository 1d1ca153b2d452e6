/*
 * Builds the about box on PictureDialog, adding one label that both shows the version and serves
 * as the source VersionText reads back, so changing the caption changes the reported version.
 */
#include "info/about_window.h"

#include <QFont>

#include "widgets/glint_label.h"

namespace orvanta {

namespace {
const QColor kDoneGreen(46, 160, 90);
}  // namespace

TForm_about::TForm_about(QWidget* parent)
    : PictureDialog(QSize(500, 330), QStringLiteral("About"), QStringLiteral("skins/about_bg.png"), 0, parent)
{
    setObjectName(QStringLiteral("Form_about"));
    ver = new TGlintLabel(QString::fromLatin1(kVersion), this);
    ver->setObjectName(QStringLiteral("ver"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    ver->setFont(font);
    ver->setFontColor(kDoneGreen);
    ver->setTransparent(true);
    // Fixed pixels, matched to the fixed 500 x 330 window.
    ver->setGeometry(232, 167, 60, 20);
}

QString TForm_about::VersionText() const
{
    return ver->Caption();
}

}  // namespace orvanta
