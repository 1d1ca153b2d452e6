/*
 * Builds the help window on PictureDialog and routes its one button to an address opener supplied
 * by the caller, so the window itself does not know how addresses are opened.
 */
#include "info/help_window.h"

#include "widgets/glint_button.h"

namespace orvanta {

TForm_help::TForm_help(AddressOpener openAddress, QWidget* parent)
    : PictureDialog(QSize(500, 330), QStringLiteral("Help Center"), QStringLiteral("skins/help_bg.png"), 0,
                    parent),
      openAddress_(std::move(openAddress))
{
    setObjectName(QStringLiteral("Form_help"));
    Guide_button = new TGlintButton(this);
    Guide_button->setObjectName(QStringLiteral("Guide_button"));
    Guide_button->setPicture(ProgramPicture(QStringLiteral("skins/btn_guide.png")));
    Guide_button->setAni(true);
    Guide_button->setGeometry(130, 232, 239, 50);
    Guide_button->setCursor(Qt::PointingHandCursor);
    connect(Guide_button, &TGlintButton::clicked, this, &TForm_help::Guide_buttonClick);
}

void TForm_help::Guide_buttonClick()
{
    // An empty std::function would throw when called; without an opener the click does nothing.
    if (openAddress_)
        openAddress_(QString::fromLatin1(kGuideAddress));
}

}  // namespace orvanta
