/*
 * Adds two flips and two quarter turns to the shared editing window, with CropSession holding the
 * working values. A click changes the session and then passes through orientationChanged, which
 * updates Reset and redraws the result. The base class calls back into previewPicture when it
 * draws and resetWorking when Reset is pressed. The crop rectangle is read from the Frame widget
 * at each draw, so the widget has to be placed before a redraw.
 */
#include "editing/windows/crop_window.h"

#include "editing/windows/picture_view.h"
#include "editing/windows/rubber_band_frame.h"
#include "widgets/glint_button.h"

namespace orvanta {

namespace {

constexpr int kOrientationTop = 462;
constexpr int kOrientationLeft = 132;
constexpr int kOrientationStep = 162;

TGlintButton* OrientationButton(QWidget* parent, const char* name, const char* picture, int slot,
                                const QString& hint)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(ProgramPicture(QStringLiteral("skins/") + QLatin1String(picture)));
    button->setAni(true);
    // Slots run left to right from 0: slot 2 lands at 132 + 2 * 162 = 456.
    button->move(kOrientationLeft + slot * kOrientationStep, kOrientationTop);
    button->setToolTip(hint);
    return button;
}

}  // namespace

// The base receives a reference to session_ before that member is constructed, so the base
// constructor may bind it but must not call it. The timer ticks every 50 ms and Stop seeks to 0.
TForm_crop::TForm_crop(EditingWindowSetup setup, QWidget* parent)
    : EditingWindow(setup, session_, QStringLiteral("Crop"), QStringLiteral("skins/crop_bg.png"), 50, 0, parent)
{
    setObjectName(QStringLiteral("Form_crop"));
    GlintButton2 = OrientationButton(this, "GlintButton2", "btn_flip_horizontal.png", 0,
                                     QStringLiteral("Flip horizontal"));
    GlintButton3 =
        OrientationButton(this, "GlintButton3", "btn_flip_vertical.png", 1, QStringLiteral("Flip vertical"));
    GlintButton4 =
        OrientationButton(this, "GlintButton4", "btn_rotate_left.png", 2, QStringLiteral("Rotate left 90"));
    GlintButton5 =
        OrientationButton(this, "GlintButton5", "btn_rotate_right.png", 3, QStringLiteral("Rotate right 90"));
    connect(GlintButton2, &TGlintButton::clicked, this, &TForm_crop::GlintButton2Click);
    connect(GlintButton3, &TGlintButton::clicked, this, &TForm_crop::GlintButton3Click);
    connect(GlintButton4, &TGlintButton::clicked, this, &TForm_crop::GlintButton4Click);
    connect(GlintButton5, &TGlintButton::clicked, this, &TForm_crop::GlintButton5Click);
}

Bitmap TForm_crop::previewPicture()
{
    return session_.Preview(Frame->Frame());
}

void TForm_crop::orientationChanged()
{
    SyncReset();
    DrawPreview();
}

void TForm_crop::GlintButton2Click()
{
    session_.FlipHorizontal();
    orientationChanged();
}

void TForm_crop::GlintButton3Click()
{
    session_.FlipVertical();
    orientationChanged();
}

void TForm_crop::GlintButton4Click()
{
    session_.RotateLeft();
    orientationChanged();
}

void TForm_crop::GlintButton5Click()
{
    session_.RotateRight();
    orientationChanged();
}

void TForm_crop::resetWorking()
{
    // The frame goes first because the preview is cut from it. ShowPicture then fills both views
    // with the plain picture, and DrawPreview replaces the right one. Reset's enabled state is
    // left to rest_buttonClick, which updates it afterwards.
    PlaceFrame(session_.Reset());
    ShowPicture();
    DrawPreview();
}

}  // namespace orvanta
