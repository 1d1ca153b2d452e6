#pragma once
// Pictures of the program folder: skins/ holds the window backgrounds,
// button strips and icons the windows are drawn from.

#include <QImage>

#include <string>

namespace orvanta {

// programFolder + "skins/" + name; a null image when the file is missing.
QImage SkinPicture(const std::string& programFolder, const std::string& name);

}  // namespace orvanta
