#pragma once
// TForm_nonew: the no-update window, the same size and look as the
// new-version window: "You have the latest version now!" and "No update
// is available. ", an OK button and a close box, both closing it.

#include "info/picture_dialog.h"

namespace orvanta {

class TGlintButton;
class TGlintLabel;

class TForm_nonew : public PictureDialog {
    Q_OBJECT

public:
    static constexpr const char* kLatestText = "You have the latest version now!";
    static constexpr const char* kNoUpdateText = "No update is available. ";

    explicit TForm_nonew(QWidget* parent = nullptr);

    TGlintLabel* Latest_label = nullptr;
    TGlintLabel* NoUpdate_label = nullptr;
    TGlintButton* OK_button = nullptr;
};

}  // namespace orvanta
