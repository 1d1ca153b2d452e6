#pragma once
// The scroll bar's thumb, assembled at any height from one frame of its
// source strip: source rows 0..4 as the top 5 rows, rows 10..14 stretched
// over rows 5 .. height - 6, rows 5..9 as the bottom 5 rows, and the source's
// last 10 rows drawn over the middle as a grip (rows height/2 - 5 ..
// height/2 + 4). A source with alpha keeps it.

#include <QImage>

namespace orvanta {

constexpr int kThumbCapRows = 5;
constexpr int kThumbGripRows = 10;

QImage AssembleThumb(const QImage& source, int height);

}  // namespace orvanta
