/*
 * Lets the user pick one picture effect with a row of toggle buttons. A click goes to session_,
 * which holds the choice, and the buttons are then set from the session's states, so their look
 * follows its answer and not the click alone. The preview is made by the session through chain_,
 * which is given the old-film clip by pointer. Loading or resetting the work rewinds that clip and
 * sets the buttons again.
 */
#include "editing/windows/effects_window.h"

#include "editing/windows/rubber_band_frame.h"
#include "widgets/glint_toggle_button.h"

namespace orvanta {

namespace {

constexpr int kButtonsTop = 452;
constexpr int kButtonsLeft = 63;
// Button b stands at x = 63 + b * 65, so "None" is at 63 and the last one, b = 11, at 778.
constexpr int kButtonStep = 59 + 6;
constexpr int64_t kStopSeekUs = 200000;

struct EffectButtonLook {
    const char* picture;
    const char* hint;
};
constexpr EffectButtonLook kButtons[kEffectButtonCount] = {
    {"none", "None"},       {"highlight", "Highlight"}, {"darken", "Darken"},  {"grayscale", "Grayscale"},
    {"bright", "Bright"},   {"pencil", "Pencil drawing"}, {"blur", "Blur"},    {"sharpen", "Sharpen"},
    {"emboss", "Emboss"},   {"noise", "Noise"},         {"mosaic", "Mosaic"}, {"oldfilm", "Old film"}};

}  // namespace

// clip_ is declared ahead of chain_, so it already exists when its address is passed here and is
// destroyed after the chain.
TForm_edit::TForm_edit(EditingWindowSetup setup, const std::string& programFolder, QWidget* parent)
    : EditingWindow(setup, session_, QStringLiteral("Edit"), QStringLiteral("skins/edit_bg.png"), 33, kStopSeekUs,
                    parent),
      chain_(&clip_)
{
    setObjectName(QStringLiteral("Form_edit"));
    clip_.Open(OldFilmClip::PathIn(programFolder));
    for (int b = 0; b < kEffectButtonCount; ++b) {
        auto* button = new TGlintButton_trun(this);
        button->setObjectName(QStringLiteral("GlintButton_trun%1").arg(b));
        button->setPicture(ProgramPicture(QStringLiteral("skins/effect_%1.png").arg(QLatin1String(kButtons[b].picture))));
        button->setAni(true);
        button->move(kButtonsLeft + b * kButtonStep, kButtonsTop);
        button->setToolTip(QLatin1String(kButtons[b].hint));
        connect(button, &TGlintButton_trun::clicked, this, [this, b] { GlintButton_trunClick(b); });
        GlintButton_trun[static_cast<size_t>(b)] = button;
    }
    showButtonStates();
}

void TForm_edit::showButtonStates()
{
    for (int b = 0; b < kEffectButtonCount; ++b)
        GlintButton_trun[static_cast<size_t>(b)]->setDown(session_.Buttons()[static_cast<size_t>(b)]);
}

void TForm_edit::GlintButton_trunClick(int button)
{
    // The toggle has already flipped: its new state says pressed or released.
    const bool down = GlintButton_trun[static_cast<size_t>(button)]->Down();
    // The session must take the new state first, because previewPicture gets its picture from the
    // session.
    session_.Button(button, down);
    showButtonStates();
    DrawPreview();
    SyncReset();
}

void TForm_edit::workingLoaded()
{
    // Every opening starts the old-film clip from its first frame.
    clip_.Rewind();
    showButtonStates();
}

Bitmap TForm_edit::previewPicture()
{
    return session_.Preview(chain_, Frame->Frame());
}

void TForm_edit::resetWorking()
{
    PlaceFrame(session_.Reset());
    showButtonStates();
    ShowPictureAt(kStopSeekUs);
    // Rewinding last leaves the clip at its first frame, whatever the steps above did with it.
    clip_.Rewind();
}

}  // namespace orvanta
