#pragma once
// Pictures between Qt and the program's 24-bit Bitmaps for the download
// windows: a fetched thumbnail fitted into a row picture and back.

#include <QImage>

#include <memory>

#include "engine/bitmap.h"

namespace orvanta {

// image scaled to fit width x height (aspect kept), centred on black; a
// null image gives a black picture.
std::unique_ptr<Bitmap> FittedBitmap(const QImage& image, int width, int height);
// The bitmap as a Qt image (a copy); null for an empty bitmap.
QImage BitmapImage(const Bitmap& bitmap);

}  // namespace orvanta
