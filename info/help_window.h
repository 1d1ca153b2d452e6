#pragma once
// TForm_help: the "Help Center" window, 500 x 330. Background picture, close
// box and one large button that opens the online user guide.

#include <QString>
#include <functional>

#include "info/picture_dialog.h"

namespace orvanta {

class TGlintButton;

class TForm_help : public PictureDialog {
    Q_OBJECT

public:
    static constexpr const char* kGuideAddress = "https://www.orvanta.app/guide/";
    // Opens a web address (the program hands it to the desktop shell).
    using AddressOpener = std::function<void(const QString& address)>;

    TForm_help(AddressOpener openAddress, QWidget* parent);

    TGlintButton* Guide_button = nullptr;

private:
    void Guide_buttonClick();

    AddressOpener openAddress_;
};

}  // namespace orvanta
