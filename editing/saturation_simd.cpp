#include "editing/saturation_simd.h"

#include <immintrin.h>

#include <array>

#include "editing/avx512_kernels.h"

namespace orvanta {

namespace {

// s / 3 for the sum of a pixel's channels is the high half of s x 21846.
constexpr bool ThirdByMultiplyHolds()
{
    for (uint32_t s = 0; s <= 3 * 255; ++s)
        if ((s * 21846) >> 16 != s / 3)
            return false;
    return true;
}
static_assert(ThirdByMultiplyHolds());

using ByteIndex = std::array<uint8_t, 64>;

// Splitting 192 bytes of pixels into 64 bytes of one channel: pixel k's
// byte 3k + c, first from the first two registers, then from the third.
constexpr ByteIndex SplitIndex(size_t channel, size_t from)
{
    ByteIndex index{};
    for (size_t k = 0; k < 64; ++k)
        index[k] = static_cast<uint8_t>((3 * k + channel - from) & 127);
    return index;
}

constexpr __mmask64 SplitFromThird(size_t channel)
{
    __mmask64 m = 0;
    for (size_t k = 0; k < 64; ++k)
        if (3 * k + channel >= 128)
            m |= __mmask64{1} << k;
    return m;
}

// Joining the channels again into the 64 bytes of register part: byte
// 64 part + i is channel (64 part + i) % 3 of pixel (64 part + i) / 3, blue
// or green from the first permute, red from the second.
constexpr ByteIndex JoinIndex(size_t part)
{
    ByteIndex index{};
    for (size_t i = 0; i < 64; ++i) {
        const size_t at = 64 * part + i;
        index[i] = static_cast<uint8_t>((at % 3 == 1 ? 64 : 0) + at / 3);
    }
    return index;
}

constexpr __mmask64 JoinRed(size_t part)
{
    __mmask64 m = 0;
    for (size_t i = 0; i < 64; ++i)
        if ((64 * part + i) % 3 == 2)
            m |= __mmask64{1} << i;
    return m;
}

struct Indices {
    ByteIndex splitLow[3], splitHigh[3], join[3];
    __mmask64 fromThird[3], red[3];
};
constexpr Indices kIndices = {
    {SplitIndex(0, 0), SplitIndex(1, 0), SplitIndex(2, 0)},
    {SplitIndex(0, 128), SplitIndex(1, 128), SplitIndex(2, 128)},
    {JoinIndex(0), JoinIndex(1), JoinIndex(2)},
    {SplitFromThird(0), SplitFromThird(1), SplitFromThird(2)},
    {JoinRed(0), JoinRed(1), JoinRed(2)},
};

ORVANTA_AVX512_TARGET inline __m512i Load(const ByteIndex& index)
{
    return _mm512_loadu_si512(index.data());
}

// 16-bit lanes of the low and high eight bytes of each 128-bit lane; packing
// the two halves back with packus restores the byte order.
struct Words {
    __m512i low, high;
};

ORVANTA_AVX512_TARGET inline Words Widen(__m512i bytes)
{
    const __m512i zero = _mm512_setzero_si512();
    return {_mm512_unpacklo_epi8(bytes, zero), _mm512_unpackhi_epi8(bytes, zero)};
}

// floor(a x / 256) for bytes x: the high half of (x << 8) a.
ORVANTA_AVX512_TARGET inline __m512i ScaledPart(__m512i x, __m512i amount)
{
    return _mm512_mulhi_epu16(_mm512_slli_epi16(x, 8), amount);
}

// One channel's results from the pixels' g - floor(a g / 256): the sum
// saturates only beyond the byte range, which packus then clamps.
ORVANTA_AVX512_TARGET inline __m512i Channel(const Words& v, const Words& greyPart, __m512i amount)
{
    return _mm512_packus_epi16(_mm512_adds_epi16(greyPart.low, ScaledPart(v.low, amount)),
                               _mm512_adds_epi16(greyPart.high, ScaledPart(v.high, amount)));
}

// The split and join permutes' indices in registers.
struct Permutes {
    __m512i splitLow[3], splitHigh[3], join[3];
};

ORVANTA_AVX512_TARGET inline Permutes LoadPermutes()
{
    Permutes p;
    for (size_t i = 0; i < 3; ++i) {
        p.splitLow[i] = Load(kIndices.splitLow[i]);
        p.splitHigh[i] = Load(kIndices.splitHigh[i]);
        p.join[i] = Load(kIndices.join[i]);
    }
    return p;
}

// 64 pixels from p, or in the last block only the bytes in parts (masked
// loads and stores cost more, so only that block takes them).
template <bool kGrey, bool kLast>
ORVANTA_AVX512_TARGET inline void SaturateBlock(uint8_t* p, const Permutes& permutes, __m512i a,
                                                const __mmask64 (&parts)[3])
{
    __m512i in[3];
    for (size_t i = 0; i < 3; ++i)
        in[i] = kLast ? _mm512_maskz_loadu_epi8(parts[i], p + 64 * i) : _mm512_loadu_si512(p + 64 * i);
    __m512i channel[3];
    for (size_t c = 0; c < 3; ++c) {
        const __m512i firstTwo = _mm512_permutex2var_epi8(in[0], permutes.splitLow[c], in[1]);
        channel[c] = _mm512_mask_permutexvar_epi8(firstTwo, kIndices.fromThird[c], permutes.splitHigh[c], in[2]);
    }
    const Words v[3] = {Widen(channel[0]), Widen(channel[1]), Widen(channel[2])};
    const __m512i third = _mm512_set1_epi16(21846);
    const Words grey = {
        _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_add_epi16(v[0].low, v[1].low), v[2].low), third),
        _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_add_epi16(v[0].high, v[1].high), v[2].high), third)};
    if constexpr (kGrey) {
        // Amount 0: every channel is g.
        channel[0] = channel[1] = channel[2] = _mm512_packus_epi16(grey.low, grey.high);
    } else {
        const Words greyPart = {_mm512_sub_epi16(grey.low, ScaledPart(grey.low, a)),
                                _mm512_sub_epi16(grey.high, ScaledPart(grey.high, a))};
        for (size_t c = 0; c < 3; ++c)
            channel[c] = Channel(v[c], greyPart, a);
    }
    for (size_t i = 0; i < 3; ++i) {
        const __m512i blueOrGreen = _mm512_permutex2var_epi8(channel[0], permutes.join[i], channel[1]);
        const __m512i out = _mm512_mask_permutexvar_epi8(blueOrGreen, kIndices.red[i], permutes.join[i], channel[2]);
        if constexpr (kLast)
            _mm512_mask_storeu_epi8(p + 64 * i, parts[i], out);
        else
            _mm512_storeu_si512(p + 64 * i, out);
    }
}

template <bool kGrey>
ORVANTA_AVX512_TARGET inline void Saturate(uint8_t* p, size_t pixels, int32_t amount)
{
    const Permutes permutes = LoadPermutes();
    const __m512i a = _mm512_set1_epi16(static_cast<int16_t>(amount));
    const __mmask64 all[3] = {~__mmask64{0}, ~__mmask64{0}, ~__mmask64{0}};
    for (; pixels >= 64; pixels -= 64, p += 192)
        SaturateBlock<kGrey, false>(p, permutes, a, all);
    if (pixels > 0) {
        const size_t bytes = 3 * pixels;
        __mmask64 parts[3];
        for (size_t i = 0; i < 3; ++i)
            parts[i] = bytes <= 64 * i ? 0 : FirstOf64(bytes - 64 * i);
        SaturateBlock<kGrey, true>(p, permutes, a, parts);
    }
}

}  // namespace

ORVANTA_AVX512_TARGET void SaturateAvx512(uint8_t* p, size_t pixels, int32_t amount)
{
    if (amount == 0)
        Saturate<true>(p, pixels, amount);
    else
        Saturate<false>(p, pixels, amount);
}

}  // namespace orvanta
