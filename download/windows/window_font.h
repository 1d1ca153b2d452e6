#pragma once
// The house font (Arial) at a pixel size, for the download windows' text.

#include <QFont>

#include "widgets/house_palette.h"

namespace orvanta {

inline QFont HouseFont(int pixelSize, bool bold = false)
{
    QFont font(palette::kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace orvanta
