#pragma once
// The crop window's logic without the window: the working crop rectangle
// from the frame placed on the left view, the turned and flipped preview
// picture, and what OK writes into the task.

#include <cstdint>

#include "engine/bitmap.h"

namespace orvanta {

struct TDVDItem;

// A rectangle in view or source pixels: left and top inclusive, right and
// bottom exclusive.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// The crop frame as placed on screen (edges in view pixels, not yet rounded).
struct ViewFrame {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The working crop rectangle in source pixels: the frame's rounded edges,
// right and bottom limited to the displayed picture, offsets from the
// picture's top-left corner not below 0, multiplied by the scale factors
// (source pixels per displayed pixel) and rounded.
PixelRect CropFromFrame(const ViewFrame& frame, const PixelRect& picture, double scaleX, double scaleY);

// The right view's picture: the rectangle cut out of the frame when the crop
// is active (at least 1x1), flipped, then turned clockwise by rotation about
// its centre with the nearest source pixel. A quarter turn is scaled down to
// fit inside the unturned size and centred between black bars, unless
// turnFrame turns the frame with it (as an output at the picture's own size
// does); a half turn keeps the size.
Bitmap CropPreview(const Bitmap& frame, const PixelRect& crop, bool cropActive, bool flipHorizontal,
                   bool flipVertical, int32_t rotation, bool turnFrame = false);

// The window's working values, as OK writes them.
struct CropSettings {
    bool flipHorizontal = false;
    bool flipVertical = false;
    int32_t rotation = 0;
    PixelRect crop;        // source pixels
    PixelRect viewFrame;   // the frame's rounded edges in view pixels
    double scaleX = 1;
    double scaleY = 1;
};

// OK: the flips, the rotation (not reduced), the crop edges and their
// CropBox copy, the scale factors and the view frame; CropSet is whether the
// rectangle differs from the whole frameWidth x frameHeight picture.
void StoreCropSettings(const CropSettings& settings, int32_t frameWidth, int32_t frameHeight, TDVDItem& task);

}  // namespace orvanta
