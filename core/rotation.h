#pragma once
// A task's rotation (clockwise degrees, a multiple of 90, not reduced) as
// quarter turns.

#include <cstdint>

namespace orvanta {

// 0 to 3 clockwise quarter turns: 450 and -270 are 1, -180 is 2.
constexpr int32_t QuarterTurns(int32_t rotation)
{
    return ((rotation / 90) % 4 + 4) % 4;
}

}  // namespace orvanta
