// The Options dialog: its background, the five page backgrounds and the side buttons.
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QFontMetrics>

namespace art {
namespace {

constexpr int kW = 500;
constexpr int kH = 411;
constexpr int kFooterY = 368;
// Pages start at x 115, so 115 + 384 = 499 leaves the last column of the 500 px dialog uncovered.
constexpr int kPageW = 384;
constexpr int kPageH = 339;

// The column and its line are painted first. The footer and the corners are then applied to the
// image itself, which is why the painter is ended before them.
QImage background()
{
    QImage img = dialogBase(kW, kH, QStringLiteral("Options"));
    QPainter p(&img);
    // side column x 1..114 (the side buttons cover it), page area from x 115
    p.fillRect(QRect(1, 28, 114, kFooterY - 28), pal::tab);
    vline(p, 114, 28, kFooterY - 1, pal::lineSoft);
    p.end();
    dialogFooter(img, kFooterY);
    canvasCorners(img, 11);
    return img;
}

// Section heading: small capitals in muted ink with a rule running to the right.
void heading(QPainter& p, int y, const QString& s)
{
    QFont f = uiFont(11, true);
    // Has to come before the metrics are built, or the width used to place the rule would leave
    // out the letter spacing.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(pal::textMuted);
    // The y passed in is the top of the capitals, while drawText expects the baseline. With y 12
    // and a cap height of 8 the text sits on 20 and the rule runs at 16.
    p.drawText(QPoint(12, y + fm.capHeight()), s);
    const int x = 12 + fm.horizontalAdvance(s) + 10;
    hline(p, x, kPageW - 12, y + fm.capHeight() / 2, pal::lineSoft);
}

// Each pair holds a y position, counted from the top of the page and not of the dialog, and the
// heading drawn there.
QImage page(std::initializer_list<std::pair<int, QString>> headings)
{
    QImage img = newImage(kPageW, kPageH, pal::canvas);
    QPainter p(&img);
    prepare(p);
    for (const auto& [y, s] : headings) heading(p, y, s);
    return img;
}

} // namespace

void renderOptions(Output& out)
{
    const QImage bg = background();
    out.png(bg, QStringLiteral("skins/option_bg.png"));

    out.png(page({{12, QStringLiteral("BATCH CONVERSION")},
                  {146, QStringLiteral("SOUND")},
                  {242, QStringLiteral("WHEN THE BATCH ENDS")}}),
            QStringLiteral("skins/option_page1.png"));
    out.png(page({{12, QStringLiteral("PROCESSOR")},
                  {74, QStringLiteral("PRIORITY")},
                  {184, QStringLiteral("ACCELERATION")}}),
            QStringLiteral("skins/option_page2.png"));
    out.png(page({{24, QStringLiteral("DOWNLOADS")}}), QStringLiteral("skins/option_page3.png"));
    out.png(page({{24, QStringLiteral("AUTOMATIC UPDATES")}}),
            QStringLiteral("skins/option_page4.png"));
    out.png(page({{8, QStringLiteral("PICTURE")}, {126, QStringLiteral("ENHANCEMENT")}}),
            QStringLiteral("skins/option_page5.png"));

    struct Side {
        const char* name;
        const char* caption;
        Glyph glyph;
        // Top of the button in dialog coordinates. The entries are 26 px apart, the height of a
        // button, so the column is continuous from 28 to 157.
        int y;
    };
    const Side sides[] = {
        {"opt_general", "General", Glyph::Sliders, 28},
        {"opt_performance", "Performance", Glyph::Bolt, 54},
        {"opt_downloads", "Downloads", Glyph::Download, 80},
        {"opt_picture", "Picture", Glyph::Wand, 106},
        {"opt_updates", "Updates", Glyph::Update, 132},
    };
    for (const Side& s : sides) {
        // Cut from the finished background at the button's own position. The 114 px width takes in
        // x 1 to 114, so the column's edge line is part of the strip's base.
        out.png(buttonStrip(bg.copy(1, s.y, 114, 26), Tone::Side,
                            Content{s.glyph, QLatin1String(s.caption), 12, false, pal::textMuted}),
                QStringLiteral("skins/%1.png").arg(QLatin1String(s.name)));
    }

    // browse button of the sound file box, on the page's canvas
    out.png(buttonStrip(newImage(36, 24, pal::canvas), Tone::Neutral,
                        Content{Glyph::FolderOpen, {}, 13, true, pal::textMuted}),
            QStringLiteral("skins/opt_browse.png"));
}

} // namespace art
