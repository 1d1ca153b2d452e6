#pragma once
// TForm_havenew: the new-version window, 400 x 210, stay-on-top, rounded
// with 9-pixel corners, moved by its top 20 pixels. The upper label holds
// the update's message, the lower one its link in blue underlined type;
// clicking the link asks openLink (the shell opens only http and https
// addresses). A close box and Close_button close it; UpdateLog_button asks
// openUpdateLog.

#include <QString>

#include <functional>

#include "info/picture_dialog.h"

class QLabel;

namespace orvanta {

class TGlintButton;
class TGlintLabel;

class TForm_havenew : public PictureDialog {
    Q_OBJECT

public:
    using Open = std::function<void(const QString& address)>;

    TForm_havenew(Open openLink, std::function<void()> openUpdateLog, QWidget* parent = nullptr);

    // The message and link of the update; shown as given.
    void SetNotice(const QString& message, const QString& link);

    QLabel* Message_label = nullptr;
    TGlintLabel* Link_label = nullptr;
    TGlintButton* Close_button = nullptr;
    TGlintButton* UpdateLog_button = nullptr;

private:
    Open openLink_;
};

}  // namespace orvanta
