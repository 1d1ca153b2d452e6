#pragma once
// The style sheet of the standard controls (lists, edit box, check boxes,
// radio buttons, labels) placed on the Options pages, in the house palette,
// with the indicator pictures of skins/qss/ in the program folder.

#include <QString>

namespace orvanta {

// Labels named "fine" get the 11 px muted fine print, "compact" the 11 px
// body text of a caption that has little room.
QString OptionsStyleSheet(const QString& programFolder);

}  // namespace orvanta
