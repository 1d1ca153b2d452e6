#pragma once
// Row pictures of the task list: a source's picture shrunk onto a black
// 130 x 99 box, and the picture audio-only sources show instead.

#include "engine/bitmap.h"

namespace orvanta {

constexpr int kThumbnailWidth = 130;
constexpr int kThumbnailHeight = 99;
constexpr int kMusicPictureWidth = 130;
constexpr int kMusicPictureHeight = 100;

// picture (24 or 32 bits) resampled to width x height, 24-bit, with a
// Gaussian filter that widens with the shrink factor so that fine detail
// averages out instead of flickering into stray pixels.
Bitmap ResampleSmooth(const Bitmap& picture, int width, int height);

// picture scaled to fit width x height with its aspect kept, centred on
// black; 24-bit.
Bitmap FitOnBlack(const Bitmap& picture, int width, int height);

// The list's thumbnail of a decoded picture: FitOnBlack at 130 x 99.
Bitmap MakeThumbnail(const Bitmap& picture);

// A plain dark 130 x 100 picture, for when the drawn music picture is not
// at hand.
Bitmap PlainMusicPicture();

}  // namespace orvanta
