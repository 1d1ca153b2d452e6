/*
 * Reads the named picture from disk at each call, relying on DismantorFolder() to end in "/".
 */
#include "uninstaller/windows/uninstaller_pictures.h"

#include "uninstaller/dismantor_folder.h"

namespace orvanta {

QImage UninstallerPicture(const char* name)
{
    return QImage(QString::fromStdString(DismantorFolder()) + QStringLiteral("skins/") + QLatin1String(name));
}

}  // namespace orvanta
