#pragma once
// The chrome of the conversion dialogs that have no background picture of
// their own, drawn in the house palette: the dark title band with the
// title, the canvas body and the footer; section headings; buttons whose
// caption is drawn into a neutral or accent strip.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

namespace orvanta {

constexpr int kTitleBandHeight = 28;

// Title band 0..27, body, footer from footerTop to the bottom.
void PaintDialogChrome(QPainter& painter, QSize size, const QString& title, int footerTop);

// A section heading in 11 px bold capitals at (x, y) with a rule to right.
void PaintSectionHeading(QPainter& painter, int x, int y, int right, const QString& heading);

// A button strip of the program folder with caption centred in each frame
// (13 px bold; white on the accent strip, body text on the neutral one).
QImage CaptionedStrip(const QString& stripFile, const QString& caption, bool primary);


}  // namespace orvanta
