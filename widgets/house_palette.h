#pragma once
// The house palette and type every window draws with: the light greys of
// the base, one accent blue, and the text colours. Painting code takes the
// QRgb values; style sheets name them as @canvas, @text, ... and go through
// PaletteSheet.

#include <QColor>
#include <QString>

namespace orvanta::palette {

constexpr QRgb kCanvas = qRgb(237, 238, 242);
constexpr QRgb kTabHover = qRgb(222, 223, 230);
constexpr QRgb kTab = qRgb(204, 206, 216);
constexpr QRgb kLine = qRgb(173, 174, 179);
constexpr QRgb kText = qRgb(50, 50, 50);
constexpr QRgb kFineText = qRgb(118, 122, 133);
constexpr QRgb kDisabledText = qRgb(165, 168, 176);
constexpr QRgb kDisabledFill = qRgb(245, 246, 248);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kAccent = qRgb(38, 120, 221);
constexpr QRgb kAccentPale = qRgb(235, 240, 250);
constexpr QRgb kHeaderTop = qRgb(36, 42, 56);
constexpr QRgb kHeaderBottom = qRgb(28, 33, 45);
constexpr QRgb kHeaderText = qRgb(246, 247, 250);

// Arial as the windows name it (Liberation Sans on Linux).
inline const QString kFontFamily = QStringLiteral("Arial");

}  // namespace orvanta::palette

namespace orvanta {

// sheet with every @name of the palette replaced by its rgb(...) and @font
// by the house family.
QString PaletteSheet(const QString& sheet);

}  // namespace orvanta
