// The preview player window's pictures: a dark title band and control strip,
// round transport buttons, the volume scale and knob, the sound switch, the
// resize grip, the seek bar and the logo shown while stopped.
#include "render.h"

#include "glyphs.h"
#include "palette.h"

#include <QPainterPath>

namespace art {
namespace {

// Both the control strip and the base of the round buttons use this colour, so the corners around
// a button merge with the strip. Change it in this one place only.
const QColor kStrip{30, 33, 41};
const QColor kStripLine{52, 57, 70};
const QColor kBand = pal::bandBottom;

enum class Mark { Stop, Previous, Play, Pause, Next, Close, Maximise, Restore };

// Draws a mark on a 16-unit grid mapped onto r. The scale comes from the width alone, so r should
// be square. Fractional positions are allowed, unlike with glyph, which takes whole pixels.
void drawMark(QPainter& p, Mark mark, const QRectF& r, const QColor& ink)
{
    // Pen and brush are changed below, and the restore at the end gives the caller its own
    // settings back.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double s = r.width() / 16.0;
    auto at = [&](double x, double y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    // The upright side is at x0 and the tip at x1, halfway down the 3 to 13 height that the bars
    // also use.
    auto triangle = [&](double x0, double x1) {
        QPainterPath t;
        t.moveTo(at(x0, 3));
        t.lineTo(at(x1, 8));
        t.lineTo(at(x0, 13));
        t.closeSubpath();
        p.drawPath(t);
    };
    auto bar = [&](double x, double w) { p.drawRect(QRectF(at(x, 3), at(x + w, 13))); };
    // The line width follows the scale of the mark. In a 10 px box the scale is 0.625, which makes
    // the stroke exactly 1 px wide.
    QPen stroke(ink, 1.6 * s / 1.0);
    stroke.setCapStyle(Qt::RoundCap);
    switch (mark) {
    case Mark::Stop: p.drawRoundedRect(QRectF(at(3.5, 3.5), at(12.5, 12.5)), s, s); break;
    case Mark::Play: triangle(4.5, 13); break;
    case Mark::Pause: bar(4, 3); bar(9, 3); break;
    // The tip of the triangle touches the bar at x 5. Next mirrors this, with its tip and bar
    // meeting at x 11.
    case Mark::Previous: bar(3, 2); {
            QPainterPath t;
            t.moveTo(at(13, 3));
            t.lineTo(at(5, 8));
            t.lineTo(at(13, 13));
            t.closeSubpath();
            p.drawPath(t);
        }
        break;
    case Mark::Next: triangle(3, 11); bar(11, 2); break;
    case Mark::Close:
        p.setPen(stroke);
        p.drawLine(at(4, 4), at(12, 12));
        p.drawLine(at(12, 4), at(4, 12));
        break;
    case Mark::Maximise:
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(3.5, 3.5), at(12.5, 12.5)));
        break;
    case Mark::Restore:
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(3.5, 6), at(10, 12.5)));
        // Only the edges of the rear window that the front one leaves visible are traced, so the
        // line starts and ends on the front window's outline.
        p.drawPolyline(QPolygonF({at(6, 6), at(6, 3.5), at(12.5, 3.5), at(12.5, 10), at(10, 10)}));
        break;
    }
    p.restore();
}

