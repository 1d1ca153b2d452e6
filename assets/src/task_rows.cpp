// Pictures of the task list: the row backgrounds and the row's small pieces, and the
// task list's scroll bar.
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace art {
namespace {

// Paints the task list's pictures at fixed pixel sizes and hands them to Output under skins/
// names. The row backgrounds already hold the thumbnail frame, the unset edit icons or the
// progress track, and smaller pictures are sized to lie on top of them. Positions and sizes
// therefore repeat between functions and have to change together. Pictures with button states go
// through strip(), which is given a painter taking a State; the others paint a single image
// directly.
constexpr int kRowW = 716;
constexpr int kRowH = 104;
const QColor kRowLine(228, 229, 234);
const QColor kIconInk(128, 132, 144);

// Edit icons: frames 26 x 21 at x 611, 644, 678, y 79; glyph 14 x 14 at 6,5 in the frame
// (inside the no-edit picture at 616,84 86 x 16, which covers them on locked rows).
const int kIconX[3] = {611, 644, 678};
// Paired with kIconX by index, so both arrays need the same order and length.
const Glyph kIconGlyph[3] = {Glyph::Scissors, Glyph::Crop, Glyph::Wand};

// Bakes the resting icons into the row. The offset 6,5 is the one editStrip() uses inside its 26 x
// 21 frame, so a strip frame laid at 611,79 puts its glyph at 617,84, exactly over the baked one.
// Moving one without the other makes the icon jump on hover.
void editIconsUnset(QPainter& p)
{
    for (int i = 0; i < 3; ++i) glyph(p, kIconGlyph[i], QPoint(kIconX[i] + 6, 79 + 5), kIconInk, 14);
}

// Builds one of four backgrounds from two independent flags: current picks the colours, download
// picks which pieces are painted in.
QImage row(bool current, bool download)
{
    QImage img = newImage(kRowW, kRowH, current ? pal::accentTint : pal::field);
    QPainter p(&img);
    prepare(p);
    // The current row's tint wins over the download shade, so a row with both flags keeps the
    // accent ground.
    if (download && !current) p.fillRect(QRect(0, 0, kRowW, kRowH), QColor(250, 250, 252));
    hline(p, 0, kRowW - 1, kRowH - 1, current ? pal::accentTintStrong : kRowLine);
    // One pixel shorter than the row, so the separator line just drawn stays whole at the lower
    // left corner.
    if (current) p.fillRect(QRect(0, 0, 3, kRowH - 1), pal::accent);
    // frame under the thumbnail (130 x 100 at 3,2 hides it when present)
    p.fillRect(QRect(3, 2, 130, 100), QColor(34, 38, 48));

    // A download row gets a progress track in place of the arrow, divider and edit icons. The
    // track measures 449 x 8, the size of downloadProgress(), so the filled picture covers it
    // fully.
    if (download) {
        // track of the download progress bar (152,60)-(601,68)
        roundedBox(p, QRect(152, 60, 449, 8), 4, QColor(226, 228, 234), QColor(210, 212, 220));
    } else {
        // source and output blocks, the arrow between them
        glyph(p, Glyph::ChevronRight, QPoint(446, 40), current ? pal::accentTintStrong.darker(115)
                                                              : QColor(200, 203, 212));
        vline(p, 600, 80, 99, current ? pal::accentTintStrong : kRowLine);
        editIconsUnset(p);
    }
    return img;
}

QImage editStrip(Glyph g)
{
    // Normal paints only the glyph and leaves the frame transparent, so the row's own ground shows
    // through. The other states add a box, which follows the same 26 x 21 rectangle.
    return strip(newImage(26, 21), [g](QPainter& p, State s) {
        const QRect r(0, 0, 26, 21);
        QColor ink = kIconInk;
        int shift = 0;
        switch (s) {
        case State::Normal:
            break;
        case State::Hover:
            roundedBox(p, r, 4, QColor(255, 255, 255), pal::accent);
            ink = pal::accent;
            break;
        case State::Pressed:
            roundedBox(p, r, 4, pal::accentTintStrong, pal::accentPressed);
            ink = pal::accentPressed;
            // Moves the glyph one pixel right and down, from 6,5 to 7,6, so the button seems to
            // sink.
            shift = 1;
            break;
        case State::Disabled: // "set": the edit is applied to this task
            roundedBox(p, r, 4, pal::accentTintStrong, pal::accentTintStrong);
            ink = pal::accent;
            break;
        }
        glyph(p, g, QPoint(6 + shift, 5 + shift), ink, 14);
    });
}

// Lays out a drop-down field of any width: the leading glyph is placed from the left edge, the
// divider and chevron from the right. At w = 138 the divider is at x 119 and the 12 pixel chevron
// starts at 123, leaving 3 pixels on the right, as on the left.
QImage selector(int w, Glyph g)
{
    QImage img = newImage(w, 19);
    QPainter p(&img);
    prepare(p);
    roundedBox(p, QRect(0, 0, w, 19), kRadius, QColor(250, 251, 253), QColor(196, 199, 208));
    glyph(p, g, QPoint(3, 3), pal::textMuted, 12);
    vline(p, w - 19, 4, 14, pal::lineSoft);
    glyph(p, Glyph::ChevronDown, QPoint(w - 15, 4), pal::textMuted, 12);
    return img;
}

// Gives either the visible play button or its black and white mask. Both share one size, centre
// and radius, so the white disc matches the button's dark disc; a change to one circle must be
// made in both branches.
QImage playPicture(bool mask)
{
    QImage img = newImage(128, 98, mask ? Qt::black : Qt::transparent);
    QPainter p(&img);
    prepare(p);
    const QPointF c(64, 49);
    p.setPen(Qt::NoPen);
    if (mask) {
        p.setBrush(Qt::white);
        p.drawEllipse(c, 23, 23);
        return img;
    }
    p.setBrush(QColor(12, 16, 26, 150));
    p.drawEllipse(c, 23, 23);
    p.setPen(QPen(QColor(255, 255, 255, 210), 1.5));
    p.setBrush(Qt::NoBrush);
    // With a 1.5 pixel pen the ring reaches 22.25 from the centre, which keeps it inside the disc
    // of radius 23 and so inside the mask.
    p.drawEllipse(c, 21.5, 21.5);
    glyph(p, Glyph::Play, QPoint(52, 37), Qt::white, 24);
    return img;
}

// Sized 130 x 100 like the thumbnail frame in row(), so it can fill that frame. The 24 pixel check
// starts at 53,30 to be centred on the disc at 65,42.
QImage donePicture()
{
    QImage img = newImage(130, 100);
    QPainter p(&img);
    prepare(p);
    const QRect r(0, 0, 130, 100);
    p.fillRect(r, vertical(r, QColor(236, 248, 240), QColor(220, 240, 228)));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::done);
    p.drawEllipse(QPointF(65, 42), 20, 20);
    glyph(p, Glyph::Check, QPoint(53, 30), Qt::white, 24);
    text(p, QRect(0, 70, 130, 18), Qt::AlignCenter, QStringLiteral("Converted"), uiFont(12, true),
         pal::done.darker(115));
    return img;
}

QImage musicPicture()
{
    QImage img = newImage(130, 100);
    QPainter p(&img);
    prepare(p);
    const QRect r(0, 0, 130, 100);
    p.fillRect(r, vertical(r, QColor(48, 56, 74), QColor(28, 33, 45)));
    // The glow fades to the accent at alpha 0, not to plain transparent, so only the strength
    // changes towards the edge and the hue stays the same.
    QRadialGradient glow(QPointF(65, 44), 60);
    glow.setColorAt(0, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 90));
    glow.setColorAt(1, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 0));
    p.fillRect(r, glow);
    glyph(p, Glyph::Note, QPoint(45, 22), QColor(214, 228, 250), 40);
    text(p, QRect(0, 72, 130, 16), Qt::AlignCenter, QStringLiteral("Audio"), uiFont(11, true),
         pal::bandTextMuted);
    return img;
}

