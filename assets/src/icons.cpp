// The product mark and the small menu icons.
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QSvgRenderer>

#include <cstdio>

namespace art {
namespace {

// The mark is loaded from this folder on each markImage call, so setSvgFolder has to run before
// anything that draws the mark, including the main window header and the player pictures.
QString svgFolder;

const QColor kMenuInk(70, 78, 96);

} // namespace

void setSvgFolder(const QString& folder) { svgFolder = folder; }

// The vectors are rasterised anew for each requested size. If the file does not load, a message
// goes to stderr, the blank image is returned and the run carries on.
QImage markImage(int size)
{
    QImage img = newImage(size, size);
    QSvgRenderer svg(svgFolder + QStringLiteral("/mark.svg"));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_assets: svg/mark.svg does not load\n");
        return img;
    }
    QPainter p(&img);
    prepare(p);
    svg.render(&p, QRectF(0, 0, size, size));
    return img;
}

void renderIcons(Output& out)
{
    for (int size : {16, 24, 32, 48, 64, 256})
        out.png(markImage(size), QStringLiteral("skins/mark_%1.png").arg(size));

    struct Entry {
        const char* name;
        Glyph glyph;
    };
    const Entry entries[] = {
        {"icon_mail", Glyph::Mail},           {"icon_social", Glyph::Bubble},
        {"icon_changelog", Glyph::Document},  {"icon_about", Glyph::Info},
        {"icon_video", Glyph::Film},          {"icon_audio", Glyph::Note},
        {"icon_preview", Glyph::PlayCircle},  {"icon_remove", Glyph::RemoveCircle},
        {"icon_clear", Glyph::Trash},         {"icon_edit", Glyph::Pencil},
        {"icon_folder", Glyph::Folder},       {"icon_info", Glyph::Info},
        {"icon_copy", Glyph::Copy},           {"icon_web", Glyph::Globe},
    };
    for (const Entry& e : entries) {
        QImage img = newImage(16, 16);
        QPainter p(&img);
        glyph(p, e.glyph, QPoint(0, 0), kMenuInk);
        p.end();
        out.png(img, QStringLiteral("skins/%1.png").arg(QLatin1String(e.name)));
    }
    out.png(markImage(16), QStringLiteral("skins/icon_product.png"));

    // Message box symbols, 40 x 40.
    auto symbol = [&](Glyph g, const QColor& c, const QString& name) {
        QImage img = newImage(40, 40);
        QPainter p(&img);
        prepare(p);
        p.setPen(Qt::NoPen);
        // Moves the colour 86 % of the way to white. For the accent, red 38 becomes 225, green 120
        // becomes 236 and blue 221 becomes 250.
        p.setBrush(pal::mix(c, Qt::white, 0.86));
        p.drawEllipse(QRectF(0, 0, 40, 40));
        // A 24 px glyph at offset 8 is centred in the 40 px disc, as 8 + 24 + 8 = 40.
        glyph(p, g, QPoint(8, 8), c, 24);
        // The painter is ended first so that it no longer holds the image when out.png takes it.
        p.end();
        out.png(img, name);
    };
    symbol(Glyph::Info, pal::accent, QStringLiteral("skins/tips_info.png"));
    symbol(Glyph::Help, pal::accent, QStringLiteral("skins/tips_question.png"));
}

} // namespace art
