#include "engine/display_orientation.h"

#include <cmath>

extern "C" {
#include <libavutil/display.h>
}

namespace orvanta {

namespace {

// The clockwise angle the matrix shows the picture turned by, in whole
// degrees from just under 0 up to just under 360 (a matrix a hair short of
// a full turn counts as none); NaN for a matrix that maps everything onto a
// line or a point.
double ClockwiseAngle(const int32_t* matrix)
{
    // av_display_rotation_get gives the counter-clockwise angle.
    double theta = -std::round(av_display_rotation_get(matrix));
    if (std::isnan(theta))
        return theta;
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    return theta;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) < 1.0;
}

}  // namespace

DisplayOrientation OrientationOfMatrix(const int32_t* matrix)
{
    DisplayOrientation o;
    if (!matrix)
        return o;
    const double theta = ClockwiseAngle(matrix);
    if (std::isnan(theta))
        return o;
    // matrix[3] tells a mirrored quarter turn from a plain one, matrix[0]
    // and matrix[4] which axes a half turn or no turn mirror.
    if (Near(theta, 90)) {
        o.filters = matrix[3] > 0 ? "transpose=cclock_flip" : "transpose=clock";
        o.swapsSides = true;
    } else if (Near(theta, 180)) {
        if (matrix[0] < 0)
            o.filters = "hflip";
        if (matrix[4] < 0)
            o.filters += o.filters.empty() ? "vflip" : ",vflip";
    } else if (Near(theta, 270)) {
        o.filters = matrix[3] < 0 ? "transpose=clock_flip" : "transpose=cclock";
        o.swapsSides = true;
    } else if (std::fabs(theta) > 1.0) {
        // theta is a whole number of degrees: no decimal point to write.
        o.filters = "rotate=" + std::to_string(std::lround(theta)) + "*PI/180";
    } else if (matrix[4] < 0) {
        o.filters = "vflip";
    }
    return o;
}

const int32_t* StreamDisplayMatrix(const AVStream* stream)
{
    if (!stream)
        return nullptr;
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return nullptr;
    return reinterpret_cast<const int32_t*>(data);
}

DisplayOrientation StreamOrientation(const AVStream* stream)
{
    return OrientationOfMatrix(StreamDisplayMatrix(stream));
}

int DisplayRotationDegrees(const int32_t* matrix)
{
    if (!matrix)
        return 0;
    const double theta = ClockwiseAngle(matrix);
    if (std::isnan(theta))
        return 0;
    const int degrees = int(std::lround(theta)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace orvanta
