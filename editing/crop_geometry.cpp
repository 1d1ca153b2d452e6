/*
 * Turns a crop frame placed on the displayed picture into a rectangle of source pixels, renders
 * the preview for such a rectangle, and writes the chosen settings into a task. Coordinates go one
 * way: view edges are rounded and limited to the picture, then scaled to source pixels, and the
 * preview limits them again to the real frame. The preview then works in a fixed order: cut, flip,
 * turn. The functions keep no state between calls.
 */
#include "editing/crop_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/rotation.h"
#include "core/task_record.h"

namespace orvanta {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Rounded(double v)
{
    return static_cast<int32_t>(std::lround(v));
}

// The rectangle of frame cut out (at least one pixel, inside the frame).
Bitmap Cut(const Bitmap& frame, const PixelRect& r)
{
    // Left and top are settled first because the lower limits of right and bottom build on them.
    // In a frame 100 wide, edges 150 and 200 become 99 and 100, one column. An empty frame would
    // give clamp a reversed range, so callers must exclude it.
    const int32_t left = std::clamp(r.left, 0, frame.width - 1);
    const int32_t top = std::clamp(r.top, 0, frame.height - 1);
    const int32_t right = std::clamp(r.right, left + 1, frame.width);
    const int32_t bottom = std::clamp(r.bottom, top + 1, frame.height);
    Bitmap cut(right - left, bottom - top, frame.bitsPerPixel);
    const int32_t bpp = frame.bytesPerPixel();
    for (int32_t y = 0; y < cut.height; ++y)
        std::memcpy(cut.row(y), frame.row(top + y) + left * bpp, static_cast<size_t>(cut.rowBytes()));
    return cut;
}

// Nearest-pixel turn by quarter turns about the centre, into a picture of
// outW x outH; the turned picture is scaled by scale and centred, pixels
// outside it black.
Bitmap Turned(const Bitmap& src, int32_t turns, int32_t outW, int32_t outH, double scale)
{
    Bitmap out(outW, outH, src.bitsPerPixel);
    const int32_t bpp = src.bytesPerPixel();
    const bool quarter = turns % 2 == 1;
    // A quarter turn swaps the sides. For a 400x300 source at scale 0.75 in a 400x300 output, the
    // turned picture is 225x300 and offsetX is 87.5, so columns 87 to 311 are filled.
    const double turnedW = (quarter ? src.height : src.width) * scale;
    const double turnedH = (quarter ? src.width : src.height) * scale;
    const double offsetX = (outW - turnedW) / 2;
    const double offsetY = (outH - turnedH) / 2;
    for (int32_t y = 0; y < outH; ++y) {
        for (int32_t x = 0; x < outW; ++x) {
            // Position inside the turned picture, in its unscaled pixels.
            const double u = (x + 0.5 - offsetX) / scale;
            // Adding 0.5 samples at the output pixel's centre, so at scale 1 without offset each
            // pixel maps exactly onto one source pixel.
            const double v = (y + 0.5 - offsetY) / scale;
            const int32_t tu = static_cast<int32_t>(std::floor(u));
            const int32_t tv = static_cast<int32_t>(std::floor(v));
            int32_t sx = 0;
            int32_t sy = 0;
            switch (turns) {
            case 1:  // clockwise: turned (tu, tv) comes from (tv, H - 1 - tu)
                sx = tv;
                sy = src.height - 1 - tu;
                break;
            case 2:
                sx = src.width - 1 - tu;
                sy = src.height - 1 - tv;
                break;
            // Counter-clockwise: turned (0, 0) comes from the source's top-right pixel.
            case 3:
                sx = src.width - 1 - tv;
                sy = tu;
                break;
            default:
                sx = tu;
                sy = tv;
            }
            // Skipped pixels are never written, so the bars rely on how a new Bitmap is filled.
            if (u < 0 || v < 0 || sx < 0 || sy < 0 || sx >= src.width || sy >= src.height)
                continue;
            std::memcpy(out.row(y) + x * bpp, src.row(sy) + sx * bpp, static_cast<size_t>(bpp));
        }
    }
    return out;
}

}  // namespace

PixelRect CropFromFrame(const ViewFrame& frame, const PixelRect& picture, double scaleX, double scaleY)
{
    // Right and bottom are not raised to left and top: a frame wholly left of the picture gives a
    // negative right edge, which Cut later widens to one pixel.
    const int32_t r = std::min(Rounded(frame.right), picture.right);
    const int32_t b = std::min(Rounded(frame.bottom), picture.bottom);
    const int32_t left = std::max(Rounded(frame.left) - picture.left, 0);
    const int32_t top = std::max(Rounded(frame.top) - picture.top, 0);
    return {Rounded(left * scaleX), Rounded(top * scaleY), Rounded((r - picture.left) * scaleX),
            Rounded((b - picture.top) * scaleY)};
}

Bitmap CropPreview(const Bitmap& frame, const PixelRect& crop, bool cropActive, bool flipHorizontal,
                   bool flipVertical, int32_t rotation, bool turnFrame)
{
    if (frame.empty())
        return {};
    Bitmap picture = cropActive ? Cut(frame, crop) : frame;
    const int32_t bpp = picture.bytesPerPixel();
    // Flips must precede the turn, since a horizontal flip before a quarter turn equals a vertical
    // one after it. Halving leaves the middle row or column of an odd size in place.
    if (flipVertical)
        for (int32_t y = 0; y < picture.height / 2; ++y)
            std::swap_ranges(picture.row(y), picture.row(y) + picture.rowBytes(), picture.row(picture.height - 1 - y));
    if (flipHorizontal)
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width / 2; ++x)
                std::swap_ranges(picture.row(y) + x * bpp, picture.row(y) + (x + 1) * bpp,
                                 picture.row(y) + (picture.width - 1 - x) * bpp);
    const int32_t turns = QuarterTurns(rotation);
    if (turns == 0)
        return picture;
    if (turnFrame && turns % 2 == 1)
        return Turned(picture, turns, picture.height, picture.width, 1.0);
    // Short side over long side makes the turned long side exactly as long as the short one:
    // 400x300 gives 0.75.
    const double scale =
        turns % 2 == 1 ? static_cast<double>(std::min(picture.width, picture.height)) /
                             static_cast<double>(std::max(picture.width, picture.height))
                       : 1.0;
    return Turned(picture, turns, picture.width, picture.height, scale);
}

void StoreCropSettings(const CropSettings& s, int32_t frameWidth, int32_t frameHeight, TDVDItem& task)
{
    task.FlipHorizontal = s.flipHorizontal;
    task.FlipVertical = s.flipVertical;
    task.Rotation = s.rotation;
    // Only the size is compared, not the position.
    task.CropSet = !(frameWidth == s.crop.right - s.crop.left && frameHeight == s.crop.bottom - s.crop.top);
    task.CropScaleX = s.scaleX;
    task.CropScaleY = s.scaleY;
    task.CropLeft = s.crop.left;
    task.CropTop = s.crop.top;
    task.CropRight = s.crop.right;
    task.CropBottom = s.crop.bottom;
    // The order here is left, right, top, bottom, unlike PixelRect.
    task.CropBox = {s.crop.left, s.crop.right, s.crop.top, s.crop.bottom};
    task.CropViewLeft = s.viewFrame.left;
    task.CropViewTop = s.viewFrame.top;
    task.CropViewRight = s.viewFrame.right;
    task.CropViewBottom = s.viewFrame.bottom;
}

}  // namespace orvanta
