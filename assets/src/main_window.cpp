// The main window: its background, the empty-list picture and every strip placed on it.
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace art {
namespace {

// The window size in pixels. The panels are derived from these constants, but the button
// rectangles in renderMainWindow are written out as numbers, so a change here has to be carried
// over there by hand.
constexpr int kWidth = 1000;
constexpr int kHeight = 650;
constexpr int kBandH = 56;        // header band y 0..55
constexpr int kToolBottom = 112;  // tool bar y 56..111, line at 112
constexpr int kListRight = 752;   // list panel x 0..752, line at 753
constexpr int kBottomLine = 587;  // bottom bar line; bar 588..649

// Paints back to front: the gradient, the glow, the edge line, then the mark and the text. The two
// texts share one baseline although their sizes differ.
void header(QPainter& p)
{
    const QRect band(0, 0, kWidth, kBandH);
    p.fillRect(band, vertical(band, pal::bandTop, pal::bandBottom));
    // a faint accent glow behind the mark, and the band's lower edge
    QRadialGradient glow(QPointF(32, 28), 120);
    glow.setColorAt(0, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 46));
    glow.setColorAt(1, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 0));
    // The glow has a radius of 120 around x 32 and so fades out by x 152, well inside this 260 px
    // area. The height stops one row short of the band, leaving row 55 to the edge line.
    p.fillRect(QRect(0, 0, 260, kBandH - 1), glow);
    hline(p, 0, kWidth - 1, kBandH - 1, QColor(18, 21, 29));

    p.drawImage(QPoint(16, 12), markImage(32));
    const QFont name = uiFont(22, true);
    const QFont tag = uiFont(12);
    const QFontMetrics fm(name);
    // Centres the capitals on y 28, the middle of the band. With a cap height of 16 the baseline
    // is 36 and the capitals span 20 to 36.
    const int baseline = 28 + fm.capHeight() / 2;
    p.setFont(name);
    p.setPen(pal::bandText);
    p.drawText(QPoint(58, baseline), QStringLiteral("Orvanta"));
    // The divider and the tag line are placed from the measured width of the name, so they move
    // with it if the font or the name changes. The string here must stay equal to the one drawn
    // above.
    const int x = 58 + fm.horizontalAdvance(QStringLiteral("Orvanta")) + 12;
    vline(p, x, baseline - 14, baseline, QColor(70, 78, 96));
    p.setFont(tag);
    p.setPen(pal::bandTextMuted);
    p.drawText(QPoint(x + 12, baseline), QStringLiteral("Video Converter"));
}

void toolBar(QPainter& p)
{
    const QRect bar(0, kBandH, kWidth, kToolBottom - kBandH);
    p.fillRect(bar, vertical(bar, QColor(228, 229, 235), pal::tab));
    // The light line on the first row of the bar sits directly under the dark edge of the header.
    // Both lines must follow the fill, which would otherwise cover them.
    hline(p, 0, kWidth - 1, kBandH, QColor(240, 241, 245));
    hline(p, 0, kWidth - 1, kToolBottom, pal::line);
    // group separators between the add, download and merge groups
    for (int x : {152, 406}) {
        // A dark line with a light one to its right reads as an engraved groove. The grooves fall
        // in the gaps between buttons: 152 lies between 146 and 158, and 406 between 402 and 410.
        vline(p, x, 72, 95, QColor(196, 198, 207));
        vline(p, x + 1, 72, 95, QColor(240, 241, 245));
    }
}

void listPanel(QPainter& p)
{
    // QRect takes a width and a height, hence the added and subtracted ones: 753 columns cover x 0
    // to 752, and 587 - 112 - 1 = 474 rows cover y 113 to 586, between the two lines.
    p.fillRect(QRect(0, kToolBottom + 1, kListRight + 1, kBottomLine - kToolBottom - 1),
               pal::field);
    vline(p, kListRight + 1, kToolBottom + 1, kBottomLine - 1, pal::line);
}

