#pragma once
// An image button of the main window from its skins/ strip, in its place.

#include <QRect>
#include <QString>

class QWidget;

namespace orvanta {

class TGlintButton;

TGlintButton* SkinButton(QWidget* parent, const char* name, const char* picture, QRect place, const QString& tip);

}  // namespace orvanta
