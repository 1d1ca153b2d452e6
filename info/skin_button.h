#pragma once
// An image button made from its strip in the program folder's skins/,
// placed and named, with its hover fade on.

#include <QRect>
#include <QString>

class QWidget;

namespace orvanta {

class TGlintButton;

TGlintButton* SkinButton(QWidget* parent, const char* name, const char* picture, QRect place,
                         const QString& tip = {});

}  // namespace orvanta
