#pragma once
// Saturation with AVX-512 BW and VBMI: 64 pixels at a time split into their
// blue, green and red bytes, the formula worked in 16-bit lanes. Call only
// when Avx512KernelsOn().

#include <cstddef>
#include <cstdint>

namespace orvanta {

// The amounts the kernel takes: every product of a lane then stays below
// 2^15 (floor(32767 x 255 / 256) = 32639).
constexpr int32_t kSaturationAvx512MinAmount = 0;
constexpr int32_t kSaturationAvx512MaxAmount = 32767;

// ApplySaturation's g - floor(a g / 256) + floor(a v / 256), clamped, on
// pixels BGR pixels from p on, for an amount in the range above.
void SaturateAvx512(uint8_t* p, size_t pixels, int32_t amount);

}  // namespace orvanta