// A round transport button on the control strip, four states.
QImage roundButton(int size, Mark mark, bool main)
{
    // The drawing function is handed to strip, which supplies the state to draw. It captures by
    // value and so keeps its own copies of the size, mark and main flag.
    return strip(newImage(size, size, kStrip), [=](QPainter& p, State s) {
        prepare(p);
        // The 1 px margin keeps the smoothed edge of the disc inside the cell.
        const QRectF r(1, 1, size - 2, size - 2);
        QColor face = main ? pal::accent : QColor(58, 63, 77);
        QColor ink = pal::bandText;
        if (s == State::Hover)
            face = main ? pal::accentHover : QColor(78, 84, 101);
        if (s == State::Pressed)
            face = main ? pal::accentPressed : QColor(44, 48, 59);
        // Disabled replaces both colours, so the main button loses its accent and looks like the
        // others.
        if (s == State::Disabled) {
            face = QColor(44, 48, 58);
            ink = QColor(100, 105, 118);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawEllipse(r);
        // The mark takes half the button and is centred. For size 38 it is 19 px wide and starts
        // at 9.5, or at 10 when pressed. The disc itself does not move.
        const double g = size * 0.5;
        const QPointF shift = s == State::Pressed ? QPointF(0.5, 0.5) : QPointF(0, 0);
        drawMark(p, mark, QRectF(QPointF((size - g) / 2, (size - g) / 2) + shift, QSizeF(g, g)), ink);
    });
}

// A square button on the title band.
QImage bandButton(Mark mark)
{
    const int size = 21;
    return strip(newImage(size, size, kBand), [=](QPainter& p, State s) {
        prepare(p);
        QColor ink = pal::bandGlyph;
        if (s == State::Hover || s == State::Pressed) {
            // Hover and pressed share one look here, and the close button turns red where the
            // others turn grey.
            p.fillRect(QRect(0, 0, size, size), mark == Mark::Close ? QColor(196, 43, 28) : QColor(58, 66, 84));
            ink = pal::bandText;
        }
        if (s == State::Disabled)
            ink = pal::bandTextMuted;
        // The 10 px box is centred in the 21 px button, as 5.5 + 10 + 5.5 = 21.
        drawMark(p, mark, QRectF(5.5, 5.5, 10, 10), ink);
    });
}

QImage titleBand()
{
    // Nothing in this picture varies from left to right, so it can be repeated or stretched
    // sideways without a seam. The same holds for the control strip.
    QImage img = newImage(64, 21, kBand);
    QPainter p(&img);
    p.fillRect(img.rect(), vertical(img.rect(), pal::bandTop, pal::bandBottom));
    hline(p, 0, 63, 20, QColor(16, 18, 24));
    return img;
}

QImage titleText()
{
    QImage img = newImage(80, 21);
    QPainter p(&img);
    prepare(p);
    p.drawImage(QPoint(6, 3), markImage(15));
    text(p, QRect(26, 0, 54, 21), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Play"), uiFont(12, true),
         pal::bandText);
    return img;
}

QImage controlStrip()
{
    QImage img = newImage(64, 51, kStrip);
    QPainter p(&img);
    hline(p, 0, 63, 0, kStripLine);
    return img;
}

QImage volumeScale()
{
    QImage img = newImage(62, 14);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 76, 92));
    // A radius of half the 4 px height gives fully round ends. The 4 px left free at each side are
    // half the width of the 8 px knob.
    p.drawRoundedRect(QRectF(4, 5, 54, 4), 2, 2);
    return img;
}

QImage volumeFill()
{
    QImage img = newImage(4, 14);
    QPainter p(&img);
    // Covers rows 5 to 8, the same as the track in volumeScale, so the two line up when laid over
    // each other. Move them together.
    p.fillRect(QRect(0, 5, 4, 4), pal::accentHover);
    return img;
}

QImage volumeKnob()
{
    QImage img = newImage(8, 14);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(20, 22, 28), 1));
    p.setBrush(pal::bandText);
    // The half-pixel inset centres the 1 px outline on pixels, and the knob fills its 8 x 14 image
    // exactly.
    p.drawRoundedRect(QRectF(0.5, 0.5, 7, 13), 2.5, 2.5);
    return img;
}

QImage soundSwitch(bool on)
{
    QImage img = newImage(20, 20);
    QPainter p(&img);
    prepare(p);
    glyph(p, Glyph::Speaker, QPoint(1, 2), pal::bandGlyph, 16);
    if (!on) {
        QPen pen(QColor(226, 84, 66), 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // The slash goes over the speaker, so it has to be drawn after the glyph.
        p.drawLine(QPointF(3, 17), QPointF(17, 3));
    }
    return img;
}

QImage grip()
{
    QImage img = newImage(12, 12);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 127, 145));
    // Lays out six dots as a triangle in the lower right corner, one diagonal per i. The first
    // pass gives (9, 9), the second (9, 5) and (5, 9), and the third (9, 1), (5, 5) and (1, 9).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j)
            p.drawRect(QRect(9 - j * 4, 9 - (i - j) * 4, 2, 2));
    return img;
}

