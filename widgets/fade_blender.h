#pragma once
// Integer blending of a normal frame towards its hover frame:
// normal + (hover - normal) * level / 256 per channel, with the product taken
// from a precomputed table of i * j >> 8 (an arithmetic shift, so negative
// products round down) for i in 0..255 and j in -255..255. One fade step
// blends a whole frame scan line by scan line without floating point.

#include <QImage>

#include <cstdint>
#include <vector>

namespace orvanta {

class ProductTable {
public:
    static constexpr int kLevels = 256;       // i: 0..255
    static constexpr int kDifferences = 511;  // j: -255..255

    // Built once, shared by every control.
    static const ProductTable& Shared();

    int Product(int i, int j) const { return Row(i)[j]; }
    // The products of level i, indexed directly by j in -255..255.
    const int16_t* Row(int i) const { return table_.data() + i * kDifferences + 255; }

private:
    ProductTable();
    std::vector<int16_t> table_;
};

// Level is clamped to 0..255.
int BlendChannel(int normal, int hover, int level);

// Blends count bytes (channels) of one scan line.
void BlendScanLine(const uint8_t* normal, const uint8_t* hover, uint8_t* out, int count, int level);

// The format a frame is blended in: 24-bit RGB when the picture is opaque,
// premultiplied 32-bit ARGB when it has an alpha channel (every byte blended
// alike keeps a premultiplied picture valid).
QImage ToBlendFormat(const QImage& frame);

// Blends two frames of the same size and format (as ToBlendFormat makes
// them) into out, which is reallocated when its size or format differs.
// False, leaving out alone, when the frames do not match.
bool BlendFrames(const QImage& normal, const QImage& hover, int level, QImage& out);

}  // namespace orvanta
