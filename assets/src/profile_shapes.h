// The figures of the profile pictures: generic devices, files, discs and screens, drawn
// on a 40 x 40 unit design box that maps onto the large picture and the menu icon alike.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

namespace art {

// Colours of one family of profile pictures.
struct Look {
    QColor base; // the family colour: screens, glyphs, accents
    QColor deep; // darker, carries white lettering (contrast >= 4.5 against white)
    QColor tint; // pale ground behind the figure
};

// What a picture shows.
enum class Shape {
    VideoFile,     // sheet with a film glyph and a format band
    AudioFile,     // sheet with a note glyph and a format band
    GenericFile,   // sheet with a play glyph, no band
    Screen,        // flat screen on a foot (TV; with a mark: HD monitor)
    Disc,          // optical disc with its format lettering
    Browser,       // browser window playing a video
    Phone,         // all-screen phone
    PhoneHome,     // phone with a speaker slot and a round home button
    PhoneKeys,     // phone with a key bar and a small ball under the screen
    PhoneKeypad,   // phone with a number pad
    PhoneKeyboard, // phone with a small full keyboard
    Tablet,        // tablet with thin bezels
    TabletHome,    // tablet with a round home button
    WheelPlayer,   // pocket player with a click wheel
    PocketPlayer,  // pocket player with a large screen and a pad
    WidePlayer,    // landscape media player with a pad and buttons
    Handheld,      // handheld game console
    Gamepad,       // console controller
    TvBox,         // screen, set-top box and remote
    Book,          // open book under a note
    Clapper        // clapperboard
};

// Variations of a shape (bit flags).
enum ShapeFlag {
    Stylus = 1,       // a pen beside the device
    Slim = 2,         // the narrow variant of a player
    Landscape = 4,    // tablet held sideways
    TwoSticks = 8,    // handheld with two sticks
    OffsetSticks = 16, // gamepad with the left stick above the pad
    RoundPad = 32     // pocket player with a round pad
};

// Maps the 40 x 40 unit design box onto pixels. Every edge is rounded to a whole pixel,
// so straight sides stay crisp at any scale.
class Grid {
public:
    Grid(QPoint origin, double unit) : origin_(origin), unit_(unit) {}

    int x(double ux) const { return origin_.x() + static_cast<int>(std::lround(ux * unit_)); }
    int y(double uy) const { return origin_.y() + static_cast<int>(std::lround(uy * unit_)); }
    // The rectangle between two corners given in units.
    QRect rect(double x0, double y0, double x1, double y1) const
    {
        return QRect(x(x0), y(y0), x(x1) - x(x0), y(y1) - y(y0));
    }
    QPointF point(double ux, double uy) const { return QPointF(x(ux), y(uy)); }
    double len(double u) const { return u * unit_; }
    // A radius in whole pixels, at least minPx.
    double radius(double u, double minPx = 1.0) const
    {
        return std::max(minPx, std::round(u * unit_));
    }
    // The same grid moved by whole pixels (dx, dy in units).
    Grid moved(double dx, double dy) const
    {
        return Grid(origin_ + QPoint(static_cast<int>(std::lround(dx * unit_)),
                                     static_cast<int>(std::lround(dy * unit_))),
                    unit_);
    }
    // The menu icon scale, where small details are left out.
    bool small() const { return unit_ < 2.0; }

private:
    QPoint origin_;
    double unit_;
};

struct Figure {
    Shape shape;
    int flags = 0;
    QString mark; // lettering on the figure (format band, disc, screen)
    QString sub;  // second line under the mark where there is room (large pictures)
};

// Draws a figure. `p` should paint into a layer of its own: holes are cleared to
// transparent.
void drawFigure(QPainter& p, const Grid& g, const Figure& f, const Look& look);

} // namespace art
