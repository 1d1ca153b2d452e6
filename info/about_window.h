#pragma once
// TForm_about: the about box, 500 x 330. Background picture, close box and
// the version label `ver` ("6.4", bold green) from which the update check
// reads the program's version.

#include <QString>

#include "info/picture_dialog.h"
#include "info/update_version.h"

namespace orvanta {

class TGlintLabel;

class TForm_about : public PictureDialog {
    Q_OBJECT

public:
    static constexpr const char* kVersion = kProgramVersion;

    explicit TForm_about(QWidget* parent = nullptr);

    // The text of `ver`.
    QString VersionText() const;

    TGlintLabel* ver = nullptr;
};

}  // namespace orvanta