void profilePanel(QPainter& p)
{
    // Starts right of the list's edge line at x 753. The width is 1000 - 752 - 2 = 246, which
    // covers x 754 to 999.
    const QRect panel(kListRight + 2, kToolBottom + 1, kWidth - kListRight - 2,
                      kBottomLine - kToolBottom - 1);
    p.fillRect(panel, pal::canvas);

    // heading
    QFont h = uiFont(11, true);
    // The spacing must be set before the metrics are built, because QFontMetrics works from the
    // font as it is at that moment. Otherwise the measured width would be too small and the rule
    // would start too close to the heading.
    h.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QFontMetrics hm(h);
    p.setFont(h);
    p.setPen(pal::textMuted);
    // Puts the capitals around y 126, the height of the rule beside them. A cap height of 8 gives
    // a baseline of 131.
    const int base = 126 + hm.capHeight() / 2 + 1;
    p.drawText(QPoint(764, base), QStringLiteral("OUTPUT PROFILE"));
    const int hx = 764 + hm.horizontalAdvance(QStringLiteral("OUTPUT PROFILE")) + 10;
    hline(p, hx, 990, 126, pal::lineSoft);

    // card behind the profile picture
    roundedBox(p, QRect(769, 194, 217, 243), kRadius, pal::field, pal::lineSoft);
    // summary card with three rows
    roundedBox(p, QRect(764, 462, 229, 81), kRadius, pal::field, pal::lineSoft);
    hline(p, 772, 984, 489, QColor(234, 235, 239));
    hline(p, 772, 984, 514, QColor(234, 235, 239));
    const Glyph glyphs[] = {Glyph::Box, Glyph::Film, Glyph::Note};
    // The rows are 24 px apart, so the 16 px glyphs start at y 473, 497 and 521. They clear the
    // separator lines at 489 and 514.
    for (int i = 0; i < 3; ++i)
        glyph(p, glyphs[i], QPoint(772, 473 + 24 * i), pal::accent);
}

void bottomBar(QPainter& p)
{
    // The bar takes the rows below its line: 650 - 587 - 1 = 62 rows, y 588 to 649. The light line
    // drawn later lies on the first of them.
    const QRect bar(0, kBottomLine + 1, kWidth, kHeight - kBottomLine - 1);
    p.fillRect(bar, vertical(bar, pal::tab, QColor(216, 218, 226)));
    hline(p, 0, kWidth - 1, kBottomLine, pal::line);
    hline(p, 0, kWidth - 1, kBottomLine + 1, QColor(236, 237, 242));
    const QFont f = uiFont(12, true);
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(pal::text);
    p.drawText(QPoint(14, 620 + fm.capHeight() / 2), QStringLiteral("Output folder:"));
    // field frame around the output folder box (106,613 370 x 15)
    roundedBox(p, QRect(100, 607, 377, 26), 4, pal::field, pal::line);
}

// Builds the complete window picture. The parts are laid out side by side, while the outline and
// the corners come last because they go over the finished parts.
QImage background()
{
    QImage img = newImage(kWidth, kHeight, pal::canvas);
    QPainter p(&img);
    prepare(p);
    header(p);
    toolBar(p);
    listPanel(p);
    profilePanel(p);
    bottomBar(p);
    // windowOutline and canvasCorners work on the image itself, so this painter has to let go of
    // it first.
    p.end();
    windowOutline(img, kBandH);
    canvasCorners(img, 11);
    return img;
}

