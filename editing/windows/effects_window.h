#pragma once
// TForm_edit: the effects window ("Edit"). Gives the current task one
// picture effect of eleven, or none, optionally limited to the dashed frame
// on the left picture; the right view shows the effect drawn by the same
// chain the conversion runs. OK writes the effect and its region into the
// task.

#include <array>
#include <string>

#include "editing/effect_chain.h"
#include "editing/effect_session.h"
#include "editing/old_film_clip.h"
#include "editing/windows/editing_window.h"

namespace orvanta {

class TGlintButton_trun;

class TForm_edit : public EditingWindow {
    Q_OBJECT

public:
    // Opens data/oldfilm.dat under programFolder for the Old film effect.
    TForm_edit(EditingWindowSetup setup, const std::string& programFolder, QWidget* parent = nullptr);

    // False when the old-film clip could not be opened ("Code=005").
    bool OldFilmReady() const { return clip_.IsOpen(); }
    const EffectSession& Session() const { return session_; }

    // The effect buttons: GlintButton_trun0 is "None", 1 to 11 the effects.
    void GlintButton_trunClick(int button);
    std::array<TGlintButton_trun*, kEffectButtonCount> GlintButton_trun{};

protected:
    Bitmap previewPicture() override;
    void resetWorking() override;
    void workingLoaded() override;

private:
    void showButtonStates();

    OldFilmClip clip_;
    EffectChain chain_;
    EffectSession session_;
};

}  // namespace orvanta
