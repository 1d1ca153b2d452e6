/*
 * Steps a fade level up or down and reports what to draw.
 */
#include "widgets/fade_state.h"

#include <algorithm>

namespace orvanta {

void FadeState::SetLevel(int level)
{
    level_ = std::clamp(level, 0, kMaxLevel);
}

FadeState::Step FadeState::Advance()
{
    if (!Running())
        return {Outcome::Idle, level_};
    const int shown = level_;
    // From 0 the blends run 0, 10 .. 240; the next call moves 250 to 260, so it ends at 255.
    level_ += in_ ? kStep : -kStep;
    if (level_ > kMaxLevel) {
        level_ = kMaxLevel;
        Stop();
        return {Outcome::ReachedHover, level_};
    }
    if (level_ < 0) {
        level_ = 0;
        Stop();
        return {Outcome::ReachedNormal, level_};
    }
    return {Outcome::Blend, shown};
}

}  // namespace orvanta
