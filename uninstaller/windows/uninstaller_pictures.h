#pragma once
// Dismantor's pictures come from the installation's skins/ folder.

#include <QImage>
#include <QString>

namespace orvanta {

// skins/ + name in the program folder; a null image when missing.
QImage UninstallerPicture(const char* name);

}  // namespace orvanta
