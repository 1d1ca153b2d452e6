#include "editing/blur_sharpen_simd.h"

#include <immintrin.h>

#include "editing/avx512_kernels.h"

namespace orvanta {

namespace {

// floor((a + b + c + d) / 4) per byte without widening: with the rounded-up
// averages of vpavgb, floor((x + y) / 2) is avg(x, y) - ((x ^ y) & 1).
// For p and q the floors of the two pairs' halves, the quarter is
// floor((p + q + e) / 2) with e = 1 when both pairs lost a half: avg(p, q),
// less the lost half of p + q unless e makes it up.
ORVANTA_AVX512_TARGET inline __m512i QuarterOfSum(__m512i a, __m512i b, __m512i c, __m512i d)
{
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i ab = _mm512_xor_si512(a, b);
    const __m512i cd = _mm512_xor_si512(c, d);
    const __m512i p = _mm512_sub_epi8(_mm512_avg_epu8(a, b), _mm512_and_si512(ab, one));
    const __m512i q = _mm512_sub_epi8(_mm512_avg_epu8(c, d), _mm512_and_si512(cd, one));
    // (p ^ q) & ~(ab & cd) & 1, one ternary-logic instruction and an and.
    const __m512i lost = _mm512_and_si512(_mm512_ternarylogic_epi32(_mm512_xor_si512(p, q), ab, cd, 0x70), one);
    return _mm512_sub_epi8(_mm512_avg_epu8(p, q), lost);
}

// 32 bytes in 16-bit lanes; in a row's last block only the first ones,
// those in the mask, are read (masked loads cost more).
template <bool kLast>
ORVANTA_AVX512_TARGET inline __m512i Words(const uint8_t* p, __mmask32 m)
{
    if constexpr (kLast)
        return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(m, p));
    else
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

// A new sharpen byte from a = 16 o - (everything of S but the new byte left)
// and that byte: (256 o - 16 S) / 128 = (a - left) / 8 toward zero, clamped.
// Every negative a - left gives 0, and when a <= 0 every a - left is at
// most 0: with a raised to at least 0 (Floor), an unsigned saturating
// subtraction is the lower clamp.
ORVANTA_AVX512_TARGET inline __m512i SharpenStep(__m512i a, __m512i left)
{
    return _mm512_min_epu16(_mm512_srli_epi16(_mm512_subs_epu16(a, left), 3), _mm512_set1_epi16(255));
}

ORVANTA_AVX512_TARGET inline __m512i Floor(__m512i a)
{
    return _mm512_max_epi16(a, _mm512_setzero_si512());
}

// How a block's lanes get the new bytes reach before them. Lane j needs
// new byte j - reach: when reach < 32 from the block before (the last new
// bytes) or from this one. Each round over all 32 lanes makes reach more
// lanes final, so ceil(32 / reach) rounds give every lane its exact value.
// A round that changes no lane has found that value already: the lanes then
// satisfy every byte's equation, which only the exact bytes do. A new byte
// moves by an eighth of a change to the byte left of it, so the rounds
// settle after a few; for the many rounds of short reaches, stopping then
// saves more than the test's mispredicted branches cost.
struct LeftBytes {
    size_t reach;
    bool inBlock;
    size_t rounds;
    bool stopWhenSettled;
    __m512i shift;  // lane j takes lane 32 - reach + j of (last, block)
};

// Bytes [i, i + 32) of N rows, or in a row's last block only those in m.
// The rows' rounds are interleaved so that their chains overlap in time.
template <size_t N, bool kLast>
ORVANTA_AVX512_TARGET inline void SharpenBlock(const SharpenRow* rows, size_t i, __mmask32 m, const LeftBytes& left,
                                               __m512i (&last)[N])
{
    const size_t r = left.reach;
    __m512i a[N], n[N];
    for (size_t k = 0; k < N; ++k) {
        const SharpenRow& row = rows[k];
        const __m512i aboveAndBelow = _mm512_add_epi16(
            _mm512_add_epi16(_mm512_add_epi16(Words<kLast>(row.up + i - r, m), Words<kLast>(row.up + i, m)),
                             _mm512_add_epi16(Words<kLast>(row.up + i + r, m), Words<kLast>(row.down + i - r, m))),
            _mm512_add_epi16(Words<kLast>(row.down + i, m), Words<kLast>(row.down + i + r, m)));
        a[k] = Floor(_mm512_sub_epi16(
            _mm512_sub_epi16(_mm512_slli_epi16(Words<kLast>(row.line + i, m), 4), aboveAndBelow),
            Words<kLast>(row.line + i + r, m)));
        // Every byte left lies before the block and is done when reach >= 32.
        n[k] = left.inBlock ? last[k] : SharpenStep(a[k], Words<false>(row.line + i - r, m));
    }
    if (left.inBlock) {
        for (size_t round = 0; round < left.rounds; ++round) {
            __mmask32 changed = 0;
            for (size_t k = 0; k < N; ++k) {
                const __m512i next = SharpenStep(a[k], _mm512_permutex2var_epi16(last[k], left.shift, n[k]));
                if (left.stopWhenSettled)
                    changed |= _mm512_cmpneq_epi16_mask(next, n[k]);
                n[k] = next;
            }
            if (left.stopWhenSettled && changed == 0)
                break;
        }
        for (size_t k = 0; k < N; ++k)
            last[k] = n[k];
    }
    for (size_t k = 0; k < N; ++k) {
        const __m256i bytes = _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, n[k]);
        if constexpr (kLast)
            _mm256_mask_storeu_epi8(rows[k].line + i, m, bytes);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows[k].line + i), bytes);
    }
}

