#pragma once
// The player's properties that its threads read while playing.

#include <atomic>

namespace orvanta {

// The least time between two position events, and the player's default, ms.
constexpr int kLeastPositionIntervalMs = 10;
constexpr int kDefaultPositionIntervalMs = 40;

struct PlayerSettings {
    std::atomic<bool> disableVideo{false};
    std::atomic<bool> disableDisplay{false};
    std::atomic<bool> audioHook{false};
    std::atomic<bool> videoHook{false};
    std::atomic<int> volume{128};  // 0..128
    std::atomic<bool> mute{false};
    std::atomic<int> screenWidth{0};
    std::atomic<int> screenHeight{0};
    std::atomic<int> bitsPerPixel{32};
    std::atomic<int> positionIntervalMs{kDefaultPositionIntervalMs};
};

}  // namespace orvanta