QImage closePicture()
{
    QImage img = newImage(17, 17);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 125, 138));
    // The disc fills the whole 17 pixel square, putting its centre at 8.5; the cross runs from 5.5
    // to 11.5 to share that centre.
    p.drawEllipse(QRectF(0, 0, 17, 17));
    QPen pen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(5.5, 5.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(5.5, 11.5));
    return img;
}

QImage noEditPicture()
{
    // 11 px dark text on the tab grey: readable, and no smaller than the rest.
    QImage img = newImage(94, 16);
    QPainter p(&img);
    prepare(p);
    roundedBox(p, QRect(0, 0, 94, 16), kRadius, pal::tab, pal::tab);
    glyph(p, Glyph::Lock, QPoint(6, 2), pal::text, 12);
    text(p, QRect(22, 0, 70, 16), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Not editable"), uiFont(11),
         pal::text);
    return img;
}

QImage progressPicture()
{
    QImage img = newImage(563, 52);
    QPainter p(&img);
    prepare(p);
    const QRect r(0, 0, 563, 52);
    p.fillRect(r, vertical(r, QColor(206, 225, 250), QColor(180, 208, 246)));
    // soft diagonal stripes
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    // Each stripe leans right by 52 pixels over the 52 pixel height, a 45 degree slope. Starting
    // at -52 brings the first stripe's top edge to x 0, so the upper left corner is not left bare.
    // Stripes are 12 wide at a step of 24, so bands and gaps are equal.
    for (int x = -52; x < 563; x += 24) {
        QPainterPath s;
        s.moveTo(x, 52);
        s.lineTo(x + 12, 52);
        s.lineTo(x + 12 + 52, 0);
        s.lineTo(x + 52, 0);
        s.closeSubpath();
        p.drawPath(s);
    }
    hline(p, 0, 562, 51, pal::accent);
    return img;
}

