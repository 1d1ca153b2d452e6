#pragma once
// TForm_saveof: the small window that asks for the name of a new user
// profile. OK closes it with the result 1 (save), Cancel with 2 (do not
// save); its close box does nothing.

#include <QString>
#include <optional>
#include <string>

#include "info/picture_dialog.h"

class QLineEdit;

namespace orvanta {

class TGlintButton;

class TForm_saveof : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kSaveResult = 1;
    static constexpr int kCancelResult = 2;

    explicit TForm_saveof(QWidget* parent = nullptr);

    // Pre-fills the edit box with name, shows the window centred on owner
    // and returns the name typed, or nothing when the user cancelled.
    std::optional<std::string> AskName(const QWidget* owner, const std::string& name);

    QLineEdit* Edit1 = nullptr;
    TGlintButton* ok_button = nullptr;
    TGlintButton* cancel_button = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanta
