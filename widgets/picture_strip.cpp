/*
 * Cuts a picture into four equal frames by integer division of its width, and answers with zero
 * sizes and null images when no whole frame fits.
 */
#include "widgets/picture_strip.h"

#include <utility>

namespace orvanta {

PictureStrip::PictureStrip(QImage image) : image_(std::move(image)) {}

bool PictureStrip::IsNull() const
{
    return image_.isNull() || image_.width() < kStripFrameCount;
}

int PictureStrip::FrameWidth() const
{
    return IsNull() ? 0 : image_.width() / kStripFrameCount;
}

int PictureStrip::FrameHeight() const
{
    return IsNull() ? 0 : image_.height();
}

QImage PictureStrip::Frame(int index) const
{
    if (IsNull() || index < 0 || index >= kStripFrameCount)
        return {};
    const int w = FrameWidth();
    // A strip 107 pixels wide gives w = 26, so frame 3 starts at column 78 and the last 3 columns
    // belong to no frame.
    return image_.copy(index * w, 0, w, image_.height());
}

StripFrames PictureStrip::Frames() const
{
    StripFrames frames;
    for (int i = 0; i < kStripFrameCount; ++i)
        frames[static_cast<size_t>(i)] = Frame(i);
    return frames;
}

}  // namespace orvanta
