/*
 * Mixes two pictures by table lookup, one scan line at a time. BlendFrames checks that the pair
 * matches, then BlendScanLine fetches one table row for the level and indexes it by each channel's
 * difference.
 */
#include "widgets/fade_blender.h"

#include <algorithm>

namespace orvanta {

ProductTable::ProductTable() : table_(static_cast<size_t>(kLevels) * kDifferences)
{
    // Adding 255 to j keeps the index from going negative. Level 128 with difference -3 stores
    // -384 >> 8 = -2.
    for (int i = 0; i < kLevels; ++i)
        for (int j = -255; j <= 255; ++j)
            table_[static_cast<size_t>(i * kDifferences + j + 255)] = static_cast<int16_t>((i * j) >> 8);
}

const ProductTable& ProductTable::Shared()
{
    static const ProductTable table;
    return table;
}

int BlendChannel(int normal, int hover, int level)
{
    const int16_t* row = ProductTable::Shared().Row(std::clamp(level, 0, 255));
    // Level 255 stops just short of the hover value: 0 towards 255 gives 65025 >> 8 = 254.
    return normal + row[hover - normal];
}

void BlendScanLine(const uint8_t* normal, const uint8_t* hover, uint8_t* out, int count, int level)
{
    const int16_t* row = ProductTable::Shared().Row(std::clamp(level, 0, 255));
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(normal[i] + row[hover[i] - normal[i]]);
}

QImage ToBlendFormat(const QImage& frame)
{
    if (frame.isNull())
        return {};
    return frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB888);
}

bool BlendFrames(const QImage& normal, const QImage& hover, int level, QImage& out)
{
    if (normal.isNull() || normal.size() != hover.size() || normal.format() != hover.format())
        return false;
    if (out.size() != normal.size() || out.format() != normal.format())
        out = QImage(normal.size(), normal.format());
    // Bytes of pixel data per line; the padding QImage may add at a line's end is left out.
    const int count = normal.width() * (normal.depth() / 8);
    for (int y = 0; y < normal.height(); ++y)
        BlendScanLine(normal.constScanLine(y), hover.constScanLine(y), out.scanLine(y), count, level);
    return true;
}

}  // namespace orvanta
