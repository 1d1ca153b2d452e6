#pragma once
// The player's properties that its threads read while playing.

#include <atomic>

namespace orvanta {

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
    std::atomic<int> positionIntervalMs{40};
};

}  // namespace orvanta
