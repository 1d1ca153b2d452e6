/*
 * Loads one skin image from disk; programFolder must end in a slash, as none is added.
 */
#include "platform/qt/skin_picture.h"

#include <QString>

namespace orvanta {

QImage SkinPicture(const std::string& programFolder, const std::string& name)
{
    return QImage(QString::fromStdString(programFolder + "skins/" + name));
}

}  // namespace orvanta
