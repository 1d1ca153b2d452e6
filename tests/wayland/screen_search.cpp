#include "tests/wayland/screen_search.h"

#include <cstring>

namespace orvanta::test {

namespace {
// The pixels of row y of image from column x, width pixels long, as bytes.
const uchar* Row(const QImage& image, int x, int y)
{
    return image.constScanLine(y) + static_cast<size_t>(x) * 4;
}
}  // namespace

std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture, const QRect& part)
{
    if (screen.isNull() || picture.isNull() || part.isEmpty() || !picture.rect().contains(part))
        return std::nullopt;
    // Both opaque, so that equal colours compare equal whatever alpha the
    // formats would carry.
    const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    const size_t rowBytes = static_cast<size_t>(part.width()) * 4;
    for (int y = 0; y + part.height() <= shown.height(); ++y) {
        for (int x = 0; x + part.width() <= shown.width(); ++x) {
            bool same = true;
            for (int row = 0; row < part.height() && same; ++row)
                same = std::memcmp(Row(shown, x, y + row), Row(wanted, part.left(), part.top() + row), rowBytes) == 0;
            if (same)
                return QPoint(x, y) - part.topLeft();
        }
    }
    return std::nullopt;
}

}  // namespace orvanta::test