// Full-length fill for the track in row(); the lighter line on the top pixel row gives it a raised
// edge.
QImage downloadProgress()
{
    QImage img = newImage(449, 8);
    QPainter p(&img);
    const QRect r(0, 0, 449, 8);
    p.fillRect(r, vertical(r, pal::accentHover, pal::accentPressed));
    hline(p, 0, 448, 0, QColor(120, 176, 242));
    return img;
}

} // namespace

// Writes the row backgrounds first and then the pieces laid on them. File names are literals here,
// so a new picture needs its own line.
void renderTaskRows(Output& out)
{
    out.png(row(false, false), QStringLiteral("skins/row_normal.png"));
    out.png(row(true, false), QStringLiteral("skins/row_current.png"));
    out.png(row(false, true), QStringLiteral("skins/row_download.png"));
    out.png(row(true, true), QStringLiteral("skins/row_current_download.png"));

    for (bool on : {false, true}) {
        QImage img = newImage(18, 18);
        QPainter p(&img);
        checkIndicator(p, QPoint(0, 0), 18, on, State::Normal);
        // Ends painting before the image is handed on, since img is still in use by p until then.
        p.end();
        out.png(img, on ? QStringLiteral("skins/row_check_on.png")
                        : QStringLiteral("skins/row_check_off.png"));
    }
    out.png(closePicture(), QStringLiteral("skins/row_close.png"));
    out.png(playPicture(false), QStringLiteral("skins/row_play.png"));
    out.png(playPicture(true), QStringLiteral("skins/row_play_mask.png"));
    out.png(donePicture(), QStringLiteral("skins/row_done.png"));
    out.png(musicPicture(), QStringLiteral("skins/row_music.png"));
    out.png(selector(138, Glyph::Speaker), QStringLiteral("skins/row_audio.png"));
    out.png(selector(128, Glyph::Captions), QStringLiteral("skins/row_subtitle.png"));
    out.png(editStrip(Glyph::Scissors), QStringLiteral("skins/row_trim.png"));
    out.png(editStrip(Glyph::Crop), QStringLiteral("skins/row_crop.png"));
    out.png(editStrip(Glyph::Wand), QStringLiteral("skins/row_effects.png"));
    out.png(noEditPicture(), QStringLiteral("skins/row_noedit.png"));
    out.png(progressPicture(), QStringLiteral("skins/row_progress.png"));
    out.png(downloadProgress(), QStringLiteral("skins/row_download_progress.png"));
}

