#pragma once
// TForm_wait: the small "Please wait..." window shown (not modal) while the
// user-interface thread is busy. It plays Load.gif from the program folder
// while it is shown and centres itself on its parent, the main window.

#include "info/picture_dialog.h"

class QLabel;
class QMovie;

namespace orvanta {

class TForm_wait : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kCornerEllipse = 9;
    static constexpr double kOpacity = 230.0 / 255.0;

    explicit TForm_wait(QWidget* parent = nullptr);

    QMovie* Movie() const { return movie_; }
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMovie* movie_ = nullptr;
};

}  // namespace orvanta
