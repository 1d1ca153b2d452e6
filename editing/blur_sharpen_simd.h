#pragma once
// The inner columns of blur and sharpen rows with AVX-512 BW. Both passes
// work in place; these kernels keep the plain loops' order of results. Call
// only when Avx512KernelsOn().

#include <cstddef>
#include <cstdint>

namespace orvanta {

// Blur bytes [begin, end) of line from the rows up and down, neither of them
// line: (up[i - reach] + up[i + reach] + down[i - reach] + down[i + reach]) / 4.
// Nothing in the row reads the row itself, so every byte is independent.
void BlurRowAvx512(uint8_t* line, const uint8_t* up, const uint8_t* down, size_t begin, size_t end, size_t reach);

// A row to sharpen, with its rows at distance d above and below (neither of
// them the row itself).
struct SharpenRow {
    uint8_t* line;
    const uint8_t* up;
    const uint8_t* down;
};

// Sharpens bytes [begin, end) of each of count rows (1 to 4), whose bytes
// before begin are done: per byte of value o the sum S of up and down at
// i - reach, i, i + reach, of the row's new byte at i - reach and its old
// byte at i + reach, then (256 o - 16 S) / 128 clamped. The rows must not
// read one another: several are worked at once only so that their chains
// of new bytes overlap in time.
void SharpenRowsAvx512(const SharpenRow* rows, size_t count, size_t begin, size_t end, size_t reach);

}  // namespace orvanta
