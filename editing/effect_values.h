#pragma once
// The effect fields of a task as one value, and the effects by the names the
// effect buttons and orvanta-cli use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

struct TDVDItem;

struct EffectValues {
    int32_t Lightness = 0;
    int32_t Mosaic = 0;
    int32_t Contrast = 0;
    int32_t Saturation = 0;
    int32_t Blur = 0;
    int32_t Sharpen = 0;
    int32_t Emboss = 0;
    int32_t Noise = 0;
    int32_t OldFilm = 0;
    int32_t RedShift = 0;
    int32_t GreenShift = 0;
    int32_t BlueShift = 0;
    bool Pencil = false;

    // True when any field changes the picture.
    bool Any() const;
    bool operator==(const EffectValues&) const = default;
};

EffectValues EffectValuesOf(const TDVDItem& task);
// Writes every effect field of the task, so the others are off.
void StoreEffectValues(const EffectValues& values, TDVDItem& task);

// The values one effect button sets ("highlight" -> Lightness 60, ...);
// nothing for an unknown name.
std::optional<EffectValues> EffectByName(std::string_view name);
// The names EffectByName knows, in button order.
const std::vector<std::string>& EffectNames();

}  // namespace orvanta
