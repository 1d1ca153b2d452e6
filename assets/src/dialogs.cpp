// The small windows: message box, wait windows, about and help, and the controls they
// share (close box, dialog buttons, check boxes, radio buttons, combo arrows).
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace art {
namespace {

// The ground for the frames is a 24 x 24 patch cut from a real dialog, so the pixels around the
// cross match the title band by construction. The patch starts at y 1, below the dialog's top row,
// and at x 30, away from the left edge. A change to the band in dialogBase therefore reaches this
// button without an edit here.
QImage closeBox()
{
    // all dialog title bands are 28 px high, so one close box fits every one of them
    const QImage band = dialogBase(60, 40, QString()).copy(30, 1, 24, 24);
    return strip(band, [](QPainter& p, State s) {
        const QRect r(0, 0, 24, 24);
        // Normal and Disabled draw no box, so in those states just the cross lies on the band. The
        // two boxes are mostly transparent (alpha 24 of white, alpha 70 of black) and tint the
        // band instead of hiding it.
        if (s == State::Hover) {
            roundedBox(p, r, kRadius, QColor(255, 255, 255, 24), pal::accentHover);
        } else if (s == State::Pressed) {
            roundedBox(p, r, kRadius, QColor(0, 0, 0, 70), QColor(0, 0, 0, 0));
        }
        // The cross moves from 4,4 to 5,5 when pressed, the same one pixel that buttonContent uses
        // for other buttons.
        const int shift = s == State::Pressed ? 1 : 0;
        glyph(p, Glyph::Cross, QPoint(4 + shift, 4 + shift), inkOf(Tone::Band, s));
    });
}

// Writes each dialog button in the height its footer needs. The size of a button comes from the
// ground picture passed in, not from a parameter, so a file name that carries a size has to be
// paired with the ground of that height.
void dialogButtons(Output& out)
{
    // The ground colour stays visible where the rounded corners of the face leave pixels
    // uncovered.
    const QImage footer26 = newImage(80, 26, pal::tab);
    const QImage footer23 = newImage(80, 23, pal::tab);
    // Content is filled by position: no glyph, the text, size 13, bold, no glyph colour. A new
    // field in the middle of Content would shift these values.
    auto save = [&](const QImage& base, Tone t, const QString& txt, const QString& name) {
        out.png(buttonStrip(base, t, Content{{}, txt, 13, true, {}}), name);
    };
    save(footer26, Tone::Primary, QStringLiteral("OK"), QStringLiteral("skins/btn_ok.png"));
    save(footer26, Tone::Neutral, QStringLiteral("Cancel"), QStringLiteral("skins/btn_cancel.png"));
    save(footer23, Tone::Primary, QStringLiteral("OK"), QStringLiteral("skins/btn_ok_80x23.png"));
    save(footer23, Tone::Neutral, QStringLiteral("Cancel"), QStringLiteral("skins/btn_cancel_80x23.png"));
    save(footer23, Tone::Neutral, QStringLiteral("Defaults"), QStringLiteral("skins/btn_defaults_80x23.png"));
    // With no glyph and no text the strip holds just the bare face in its four states.
    save(footer26, Tone::Neutral, QString(), QStringLiteral("skins/btn_plain_80x26.png"));
    save(footer23, Tone::Neutral, QString(), QStringLiteral("skins/btn_plain_80x23.png"));
    save(footer26, Tone::Primary, QString(), QStringLiteral("skins/btn_primary_80x26.png"));
    save(footer23, Tone::Primary, QString(), QStringLiteral("skins/btn_primary_80x23.png"));
}

// Produces the indicators twice: as strips that hold all four states side by side in one file, and
// as one file per state, where the state is part of the file name.
void indicators(Output& out)
{
    out.png(indicatorStrip(false, false), QStringLiteral("skins/check_off.png"));
    out.png(indicatorStrip(false, true), QStringLiteral("skins/check_on.png"));
    out.png(indicatorStrip(true, false), QStringLiteral("skins/radio_off.png"));
    out.png(indicatorStrip(true, true), QStringLiteral("skins/radio_on.png"));
    out.png(comboArrowStrip(20, 22), QStringLiteral("skins/combo_arrow.png"));

    // single pictures for style sheets
    const struct {
        // The suffix goes at the end of the file name. Pressed has no row, so the loops below
        // write 2 x 2 x 3 = 12 pictures.
        const char* suffix;
        State state;
    } states[] = {{"", State::Normal}, {"_hover", State::Hover}, {"_disabled", State::Disabled}};
    for (bool radio : {false, true}) {
        for (bool on : {false, true}) {
            for (const auto& st : states) {
                QImage img = newImage(16, 16);
                QPainter p(&img);
                if (radio) radioIndicator(p, QPoint(0, 0), 16, on, st.state);
                else checkIndicator(p, QPoint(0, 0), 16, on, st.state);
                // The painter is closed before the picture is handed on, so nothing is still
                // drawing on it.
                p.end();
                // For example, radio = true, on = false and the Hover row give
                // skins/qss/radio_unchecked_hover.png.
                out.png(img, QStringLiteral("skins/qss/%1_%2%3.png")
                                 .arg(radio ? QStringLiteral("radio") : QStringLiteral("check"),
                                      on ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                                      QLatin1String(st.suffix)));
            }
        }
    }
    // The 1.8 px pen adds 0.9 px around the path. From x 1 to 9 that covers 0.1 to 9.9, and the
    // tip at y 5 reaches 5.9, so the chevron just fits into 10 x 6. A thicker pen needs a larger
    // picture or it is clipped.
    for (bool disabled : {false, true}) {
        QImage img = newImage(10, 6);
        QPainter p(&img);
        prepare(p);
        QPainterPath chevron;
        chevron.moveTo(1, 1);
        chevron.lineTo(5, 5);
        chevron.lineTo(9, 1);
        p.strokePath(chevron, QPen(disabled ? pal::textDisabled : pal::textMuted, 1.8,
                                   Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.end();
        out.png(img, disabled ? QStringLiteral("skins/qss/combo_arrow_disabled.png")
                              : QStringLiteral("skins/qss/combo_arrow.png"));
    }
}

// The footer starts at y 160 and takes the last 50 px. dialogFooter and canvasCorners work on the
// whole image, so here and in the other windows they are called while no painter is open on it.
QImage tips()
{
    QImage img = dialogBase(400, 210, QStringLiteral("Orvanta"));
    dialogFooter(img, 160);
    canvasCorners(img, 11);
    return img;
}

// Drawn without dialogBase, because this window has no title band; it brings its own frame and
// ground.
QImage waitWindow()
{
    QImage img = newImage(180, 108, pal::canvas);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(150, 153, 162), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the 1 px line on the outermost pixels: it covers 0 to 1 on the
    // left and 179 to 180 on the right.
    p.drawRoundedRect(QRectF(0.5, 0.5, 179, 107), 4, 4);
    text(p, QRect(0, 72, 180, 20), Qt::AlignCenter, QStringLiteral("Please wait..."),
         uiFont(12, true), pal::text);
    p.end();
    canvasCorners(img, 9);
    return img;
}

QImage subtitleWait()
{
    QImage img = dialogBase(358, 85, QStringLiteral("Subtitles"), 22);
    canvasCorners(img, 11);
    return img;
}

// The radius of 6 is half the height, so both ends are full half circles. progressFill uses the
// same height and radius and has to follow if either changes.
QImage progressTrack()
{
    QImage img = newImage(326, 12);
    QPainter p(&img);
    prepare(p);
    roundedBox(p, QRect(0, 0, 326, 12), 6, QColor(224, 226, 232), QColor(200, 203, 211));
    return img;
}

// Two round ends of 6 px in a width of 13 leave a single straight column between them.
QImage progressFill()
{
    QImage img = newImage(13, 12);
    QPainter p(&img);
    prepare(p);
    const QRect r(0, 0, 13, 12);
    roundedBox(p, r, 6, vertical(r, pal::accentHover, pal::accent), pal::accentEdge);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    // At y 1.5 the 1 px highlight covers the second pixel row, just inside the edge line.
    p.drawLine(QPointF(4, 1.5), QPointF(9, 1.5));
    return img;
}

QImage about()
{
    QImage img = dialogBase(500, 330, QStringLiteral("About"));
    dialogFooter(img, 282);
    QPainter p(&img);
    prepare(p);
    // mark on a soft disc
    p.setPen(Qt::NoPen);
    p.setBrush(pal::accentTint);
    // The disc goes first, as the mark lies on top of it. Both share the centre 96,142: the mark
    // is 96 px wide and starts at 48,94.
    p.drawEllipse(QPointF(96, 142), 66, 66);
    p.drawImage(QPoint(48, 94), markImage(96));

    const QFont name = uiFont(22, true);
    const QFontMetrics nm(name);
    p.setFont(name);
    p.setPen(pal::text);
    // With a point instead of a rectangle, drawText takes y as the baseline, so the letters stand
    // above 104.
    p.drawText(QPoint(176, 104), QStringLiteral("Orvanta"));
    text(p, QRect(176, 112, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Video Converter"), uiFont(13, true), pal::textMuted);
    hline(p, 176, 470, 144, pal::lineSoft);
    // "Version" with room for the green version label at 232,167
    text(p, QRect(176, 167, 56, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version"),
         uiFont(12), pal::text);
    text(p, QRect(176, 196, 296, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("Converts video and audio between the common formats and devices, "
                        "with trimming, cropping, picture effects, subtitles and merging."),
         uiFont(12), pal::textMuted);
    // The text is centred in the footer, which starts at 282; the height of 47 ends one pixel
    // above the bottom of the picture.
    text(p, QRect(0, 282, 500, 47), Qt::AlignCenter,
         QStringLiteral("Copyright \u00a9 Brimlock. All rights reserved."), uiFont(11), pal::textMuted);
    p.end();
    canvasCorners(img, 11);
    return img;
}

// Returns the window and also stores a piece of it in guideBase, which must not be null. That
// piece, 239 x 50 px at 130,232, is the ground for the guide button, so the button's corners blend
// into the window. It is copied after all drawing is done; the last tip ends at y 202, above it.
QImage help(QImage* guideBase)
{
    QImage img = dialogBase(500, 330, QStringLiteral("Help Center"));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::accentTint);
    p.drawEllipse(QPointF(62, 82), 28, 28);
    // The 32 px glyph starts at 46,66, which puts its middle on the disc's centre 62,82.
    glyph(p, Glyph::Help, QPoint(46, 66), pal::accent, 32);
    text(p, QRect(106, 56, 370, 24), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("How can we help?"), uiFont(16, true), pal::text);
    text(p, QRect(106, 82, 370, 36), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("The online user guide walks you through every step, from adding "
                        "files to the finished conversion."),
         uiFont(12), pal::textMuted);
    const QString tipsText[] = {
        QStringLiteral("Drop videos or audio files onto the main window to add them."),
        QStringLiteral("Click the profile picture to choose another output format."),
        QStringLiteral("Tick the tasks you want, then press Start."),
    };
    // The count has to match tipsText. The rows start at y 136, 160 and 184, and each dot sits at
    // y + 9, the middle of its 18 px row.
    for (int i = 0; i < 3; ++i) {
        const int y = 136 + i * 24;
        p.setPen(Qt::NoPen);
        p.setBrush(pal::accent);
        p.drawEllipse(QPointF(112, y + 9), 2.5, 2.5);
        text(p, QRect(124, y, 350, 18), Qt::AlignLeft | Qt::AlignVCenter, tipsText[i], uiFont(12),
             pal::text);
    }
    p.end();
    canvasCorners(img, 11);
    *guideBase = img.copy(130, 232, 239, 50);
    return img;
}

} // namespace

// Renders each picture of the small windows and hands it to out under its file name.
void renderDialogs(Output& out)
{
    out.png(closeBox(), QStringLiteral("skins/btn_closebox.png"));
    dialogButtons(out);
    indicators(out);
    out.png(tips(), QStringLiteral("skins/tips_bg.png"));
    out.png(waitWindow(), QStringLiteral("skins/wait_bg.png"));
    out.png(subtitleWait(), QStringLiteral("skins/subwait_bg.png"));
    out.png(progressTrack(), QStringLiteral("skins/progress_track.png"));
    out.png(progressFill(), QStringLiteral("skins/progress_fill.png"));
    out.png(about(), QStringLiteral("skins/about_bg.png"));
    QImage guideBase;
    // This call has to come before the guide button, since it fills guideBase, which is a null
    // image until then.
    out.png(help(&guideBase), QStringLiteral("skins/help_bg.png"));
    out.png(buttonStrip(guideBase, Tone::Primary,
                        Content{Glyph::Globe, QStringLiteral("Online User Guide"), 16, true, {}}),
            QStringLiteral("skins/btn_guide.png"));
}

} // namespace art
