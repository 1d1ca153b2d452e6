/*
 * Gathers the set-up steps of a skinned image button in one call; the parent owns the result, and
 * connecting its click is left to the caller.
 */
#include "info/skin_button.h"

#include "info/picture_dialog.h"
#include "widgets/glint_button.h"

namespace orvanta {

TGlintButton* SkinButton(QWidget* parent, const char* name, const char* picture, QRect place, const QString& tip)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(ProgramPicture(QStringLiteral("skins/") + QLatin1String(picture)));
    button->setAni(true);
    button->setGeometry(place);
    button->setToolTip(tip);
    return button;
}

}  // namespace orvanta
