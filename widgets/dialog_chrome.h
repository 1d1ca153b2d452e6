#pragma once
// The chrome of the dialogs that have no background picture of their own,
// drawn in the house palette: the dark title band with the title, the
// canvas body and the footer; section headings; buttons whose caption is
// drawn into a neutral or accent strip. The conversion and download windows
// share it.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

namespace orvanta {

constexpr int kTitleBandHeight = 28;
// The corner ellipse of the windows' rounded outline, which the chrome's
// outline follows.
constexpr int kDialogCornerEllipse = 11;

// Title band 0..27, body, footer from footerTop to the bottom.
void PaintDialogChrome(QPainter& painter, QSize size, const QString& title, int footerTop);

// A section heading in 11 px bold capitals at (x, y) with a rule to right.
void PaintSectionHeading(QPainter& painter, int x, int y, int right, const QString& heading);

// A copy of a button strip with caption centred in each frame (13 px bold;
// white on the accent strip, body text on the neutral one); null when the
// strip is.
QImage CaptionedStrip(const QImage& strip, const QString& caption, bool primary);

}  // namespace orvanta
