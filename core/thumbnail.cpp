/*
 * Resamples pictures with a Gaussian filter and centres them on black boxes. Contributions works
 * out, for one axis, which source pixels feed each output pixel and how strongly; ResampleSmooth
 * applies one such table across the rows and another down the columns. FitOnBlack picks the size
 * that keeps the aspect and pastes the resampled picture, and MakeThumbnail calls it with the
 * list's size.
 */
#include "core/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvanta {

namespace {

// A Gaussian bell with sigma 0.5 output pixels, cut at three sigmas.
constexpr double kBellSupport = 1.5;

double Bell(double x)
{
    // The factor 2 is 1 / (2 * sigma * sigma) for sigma 0.5; at the cut, x = 1.5, the bell has
    // fallen to about 0.011.
    return std::exp(-2.0 * x * x);
}

// The source pixels and weights that make each output pixel along one axis.
struct Contribution {
    // weights[k] belongs to source pixel first + k, and the weights add up to 1.
    int first = 0;
    std::vector<float> weights;
};

std::vector<Contribution> Contributions(int sourceSize, int targetSize)
{
    const double scale = double(targetSize) / sourceSize;
    // Shrinking widens the bell over the source pixels each output pixel covers.
    const double width = std::max(1.0, 1.0 / scale);
    const double support = kBellSupport * width;
    std::vector<Contribution> result(static_cast<size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        // The halves align pixel centres, so the picture does not shift. Shrinking 1300 to 130
        // gives width 10 and support 15; output pixel 0 has its centre at 4.5 and, cut at the
        // edge, uses source pixels 0 to 19.
        const double centre = (i + 0.5) / scale - 0.5;
        const int first = std::max(0, int(std::ceil(centre - support)));
        const int last = std::min(sourceSize - 1, int(std::floor(centre + support)));
        Contribution& c = result[static_cast<size_t>(i)];
        c.first = first;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            const double w = Bell((s - centre) / width);
            c.weights.push_back(float(w));
            sum += w;
        }
        if (c.weights.empty()) {  // cannot happen for sane sizes; keep the nearest pixel
            c.first = std::clamp(int(std::lround(centre)), 0, sourceSize - 1);
            c.weights.push_back(1.0f);
            sum = 1;
        }
        // Near an edge part of the bell is missing, so without this division the borders would
        // come out darker.
        for (float& w : c.weights)
            w = float(w / sum);
    }
    return result;
}

uint8_t ToByte(float value)
{
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Bitmap ResampleSmooth(const Bitmap& picture, int width, int height)
{
    Bitmap result(width, height, 24);
    // Contributions divides by the source size and by the scale, so empty pictures have to leave
    // before it.
    if (picture.empty() || result.empty())
        return result;
    const int bpp = picture.bytesPerPixel();
    const std::vector<Contribution> columns = Contributions(picture.width, width);
    const std::vector<Contribution> rows = Contributions(picture.height, height);

    // Horizontal pass into floats, three channels per pixel, then vertical.
    std::vector<float> wide(static_cast<size_t>(picture.height) * size_t(width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* source = picture.row(y);
        float* target = wide.data() + static_cast<size_t>(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const Contribution& c = columns[static_cast<size_t>(x)];
            float b = 0, g = 0, r = 0;
            for (size_t k = 0; k < c.weights.size(); ++k) {
                // Stepping by bpp lets 32-bit pictures through as well; their fourth byte is not
                // read.
                const uint8_t* p = source + (size_t(c.first) + k) * size_t(bpp);
                b += c.weights[k] * p[0];
                g += c.weights[k] * p[1];
                r += c.weights[k] * p[2];
            }
            // The sums stay unrounded floats here, so rounding to bytes happens once, after the
            // vertical pass.
            target[x * 3] = b;
            target[x * 3 + 1] = g;
            target[x * 3 + 2] = r;
        }
    }
    for (int y = 0; y < height; ++y) {
        const Contribution& c = rows[static_cast<size_t>(y)];
        uint8_t* target = result.row(y);
        for (int x = 0; x < width * 3; ++x) {
            float sum = 0;
            for (size_t k = 0; k < c.weights.size(); ++k)
                sum += c.weights[k] * wide[(size_t(c.first) + k) * size_t(width) * 3 + size_t(x)];
            target[x] = ToByte(sum);
        }
    }
    return result;
}

Bitmap FitOnBlack(const Bitmap& picture, int width, int height)
{
    Bitmap box(width, height, 24);
    if (picture.empty() || box.empty())
        return box;
    // The smaller ratio makes both sides fit: 1920 x 1080 in 130 x 99 becomes 130 x 73, placed at
    // left 0 and top 13.
    const double scale = std::min(double(width) / picture.width, double(height) / picture.height);
    const int fitWidth = std::clamp(int(std::lround(picture.width * scale)), 1, width);
    // A very flat picture could round to a height of 0; the lower bound keeps one pixel line.
    const int fitHeight = std::clamp(int(std::lround(picture.height * scale)), 1, height);
    const Bitmap fitted = ResampleSmooth(picture, fitWidth, fitHeight);
    const int left = (width - fitWidth) / 2;
    const int top = (height - fitHeight) / 2;
    // Only the fitted area is written, so the border keeps what the Bitmap constructor put there.
    for (int y = 0; y < fitHeight; ++y)
        std::copy_n(fitted.row(y), size_t(fitted.rowBytes()), box.row(top + y) + left * 3);
    return box;
}

Bitmap MakeThumbnail(const Bitmap& picture)
{
    return FitOnBlack(picture, kThumbnailWidth, kThumbnailHeight);
}

Bitmap PlainMusicPicture()
{
    Bitmap picture(kMusicPictureWidth, kMusicPictureHeight, 24);
    // Equal bytes in all three channels make a neutral grey.
    std::fill(picture.pixels.begin(), picture.pixels.end(), uint8_t(48));
    return picture;
}

}  // namespace orvanta
