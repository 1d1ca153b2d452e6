#pragma once
// Whether the effect passes run their AVX-512 row kernels (byte tables,
// saturation, blur and sharpen) or their plain loops. The kernels need
// AVX-512 BW, VL and VBMI; the processor is asked once.

#include <cstddef>
#include <cstdint>

// The kernels' functions carry this target, so the rest of the program
// stays built for any x86-64 processor.
#define ORVANTA_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace orvanta {

// The mask of the first n lanes of a register of 64 bytes or 32 words, for
// the last, shorter block of a row.
constexpr uint64_t FirstOf64(size_t n)
{
    return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

constexpr uint32_t FirstOf32(size_t n)
{
    return n >= 32 ? ~uint32_t{0} : (uint32_t{1} << n) - 1;
}

// The processor and the system run the kernels.
bool Avx512KernelsAvailable();
// The passes use the kernels: available and not switched off.
bool Avx512KernelsOn();
// Switches the kernels off (or back on where available), so that tests can
// compare them with the plain loops on the same pictures.
void AllowAvx512Kernels(bool allow);

}  // namespace orvanta
