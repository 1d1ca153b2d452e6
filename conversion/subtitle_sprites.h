#pragma once
// The rendered entries kept between frames: each entry is rendered once per
// frame size and then only blended, however long it stays on screen and
// however many entries are due with it.

#include <cstdint>
#include <memory>

#include "conversion/subtitle_sprite.h"

namespace orvanta {

// The sprite of the entry for a frame of the given size, rendered on first
// use. Entries are told apart by their address and what they hold, so an
// entry that was replaced or changed is rendered anew. Thread-safe: the
// preview may draw beside a run.
std::shared_ptr<const SubtitleSprite> SubtitleSpriteFor(const TMySub& entry, int32_t fontHeight, int32_t frameWidth,
                                                        int32_t frameHeight);

// How many sprites have been rendered since the program started: tests and
// the benchmark check with it that nothing is rendered twice.
uint64_t SubtitleSpritesRendered();

}  // namespace orvanta
