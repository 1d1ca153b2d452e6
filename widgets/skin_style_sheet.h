#pragma once
// The style sheet of the standard Qt controls (lists, edit boxes, check
// boxes, radio buttons, labels) placed on the skinned dialogs, in the house
// palette, with the indicator pictures of skins/qss/ in the program folder.

#include <QString>

namespace orvanta {

// Labels named "fine" get the 11 px muted fine print, "compact" the 11 px
// body text of a caption that has little room.
QString SkinStyleSheet(const QString& programFolder);

}  // namespace orvanta