QImage emptyList(const QImage& bg)
{
    // QImage::copy gives separate pixels, so nothing drawn here reaches the background that the
    // button strips are cut from later. From here on coordinates are local to the crop: local (0,
    // 0) is window (1, 113).
    QImage img = bg.copy(1, 113, 753, 473);
    QPainter p(&img);
    prepare(p);
    const QRect zone(20, 20, 711, 433);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(249, 250, 252));
    p.drawRoundedRect(QRectF(zone), kRadius, kRadius);
    QPen dash(QColor(188, 192, 203), 1.0, Qt::CustomDashLine);
    // Dash lengths are counted in pen widths. At a width of 1 this gives 6 px drawn and 4 px left
    // open.
    dash.setDashPattern({6, 4});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    // Insetting by half a pixel puts the 1 px line on pixel centres, so its straight sides stay
    // sharp and it stays inside the filled shape. The radius shrinks by the same half pixel to
    // keep the curves parallel.
    p.drawRoundedRect(QRectF(zone).adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);

    // QRect::center works from the last column inside the rectangle and rounds down: (20 + 730) /
    // 2 = 375. The true middle is 375.5, and the added one takes the upper neighbour, 376.
    const int cx = zone.center().x() + 1;
    // emblem: a tinted disc with the film glyph and a small plus badge
    p.setPen(Qt::NoPen);
    p.setBrush(pal::accentTint);
    p.drawEllipse(QPointF(cx, 170), 52, 52);
    p.setBrush(pal::accentTintStrong);
    p.drawEllipse(QPointF(cx, 170), 38, 38);
    // The 48 px glyph is centred on the discs: half its size is 24, and 146 + 24 = 170.
    glyph(p, Glyph::Film, QPoint(cx - 24, 146), pal::accent, 48);
    // The white disc is 3 px larger in radius than the accent disc drawn on it, which leaves a
    // ring that sets the badge off from the emblem.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx + 34, 204), 15, 15);
    p.setBrush(pal::accent);
    p.drawEllipse(QPointF(cx + 34, 204), 12, 12);
    glyph(p, Glyph::Plus, QPoint(cx + 34 - 8, 204 - 8), Qt::white);

    const QFont title = uiFont(16, true);
    text(p, QRect(zone.x(), 246, zone.width(), 24), Qt::AlignHCenter | Qt::AlignVCenter,
         QStringLiteral("Add or drop files here"), title, pal::text);
    text(p, QRect(zone.x(), 274, zone.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
         QStringLiteral("Click \u201cAdd Files\u201d or drag videos and audio files onto this window."),
         uiFont(12), pal::textMuted);

    // format chips
    const QStringList chips = {QStringLiteral("MP4"), QStringLiteral("MKV"), QStringLiteral("AVI"),
                               QStringLiteral("MOV"), QStringLiteral("WMV"), QStringLiteral("FLV"),
                               QStringLiteral("MP3"), QStringLiteral("M4A")};
    const QFont cf = uiFont(11, true);
    int total = 0;
    // Each chip counts its text, 16 px of padding and a 6 px gap, and the gap after the last chip
    // is taken off below. The drawing loop uses the same numbers, so change both together or the
    // row is no longer centred. Two chips with 24 px texts give 2 * 46 - 6 = 86, starting at cx -
    // 43.
    for (const QString& c : chips) total += textWidth(c, cf) + 16 + 6;
    total -= 6;
    int x = cx - total / 2;
    for (const QString& c : chips) {
        const int w = textWidth(c, cf) + 16;
        roundedBox(p, QRect(x, 318, w, 20), kRadius, pal::field, pal::lineSoft);
        text(p, QRect(x, 318, w, 20), Qt::AlignCenter, c, cf, pal::textMuted);
        x += w + 6;
    }
    return img;
}

} // namespace