QImage seekBack()
{
    // The backdrop is partly see-through with an alpha of 150, while the track painted on rows 11
    // to 13 is opaque.
    QImage img = newImage(16, 25, QColor(0, 0, 0, 150));
    QPainter p(&img);
    p.fillRect(QRect(0, 11, 16, 3), QColor(90, 96, 112));
    return img;
}

QImage seekProgress()
{
    QImage img = newImage(16, 25);
    QPainter p(&img);
    // Uses the same three rows and image height as seekBack, so the progress covers the track
    // exactly.
    p.fillRect(QRect(0, 11, 16, 3), pal::accentHover);
    return img;
}

QImage seekKnob()
{
    QImage img = newImage(14, 14);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(pal::accentEdge, 1));
    p.setBrush(pal::bandText);
    // With half of the 1 px outline outside the 12 px circle, the knob reaches from 0.5 to 13.5
    // and is not clipped by the image.
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return img;
}

QImage logo()
{
    QImage img = newImage(180, 140);
    QPainter p(&img);
    prepare(p);
    // Set before both the mark and the name are drawn, so the two fade alike.
    p.setOpacity(0.85);
    // The 80 px mark is centred in the width, as 50 + 80 + 50 = 180.
    p.drawImage(QPoint(50, 4), markImage(80));
    text(p, QRect(0, 96, 180, 30), Qt::AlignCenter, QStringLiteral("Orvanta"), uiFont(22, true),
         QColor(120, 127, 145));
    return img;
}

} // namespace

void renderPlayer(Output& out)
{
    out.png(titleBand(), QStringLiteral("skins/play_title.png"));
    out.png(titleText(), QStringLiteral("skins/play_title_text.png"));
    out.png(bandButton(Mark::Close), QStringLiteral("skins/play_btn_close.png"));
    out.png(bandButton(Mark::Maximise), QStringLiteral("skins/play_btn_max.png"));
    out.png(bandButton(Mark::Restore), QStringLiteral("skins/play_btn_restore.png"));
    out.png(controlStrip(), QStringLiteral("skins/play_strip.png"));
    out.png(roundButton(30, Mark::Stop, false), QStringLiteral("skins/play_btn_stop.png"));
    out.png(roundButton(30, Mark::Previous, false), QStringLiteral("skins/play_btn_prev.png"));
    // Play and pause have the same size and accent face, so one can take the other's place without
    // a shift.
    out.png(roundButton(38, Mark::Play, true), QStringLiteral("skins/play_btn_play.png"));
    out.png(roundButton(38, Mark::Pause, true), QStringLiteral("skins/play_btn_pause.png"));
    out.png(roundButton(30, Mark::Next, false), QStringLiteral("skins/play_btn_next.png"));
    out.png(volumeScale(), QStringLiteral("skins/play_volume.png"));
    out.png(volumeFill(), QStringLiteral("skins/play_volume_fill.png"));
    out.png(volumeKnob(), QStringLiteral("skins/play_volume_knob.png"));
    out.png(soundSwitch(true), QStringLiteral("skins/play_sound_on.png"));
    out.png(soundSwitch(false), QStringLiteral("skins/play_sound_off.png"));
    out.png(grip(), QStringLiteral("skins/play_grip.png"));
    out.png(seekBack(), QStringLiteral("skins/play_seek.png"));
    out.png(seekProgress(), QStringLiteral("skins/play_seek_progress.png"));
    out.png(seekKnob(), QStringLiteral("skins/play_seek_knob.png"));
    out.png(logo(), QStringLiteral("skins/play_logo.png"));
}

} // namespace art
