// Load.gif: twelve dots running round, accent on the wait window's canvas.
#include "gif_writer.h"
#include "palette.h"
#include "render.h"

#include <cmath>
#include <numbers>

namespace art {

// Draws twelve frames of black dots whose opacity fades with age, then uses the alpha of each
// pixel as its index into a 256-step palette from canvas to accent. That gives soft dot edges on
// the canvas colour with no partial transparency in the GIF. Palette order and alpha scale must
// stay matched: alpha 0 picks the canvas, 255 the full accent.
void renderSpinner(Output& out)
{
    constexpr int kSize = 48;
    constexpr int kFrames = 12;
    // palette: every blend from the canvas to the accent
    std::vector<QRgb> palette;
    for (int i = 0; i < 256; ++i) palette.push_back(pal::mix(pal::canvas, pal::accent, i / 255.0).rgb());

    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < kFrames; ++f) {
        QImage layer = newImage(kSize, kSize);
        QPainter p(&layer);
        prepare(p);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < kFrames; ++i) {
            // Frames since the head was at dot i: in frame 2, dot 2 has age 0 and dot 3 has age
            // 11. Adding kFrames keeps the remainder from going negative.
            const int age = (f - i + kFrames) % kFrames;
            const double a = std::max(0.14, 1.0 - age * 0.1);
            const double r = std::max(2.2, 3.6 - age * 0.16);
            const double ang = (i * 30.0 - 90.0) * std::numbers::pi / 180.0;
            const QPointF c(24 + 16.5 * std::cos(ang), 24 + 16.5 * std::sin(ang));
            p.setOpacity(a);
            p.setBrush(Qt::black);
            p.drawEllipse(c, r, r);
        }
        p.end();
        std::vector<uint8_t> idx(static_cast<size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            for (int x = 0; x < kSize; ++x) {
                const int al = qAlpha(line[x]);
                idx[static_cast<size_t>(y) * kSize + x] = static_cast<uint8_t>(al);
            }
        }
        frames.push_back(std::move(idx));
    }
    out.bytes(encodeGif(kSize, kSize, palette, frames, 8), QStringLiteral("Load.gif"));
}

} // namespace art