template <size_t N>
ORVANTA_AVX512_TARGET void SharpenRows(const SharpenRow* rows, size_t begin, size_t end, size_t reach)
{
    const size_t rounds = reach < 32 ? (32 + reach - 1) / reach : 1;
    LeftBytes left{reach, reach < 32, rounds, rounds > 6, _mm512_setzero_si512()};
    __m512i last[N] = {};
    if (left.inBlock) {
        alignas(64) uint16_t lanes[32] = {};
        for (size_t j = 0; j < 32; ++j)
            lanes[j] = static_cast<uint16_t>(32 - reach + j);
        left.shift = _mm512_load_si512(lanes);
        // The bytes before begin, done by the plain loop, as the last block.
        for (size_t k = 0; k < N; ++k) {
            alignas(64) uint16_t head[32] = {};
            for (size_t j = 0; j < reach; ++j)
                head[32 - reach + j] = rows[k].line[begin - reach + j];
            last[k] = _mm512_load_si512(head);
        }
    }
    size_t i = begin;
    for (; i + 32 <= end; i += 32)
        SharpenBlock<N, false>(rows, i, ~__mmask32{0}, left, last);
    if (i < end)
        SharpenBlock<N, true>(rows, i, FirstOf32(end - i), left, last);
}

}  // namespace

ORVANTA_AVX512_TARGET void BlurRowAvx512(uint8_t* line, const uint8_t* up, const uint8_t* down, size_t begin,
                                         size_t end, size_t reach)
{
    size_t i = begin;
    for (; i + 64 <= end; i += 64) {
        const __m512i v = QuarterOfSum(_mm512_loadu_si512(up + i - reach), _mm512_loadu_si512(up + i + reach),
                                       _mm512_loadu_si512(down + i - reach), _mm512_loadu_si512(down + i + reach));
        _mm512_storeu_si512(line + i, v);
    }
    if (i < end) {
        const __mmask64 m = FirstOf64(end - i);
        const __m512i v = QuarterOfSum(
            _mm512_maskz_loadu_epi8(m, up + i - reach), _mm512_maskz_loadu_epi8(m, up + i + reach),
            _mm512_maskz_loadu_epi8(m, down + i - reach), _mm512_maskz_loadu_epi8(m, down + i + reach));
        _mm512_mask_storeu_epi8(line + i, m, v);
    }
}

void SharpenRowsAvx512(const SharpenRow* rows, size_t count, size_t begin, size_t end, size_t reach)
{
    switch (count) {
    case 1:
        return SharpenRows<1>(rows, begin, end, reach);
    case 2:
        return SharpenRows<2>(rows, begin, end, reach);
    case 3:
        return SharpenRows<3>(rows, begin, end, reach);
    default:
        return SharpenRows<4>(rows, begin, end, reach);
    }
}

}  // namespace orvanta
