#pragma once
// Byte look-up tables with AVX-512 VBMI, for the passes whose result per
// byte is a table entry (lightness, contrast, channel shifts). Call only
// when Avx512KernelsOn().

#include <cstddef>
#include <cstdint>

namespace orvanta {

// p[i] = table[p[i]] for count bytes; table holds 256 entries.
void MapBytesAvx512(uint8_t* p, size_t count, const uint8_t* table);
// The same over count bytes of whole BGR pixels from p on, byte i through
// blue, green or red by i % 3.
void MapBgrAvx512(uint8_t* p, size_t count, const uint8_t* blue, const uint8_t* green, const uint8_t* red);

}  // namespace orvanta
