#pragma once
// A black picture view of the editing windows: shows a 24-bit picture
// scaled into a rectangle of the view (the left view: where the crop or
// region frame is measured; the right view: fitted and centred).

#include <QImage>
#include <QWidget>

#include "editing/crop_geometry.h"
#include "engine/bitmap.h"

namespace orvanta {

// A copy of a 24-bit (BGR) or 32-bit (BGRA) bitmap as a QImage.
QImage ImageOf(const Bitmap& bitmap);

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows picture in place (view pixels).
    void Show(const Bitmap& picture, const PixelRect& place);
    // Shows picture centred and scaled to fit.
    void ShowFitted(const Bitmap& picture);
    void ShowNothing();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QRect place_;
};

}  // namespace orvanta
