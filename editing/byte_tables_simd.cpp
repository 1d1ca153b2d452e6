#include "editing/byte_tables_simd.h"

#include <immintrin.h>

#include "editing/avx512_kernels.h"

namespace orvanta {

namespace {

// A 256-entry table in four registers: a byte look-up is two permutes of
// the 128-entry halves by the index's low seven bits and a select on its
// top bit, four instructions for 64 bytes.
struct Table256 {
    __m512i q0, q1, q2, q3;
};

ORVANTA_AVX512_TARGET inline Table256 LoadTable(const uint8_t* t)
{
    return {_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
            _mm512_loadu_si512(t + 192)};
}

ORVANTA_AVX512_TARGET inline __m512i LookUp(const Table256& t, __m512i index)
{
    const __m512i low = _mm512_permutex2var_epi8(t.q0, index, t.q1);
    const __m512i high = _mm512_permutex2var_epi8(t.q2, index, t.q3);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// Runs map over count bytes in blocks of 64, the last one masked; map gets
// each block's number too.
template <typename Map>
ORVANTA_AVX512_TARGET inline void ForEachBlock(uint8_t* p, size_t count, Map&& map)
{
    size_t block = 0;
    for (; count >= 64; count -= 64, p += 64, ++block)
        _mm512_storeu_si512(p, map(_mm512_loadu_si512(p), block));
    if (count > 0) {
        const __mmask64 tail = FirstOf64(count);
        _mm512_mask_storeu_epi8(p, tail, map(_mm512_maskz_loadu_epi8(tail, p), block));
    }
}

// The bytes of a 64-byte block that hold the given channel when the block
// starts phase bytes into a pixel.
constexpr __mmask64 ChannelBytes(size_t phase, size_t channel)
{
    __mmask64 m = 0;
    for (size_t i = 0; i < 64; ++i)
        if ((phase + i) % 3 == channel)
            m |= __mmask64{1} << i;
    return m;
}

}  // namespace

ORVANTA_AVX512_TARGET void MapBytesAvx512(uint8_t* p, size_t count, const uint8_t* table)
{
    const Table256 t = LoadTable(table);
    ForEachBlock(p, count, [&](__m512i v, size_t) ORVANTA_AVX512_TARGET { return LookUp(t, v); });
}

ORVANTA_AVX512_TARGET void MapBgrAvx512(uint8_t* p, size_t count, const uint8_t* blue, const uint8_t* green,
                                        const uint8_t* red)
{
    const Table256 b = LoadTable(blue), g = LoadTable(green), r = LoadTable(red);
    // 64 is 1 modulo 3: block k starts k % 3 bytes into a pixel.
    static constexpr __mmask64 blueBytes[3] = {ChannelBytes(0, 0), ChannelBytes(1, 0), ChannelBytes(2, 0)};
    static constexpr __mmask64 greenBytes[3] = {ChannelBytes(0, 1), ChannelBytes(1, 1), ChannelBytes(2, 1)};
    ForEachBlock(p, count, [&](__m512i v, size_t block) ORVANTA_AVX512_TARGET {
        const size_t phase = block % 3;
        const __m512i greenOrRed = _mm512_mask_blend_epi8(greenBytes[phase], LookUp(r, v), LookUp(g, v));
        return _mm512_mask_blend_epi8(blueBytes[phase], greenOrRed, LookUp(b, v));
    });
}

}  // namespace orvanta