// Produces four strips: two arrows, the track and the thumb source. All are 17 pixels wide and
// start from the same track ground, so they join without a seam.
void renderScrollBar(Output& out)
{
    const QColor track(244, 245, 248);
    const QColor trackEdge(228, 229, 234);
    // Fills the full width before drawing the left edge line, so it has to come first in any
    // painter that uses it; called later it would wipe out what is there.
    auto trackFrame = [&](QPainter& p, int h, State s) {
        QColor c = track;
        if (s == State::Hover) c = QColor(240, 241, 245);
        if (s == State::Pressed) c = QColor(234, 235, 240);
        if (s == State::Disabled) c = QColor(247, 247, 249);
        p.fillRect(QRect(0, 0, 17, h), c);
        vline(p, 0, 0, h - 1, trackEdge);
    };
    auto arrow = [&](bool up) {
        return strip(newImage(17, 17), [&, up](QPainter& p, State s) {
            // The ground stays in its Normal colour whatever the arrow's state, so only the button
            // itself reacts.
            trackFrame(p, 17, State::Normal);
            QColor ink(130, 134, 146);
            int shift = 0;
            if (s == State::Hover) {
                roundedBox(p, QRect(2, 2, 14, 14), 3, pal::field, pal::accent);
                ink = pal::accent;
            } else if (s == State::Pressed) {
                roundedBox(p, QRect(2, 2, 14, 14), 3, pal::accentTintStrong, pal::accentPressed);
                ink = pal::accentPressed;
                shift = 1;
            } else if (s == State::Disabled) {
                ink = pal::textDisabled;
            }
            // Pressed moves the chevron down by one pixel only, for the up arrow as well.
            glyph(p, up ? Glyph::ChevronUp : Glyph::ChevronDown, QPoint(3, 3 + shift), ink, 12);
        });
    };
    out.png(arrow(true), QStringLiteral("skins/scroll_up.png"));
    out.png(arrow(false), QStringLiteral("skins/scroll_down.png"));
    out.png(strip(newImage(17, 436), [&](QPainter& p, State s) { trackFrame(p, 436, s); }),
            QStringLiteral("skins/scroll_track.png"));

    // Thumb source, 25 rows: 0..4 top cap, 5..9 bottom cap, 10..14 middle, 15..24 grip.
    out.png(strip(newImage(17, 25), [&](QPainter& p, State s) {
                trackFrame(p, 25, State::Normal);
                QColor body(186, 189, 200), edge(166, 170, 182), ridge(146, 150, 164);
                if (s == State::Hover) { body = QColor(150, 180, 228); edge = pal::accent; ridge = QColor(236, 243, 253); }
                if (s == State::Pressed) { body = pal::accent; edge = pal::accentPressed; ridge = QColor(210, 228, 250); }
                // The ridge takes the body colour just assigned, which makes the grip lines vanish
                // on a disabled thumb. The order of the assignments matters.
                if (s == State::Disabled) { body = QColor(222, 223, 228); edge = QColor(212, 213, 219); ridge = body; }
                p.setRenderHint(QPainter::Antialiasing);
                // Two nested fills make the one pixel border: the edge colour first, then the body
                // inset by 1 with its corner radius reduced from 4.5 to 3.5 to keep the border
                // even.
                auto capsule = [&](const QRectF& r) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(edge);
                    p.drawRoundedRect(r, 4.5, 4.5);
                    p.setBrush(body);
                    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3.5, 3.5);
                };
                // top cap: the upper end of a capsule, rows 0..4
                p.save();
                // The capsule is 20 tall but only its first 5 rows pass the clip, so the round
                // lower end never shows.
                p.setClipRect(QRect(0, 0, 17, 5));
                capsule(QRectF(4, 0, 10, 20));
                p.restore();
                // bottom cap, rows 5..9
                p.save();
                p.setClipRect(QRect(0, 5, 17, 5));
                // Spans y -10 to 10, which puts its lower round end exactly on rows 5 to 9.
                capsule(QRectF(4, -10, 10, 20));
                p.restore();
                // middle and grip, rows 10..24
                p.save();
                p.setClipRect(QRect(0, 10, 17, 15));
                // Spans y -20 to 40, so both round ends lie far outside rows 10 to 24 and only
                // straight sides are painted. That lets these rows join the caps cleanly.
                capsule(QRectF(4, -20, 10, 60));
                p.restore();
                p.setRenderHint(QPainter::Antialiasing, false);
                // Ridges on every second row inside the grip, x 7 to 10, centred on the 10 pixel
                // wide thumb that starts at x 4. Antialiasing is off to keep them sharp.
                for (int y : {17, 19, 21}) hline(p, 7, 10, y, ridge);
            }),
            QStringLiteral("skins/scroll_thumb.png"));
}

} // namespace art
