// Faces of the skinned controls: buttons in their four states, toggles, check boxes,
// radio buttons, combo box arrows and the dialog close box.
#pragma once

#include "canvas.h"
#include "glyphs.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace art {

enum class Tone {
    Neutral, // white raised button on light greys
    Primary, // accent blue, for the main action of a place
    Band,    // icon button on the dark header band
    Side     // flat toggle in a side column
};

enum Corners { RoundLeft = 1, RoundRight = 2, RoundBoth = 3 };

constexpr double kRadius = 4.0; // one corner radius for every button

// Button face in the rectangle r (the whole frame).
void buttonFace(QPainter& p, const QRect& r, Tone tone, State s, int corners = RoundBoth);

// Colour of a button's glyph and text for a tone and state.
QColor inkOf(Tone tone, State s);

// Glyph and/or text centred in r, moved 1 px down-right when pressed.
struct Content {
    std::optional<Glyph> glyph;
    QString text;
    int textSize = 13;
    bool bold = true;
    std::optional<QColor> glyphColor; // overrides the ink for the glyph
};
void buttonContent(QPainter& p, const QRect& r, Tone tone, State s, const Content& c);

// A whole strip: four frames of a button drawn on a copy of `base`.
QImage buttonStrip(const QImage& base, Tone tone, const Content& c, int corners = RoundBoth);

// Check box and radio button indicators (transparent outside), size x size.
void checkIndicator(QPainter& p, QPoint at, int size, bool on, State s);
void radioIndicator(QPainter& p, QPoint at, int size, bool on, State s);

// Strip with the indicator in four states on transparent ground.
QImage indicatorStrip(bool radio, bool on, int size = 16);

// Combo box drop-down part, w x h, four states.
QImage comboArrowStrip(int w, int h);

} // namespace art
