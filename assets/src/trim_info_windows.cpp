// The trim window and the source information window: their backgrounds, the
// trim window's markers, transport buttons, volume knob and sound buttons,
// and the information window's folder button.
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QPainterPath>

namespace art {
namespace {

// Builds the skins for the trim window and the information window. Backgrounds start from the
// shared dialog chrome, get their fixed grooves or headings, and have their corners painted last.
// Buttons and markers are strips whose painter picks colours and offsets from the State, while the
// volume knob is a single picture. The constants here place the grooves on the trim background.
constexpr int kClipWidth = 900;
constexpr int kClipHeight = 600;
constexpr int kClipFooter = 548;
constexpr int kTrackLeft = 17;
constexpr int kTrackRight = 883;
constexpr int kTrackY = 481;
constexpr int kVolumeLeft = 180;
constexpr int kVolumeY = 515;

QImage clipBackground()
{
    QImage img = dialogBase(kClipWidth, kClipHeight, QStringLiteral("Trim"));
    dialogFooter(img, kClipFooter);
    QPainter p(&img);
    prepare(p);
    // The track groove the markers, the section and the progress sit on.
    p.setPen(Qt::NoPen);
    // This brush serves both grooves. The first is 866 wide, from 17 to 883.
    p.setBrush(pal::tabDark);
    p.drawRoundedRect(QRectF(kTrackLeft, kTrackY, kTrackRight - kTrackLeft, 4), 2, 2);
    // The volume scale, 58 pixels plus the knob.
    p.drawRoundedRect(QRectF(kVolumeLeft, kVolumeY, 68, 4), 2, 2);
    // A QImage takes one active painter at a time, so p ends before the image goes to
    // canvasCorners(). The corners come last so that nothing painted later can cover them.
    p.end();
    canvasCorners(img, 11);
    return img;
}

// A marker 10 x 14: a post on the edge that marks the time and a flag
// towards the section.
QImage markerStrip(bool start)
{
    const QImage base = newImage(10, 14);
    return strip(base, [start](QPainter& p, State s) {
        prepare(p);
        QColor fill = pal::accent;
        if (s == State::Hover) fill = pal::accentHover;
        if (s == State::Pressed) fill = pal::accentPressed;
        if (s == State::Disabled) fill = pal::line;
        // The end flag is the start flag mirrored, x becoming 10 - x: the start tip at 9.5 turns
        // into 0.5, and the notch at 5 stays. Half-pixel coordinates centre the 1 pixel outline on
        // whole pixels, which keeps its straight sides sharp.
        QPainterPath flag;
        if (start) {
            flag.moveTo(0.5, 0.5);
            flag.lineTo(9.5, 0.5);
            flag.lineTo(9.5, 13.5);
            flag.lineTo(5, 9.5);
            flag.lineTo(0.5, 9.5);
        } else {
            flag.moveTo(9.5, 0.5);
            flag.lineTo(0.5, 0.5);
            flag.lineTo(0.5, 13.5);
            flag.lineTo(5, 9.5);
            flag.lineTo(9.5, 9.5);
        }
        flag.closeSubpath();
        p.setPen(QPen(pal::accentEdge, 1));
        p.setBrush(fill);
        p.drawPath(flag);
    });
}

// Each value needs a case in transportGlyph() and a row in the table of
// renderTrimAndInfoWindows().
enum class Transport { Play, Pause, Stop, Section, Previous, Next };

// Draws the symbol with its coordinates relative to o, inside a 16 x 16 box. The switch has no
// default, so a value without a case leaves the button face empty.
void transportGlyph(QPainter& p, Transport t, QPoint o, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // x0 is the flat side and x1 the tip, so the order of the two sets the direction: 3, 10 points
    // right for Next and 13, 6 points left for Previous. The tip sits halfway between top and
    // bottom.
    auto triangle = [&](double x0, double x1, double top, double bottom) {
        QPainterPath path;
        path.moveTo(o.x() + x0, o.y() + top);
        path.lineTo(o.x() + x1, o.y() + (top + bottom) / 2);
        path.lineTo(o.x() + x0, o.y() + bottom);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (t) {
    case Transport::Play:
    case Transport::Stop:
        glyph(p, t == Transport::Play ? Glyph::Play : Glyph::Stop, o, ink);
        break;
    case Transport::Pause:
        // Two bars of 3 with a gap of 2, from x 4 to 12, are centred in the 16 pixel box.
        p.drawRect(QRectF(o.x() + 4, o.y() + 3, 3, 10));
        p.drawRect(QRectF(o.x() + 9, o.y() + 3, 3, 10));
        break;
    case Transport::Section:
        // A play triangle between the section's two brackets.
        p.drawRect(QRectF(o.x() + 0, o.y() + 2, 2, 12));
        p.drawRect(QRectF(o.x() + 14, o.y() + 2, 2, 12));
        triangle(5, 12, 4, 12);
        break;
    case Transport::Previous:
        p.drawRect(QRectF(o.x() + 3, o.y() + 3, 2, 10));
        triangle(13, 6, 3, 13);
        break;
    case Transport::Next:
        p.drawRect(QRectF(o.x() + 11, o.y() + 3, 2, 10));
        triangle(3, 10, 3, 13);
        break;
    }
}

QImage transportStrip(Transport t)
{
    const QImage base = newImage(36, 30, pal::canvas);
    return strip(base, [t](QPainter& p, State s) {
        prepare(p);
        buttonFace(p, QRect(0, 0, 36, 30), Tone::Neutral, s);
        const int shift = s == State::Pressed ? 1 : 0;
        // An offset of 10,7 centres the 16 pixel symbol in the 36 x 30 face; pressed moves it to
        // 11,8.
        transportGlyph(p, t, QPoint(10 + shift, 7 + shift), inkOf(Tone::Neutral, s));
    });
}

// The sound button (speaker) and the muted one (speaker with a cross),
// flat on the canvas with a hover tint.
QImage soundStrip(bool muted)
{
    const QImage base = newImage(24, 24, pal::canvas);
    return strip(base, [muted](QPainter& p, State s) {
        prepare(p);
        // Normal and Disabled draw no box and leave the flat canvas of the base image showing.
        if (s == State::Hover || s == State::Pressed)
            roundedBox(p, QRect(0, 0, 24, 24), kRadius, s == State::Hover ? pal::accentTint : pal::accentTintStrong,
                       pal::lineSoft);
        // Disabled is tested first, so its ink wins over the muted colour.
        const QColor ink = s == State::Disabled ? pal::textDisabled : (muted ? pal::textMuted : pal::text);
        glyph(p, Glyph::Speaker, QPoint(3, 4), ink);
        // The cross is drawn after the speaker to lie on top of it, and keeps its amber in every
        // state, Disabled included.
        if (muted) {
            p.setPen(QPen(pal::amber, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14, 9), QPointF(20, 15));
            p.drawLine(QPointF(20, 9), QPointF(14, 15));
        }
    });
}

// Its width of 10 is the knob allowance in the volume groove: 58 pixels of travel plus 10 make the
// 68 drawn in clipBackground(). A wider knob would need a longer groove.
QImage volumeKnob()
{
    QImage img = newImage(10, 14);
    QPainter p(&img);
    prepare(p);
    roundedBox(p, QRect(0, 0, 10, 14), 3, pal::field, pal::accent);
    p.end();
    return img;
}

QImage infoBackground()
{
    QImage img = dialogBase(450, 555, QStringLiteral("INFO"));
    dialogFooter(img, 505);
    QPainter p(&img);
    prepare(p);
    // Only the y positions and headings differ between sections; the layout is shared by the loop
    // below.
    const struct {
        int y;
        const char* heading;
    } sections[] = {{40, "FILE"}, {244, "VIDEO"}, {358, "AUDIO"}};
    const QFont f = uiFont(11, true);
    for (const auto& s : sections) {
        const QString heading = QString::fromLatin1(s.heading);
        text(p, QRect(20, s.y, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, heading, f, pal::textMuted);
        // The rule starts 8 pixels after the measured heading, so it adapts to the text width, and
        // runs at y + 7, the middle of the 14 pixel text line. It stops at x 429 to leave a 20
        // pixel margin in the 450 wide window, equal to the left one.
        hline(p, 20 + textWidth(heading, f) + 8, 429, s.y + 7, pal::tab);
    }
    p.end();
    canvasCorners(img, 11);
    return img;
}

}  // namespace

void renderTrimAndInfoWindows(Output& out)
{
    out.png(clipBackground(), QStringLiteral("skins/clip_bg.png"));
    out.png(markerStrip(true), QStringLiteral("skins/clip_marker_start.png"));
    out.png(markerStrip(false), QStringLiteral("skins/clip_marker_end.png"));
    // Pairs each symbol with its file name, so one loop writes all the transport strips.
    const struct {
        Transport t;
        const char* name;
    } transports[] = {{Transport::Play, "skins/clip_play.png"},       {Transport::Pause, "skins/clip_pause.png"},
                      {Transport::Stop, "skins/clip_stop.png"},       {Transport::Section, "skins/clip_section.png"},
                      {Transport::Previous, "skins/clip_previous.png"}, {Transport::Next, "skins/clip_next.png"}};
    for (const auto& t : transports)
        out.png(transportStrip(t.t), QString::fromLatin1(t.name));
    out.png(buttonStrip(newImage(80, 26, pal::canvas), Tone::Neutral, Content{{}, QStringLiteral("Reset"), 13, true, {}}),
            QStringLiteral("skins/clip_reset.png"));
    out.png(soundStrip(false), QStringLiteral("skins/clip_sound.png"));
    out.png(soundStrip(true), QStringLiteral("skins/clip_mute.png"));
    out.png(volumeKnob(), QStringLiteral("skins/clip_volume_knob.png"));
    out.png(infoBackground(), QStringLiteral("skins/info_bg.png"));
    // The counterpart of the Reset button: a glyph with empty text, where Reset has text and an
    // empty glyph.
    out.png(buttonStrip(newImage(26, 22, pal::canvas), Tone::Neutral, Content{Glyph::FolderOpen, {}, 13, true, {}}),
            QStringLiteral("skins/info_folder.png"));
}

}  // namespace art
