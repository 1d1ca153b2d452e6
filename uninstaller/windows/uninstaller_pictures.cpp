/*
 * Loads a skin picture by joining the program folder, skins/ and the given name.
 */
#include "uninstaller/windows/uninstaller_pictures.h"

#include "platform/program_folder.h"

namespace orvanta {

QImage UninstallerPicture(const char* name)
{
    return QImage(QString::fromStdString(ProgramFolder()) + QStringLiteral("skins/") + QLatin1String(name));
}

}  // namespace orvanta
