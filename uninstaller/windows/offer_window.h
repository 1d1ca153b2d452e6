#pragma once
// TForm_buy: the offer dismantor shows first, 399 x 475, borderless, with
// 9-pixel rounded corners and one background picture; dragging the picture
// with any button but the right one moves it. Buy_button opens the
// discounted purchase page and ends with Rejected (nothing is removed);
// OK_button ends with Accepted (the uninstall goes on).

#include <QDialog>
#include <QImage>

#include <functional>

namespace orvanta {

class TGlintButton;

class TForm_buy : public QDialog {
    Q_OBJECT

public:
    explicit TForm_buy(std::function<void()> openPurchasePage, QWidget* parent = nullptr);

    TGlintButton* Buy_button = nullptr;
    TGlintButton* OK_button = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage background_;
};

}  // namespace orvanta