// The background is rendered once, and the strips are cut from that one picture, so each button
// carries the exact pixels that lie beneath it in the window.
void renderMainWindow(Output& out)
{
    const QImage bg = background();
    out.png(bg, QStringLiteral("skins/main_bg.png"));
    out.png(emptyList(bg), QStringLiteral("skins/list_empty.png"));

    // Takes window coordinates, so the rectangles below are also the positions of the buttons on
    // the window. A button placed elsewhere would show a piece of the wrong background.
    auto base = [&](int x, int y, int w, int h) { return bg.copy(x, y, w, h); };
    auto band = [&](const char* name, int x, int w, Glyph g) {
        out.png(buttonStrip(base(x, 1, w, 30), Tone::Band, Content{g, {}, 13, true, {}}),
                QStringLiteral("skins/%1.png").arg(QLatin1String(name)));
    };
    band("btn_facebook", 703, 42, Glyph::Social);
    band("btn_update", 748, 42, Glyph::Update);
    band("btn_option", 793, 46, Glyph::Gear);
    band("btn_help", 843, 36, Glyph::Help);
    band("btn_menu", 880, 40, Glyph::Menu);
    band("btn_minimize", 923, 38, Glyph::Minimize);
    // Ends at x 963 + 36 = 999, which leaves the last window column, 999, outside the button.
    band("btn_close", 963, 36, Glyph::Close);

    auto tool = [&](const char* name, QRect r, Tone tone, Content c, int corners = RoundBoth) {
        out.png(buttonStrip(base(r.x(), r.y(), r.width(), r.height()), tone, c, corners),
                QStringLiteral("skins/%1.png").arg(QLatin1String(name)));
    };
    // Only the left corners are rounded, because the menu part continues directly at x 12 + 112 =
    // 124 and has the right ones.
    tool("btn_add", QRect(12, 66, 112, 36), Tone::Primary,
         Content{Glyph::Plus, QStringLiteral("Add Files"), 13, true, {}}, RoundLeft);
    {
        // the menu part joined to the add button, with a divider on its left
        QImage s = buttonStrip(base(124, 66, 22, 36), Tone::Primary,
                               Content{Glyph::ChevronDown, {}, 13, true, {}}, RoundRight);
        QPainter p(&s);
        // The strip holds four cells of 22 px side by side, so cell i starts at x = i * 22. The
        // divider is painted over the finished strip, once per cell.
        for (int i = 0; i < 4; ++i) {
            const bool pressed = i == 2;
            vline(p, i * 22, 1, 33, pressed ? QColor(18, 72, 140) : QColor(24, 88, 170));
            // A faint white line beside the divider lifts the edge. The pressed cell and the last
            // one go without it.
            if (!pressed && i != 3) vline(p, i * 22 + 1, 2, 32, QColor(255, 255, 255, 40));
        }
        p.end();
        out.png(s, QStringLiteral("skins/btn_add_menu.png"));
    }
    tool("btn_download", QRect(158, 66, 112, 36), Tone::Neutral,
         Content{Glyph::Download, QStringLiteral("Download"), 13, true, pal::accent});
    tool("btn_downloaded", QRect(278, 66, 124, 36), Tone::Neutral,
         Content{Glyph::Downloaded, QStringLiteral("Downloaded"), 13, true, pal::accent});
    tool("btn_merge", QRect(410, 66, 104, 36), Tone::Neutral,
         Content{Glyph::Merge, QStringLiteral("Merge"), 13, true, pal::accent});
    tool("btn_clear", QRect(652, 66, 88, 36), Tone::Neutral,
         Content{Glyph::Trash, QStringLiteral("Clear"), 13, true, pal::textMuted});

    // profile button: a field with a drop-down part; the title is drawn by the window
    out.png(strip(base(760, 152, 237, 40),
                  [](QPainter& p, State s) {
                      // The drawing function works in the coordinates of one cell, so the button
                      // starts at (0, 0) here although it sits at (760, 152) on the window.
                      const QRect r(0, 0, 237, 40);
                      buttonFace(p, r, Tone::Neutral, s);
                      // Only the chevron moves by a pixel when pressed. The face and the divider
                      // stay where they are.
                      const int shift = s == State::Pressed ? 1 : 0;
                      vline(p, 205, 8, 30, s == State::Hover ? pal::accentTintStrong : pal::lineSoft);
                      // Disabled and normal are picked out first, so hover and pressed are the two
                      // states left for the accent colour.
                      const QColor ink = s == State::Disabled ? pal::textDisabled
                                         : s == State::Normal ? pal::textMuted
                                                              : pal::accent;
                      glyph(p, Glyph::ChevronDown, QPoint(213 + shift, 11 + shift), ink);
                  }),
            QStringLiteral("skins/btn_profile.png"));

    tool("btn_settings", QRect(769, 548, 216, 32), Tone::Neutral,
         Content{Glyph::Sliders, QStringLiteral("Settings"), 13, true, pal::accent});
    tool("btn_browse", QRect(480, 609, 36, 24), Tone::Neutral,
         Content{Glyph::FolderOpen, {}, 13, true, pal::textMuted});
    tool("btn_openfolder", QRect(521, 609, 36, 24), Tone::Neutral,
         Content{Glyph::OpenExternal, {}, 13, true, pal::accent});
    tool("btn_after", QRect(796, 604, 30, 30), Tone::Neutral,
         Content{Glyph::Power, {}, 13, true, pal::textMuted});
    tool("btn_start", QRect(836, 597, 150, 44), Tone::Primary,
         Content{Glyph::Play, QStringLiteral("Start"), 16, true, {}});
    // Uses the same rectangle as btn_start, so either picture fits the same place over the same
    // background. Keep the two in step.
    tool("btn_stop", QRect(836, 597, 150, 44), Tone::Neutral,
         Content{Glyph::Stop, QStringLiteral("Stop"), 16, true, pal::amber});

    // merge switch: a toggle showing its state with a check box
    out.png(strip(base(600, 604, 172, 30),
                  [](QPainter& p, State s) {
                      const QRect r(0, 0, 172, 30);
                      // The pressed cell of this strip stands for the switched-on state. The face
                      // and the check box are therefore given the normal state there, and the tint
                      // and the tick show the difference.
                      const bool on = s == State::Pressed;
                      buttonFace(p, r, Tone::Neutral, on ? State::Normal : s);
                      // The box is one row shorter than the face, so the bottom row of the face
                      // stays visible under it.
                      if (on) roundedBox(p, r.adjusted(0, 0, 0, -1), kRadius, pal::accentTint, pal::accent);
                      checkIndicator(p, QPoint(11, 7), 15, on,
                                     s == State::Pressed ? State::Normal : s);
                      const QFont f = uiFont(12, true);
                      const QFontMetrics fm(f);
                      p.setFont(f);
                      p.setPen(s == State::Disabled ? pal::textDisabled : pal::text);
                      // Centres the capitals near the middle of the button. A cap height of 9
                      // gives 14 + 5 = 19 as the baseline.
                      p.drawText(QPoint(34, 14 + (fm.capHeight() + 1) / 2),
                                 QStringLiteral("Merge into one file"));
                  }),
            QStringLiteral("skins/btn_join.png"));
}

} // namespace art
