#pragma once
// Dismantor's pictures come from the skins/ folder of its own installation.

#include <QImage>
#include <QString>

namespace orvanta {

// skins/ + name in dismantor's folder; a null image when missing.
QImage UninstallerPicture(const char* name);

}  // namespace orvanta
