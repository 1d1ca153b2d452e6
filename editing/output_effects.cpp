/*
 * Draws task effects into output frames through one chain, which takes its old-film pictures from
 * the clip opened at construction.
 */
#include "editing/output_effects.h"

#include <random>

namespace orvanta {

OutputEffects::OutputEffects(const std::string& programFolder) : chain_(&clip_, std::random_device{}())
{
    clip_.Open(OldFilmClip::PathIn(programFolder));
}

void OutputEffects::Draw(Bitmap& frame, const TDVDItem& task)
{
    ApplyTaskEffects(chain_, frame, task);
}

}  // namespace orvanta
