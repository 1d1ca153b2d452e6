#pragma once
// The effect chain in conversion mode: the engine's video output hook hands
// every output frame of a task with an effect here. The engine runs its hooks
// one at a time, so one chain and one old-film clip serve every task.

#include <string>

#include "editing/effect_chain.h"
#include "editing/old_film_clip.h"

namespace orvanta {

struct TDVDItem;

class OutputEffects {
public:
    // Opens data/oldfilm.dat under programFolder.
    explicit OutputEffects(const std::string& programFolder);
    OutputEffects(const OutputEffects&) = delete;
    OutputEffects& operator=(const OutputEffects&) = delete;

    // False when the old-film clip could not be opened.
    bool OldFilmReady() const { return clip_.IsOpen(); }
    // Draws the task's effect into one output frame (worker thread).
    void Draw(Bitmap& frame, const TDVDItem& task);

private:
    OldFilmClip clip_;
    EffectChain chain_;
};

}  // namespace orvanta
