// A small encoder for animated GIF files with one global palette.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace art {

// Frames are rows of palette indices (width x height each); the palette has up to 256
// colours. Every frame is shown for `delayCentiseconds`; the animation loops forever.
QByteArray encodeGif(int width, int height, const std::vector<QRgb>& palette,
                     const std::vector<std::vector<uint8_t>>& frames, int delayCentiseconds);

} // namespace art
