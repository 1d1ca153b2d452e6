#pragma once
// PictureDialog: what the small borderless windows share. A frameless
// dialog of fixed size drawn from one background picture, cut to a rounded
// outline, moved by pressing any mouse button but the right one on its
// background (optionally only within a top band), with a 24 x 24 close box
// at the top right that acts like Cancel. Esc is Cancel too, and Enter
// presses the dialog's default button where it has one.

#include <QDialog>
#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>

namespace orvanta {

class TGlintButton;

// The rounded outline of a window: corner ellipses of `ellipse` pixels.
QRegion RoundedWindowRegion(QSize size, int ellipse);
// A picture of the program folder (path relative to it); null when missing.
QImage ProgramPicture(const QString& relativePath);

class PictureDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCornerEllipse = 11;
    static constexpr int kCloseBoxSize = 24;
    // The close box's left edge lies this far from the right edge.
    static constexpr int kCloseBoxInset = 30;

    // background: relative to the program folder. dragBand: height of the
    // band that moves the window, 0 for the whole background.
    PictureDialog(QSize size, const QString& caption, const QString& background, int dragBand,
                  QWidget* parent);

    // Centres the window on owner (on the screen when owner is null).
    void CentreOn(const QWidget* owner);
    // CentreOn(owner), then exec().
    int ExecCentredOn(const QWidget* owner);

    TGlintButton* CloseBox() const { return closeBox_; }
    // The button Enter presses while it is shown and enabled (OK, usually).
    void SetDefaultButton(TGlintButton* button) { defaultButton_ = button; }
    const QImage& Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage background_;
    TGlintButton* closeBox_ = nullptr;
    TGlintButton* defaultButton_ = nullptr;
};

}  // namespace orvanta
