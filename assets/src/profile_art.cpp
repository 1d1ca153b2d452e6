/*
 * Turns one table of output profiles into pictures: for each row a large picture with title and
 * caption, and a menu icon in two densities. renderProfiles walks the table, reports repeated
 * names and wide tags on stderr and hands the images to Output. profilePicture and profileIcon
 * build up in the same order: familyLook gives the colours, ground paints a disc, paintFigure sets
 * the figure on it, and the text comes last. A row of the table is the only place where a single
 * profile is described.
 */
#include "profile_art.h"

#include "controls.h"
#include "palette.h"
#include "render.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

using F = Family;
using S = Shape;

constexpr int kChipPad = 8;             // room left and right of an icon chip's text, in all
// Leaves 2 pixels free on each side, enough for the 1 px rim that profileIcon draws around the
// chip.
constexpr int kChipMax = kIconSize - 4; // widest chip (long tags get less room)

// One row per picture name of the catalog. Labels are plain names; every figure is a
// generic device or file drawn here.
const ProfileArt kArt[] = {
    // video formats
    {"3g2", F::Video, S::VideoFile, 0, "3G2", "3G2", "", "", nullptr},
    {"3gp", F::Video, S::VideoFile, 0, "3GP", "3GP", "", "", nullptr},
    {"avi", F::Video, S::VideoFile, 0, "AVI", "AVI", "", "", nullptr},
    {"divx", F::Video, S::VideoFile, 0, "DivX", "DivX", "", "", nullptr},
    {"hevc", F::Video, S::VideoFile, 0, "HEVC", "HEVC", "", "", "H.265 video"},
    {"m4v", F::Video, S::VideoFile, 0, "M4V", "M4V", "", "", nullptr},
    {"mkv", F::Video, S::VideoFile, 0, "MKV", "MKV", "", "", nullptr},
    {"mov", F::Video, S::VideoFile, 0, "MOV", "MOV", "", "", nullptr},
    {"mp4", F::Video, S::VideoFile, 0, "MP4", "MP4", "", "", nullptr},
    {"mpg", F::Video, S::VideoFile, 0, "MPEG-2", "MPG", "", "", nullptr},
    {"ogv", F::Video, S::VideoFile, 0, "OGV", "OGV", "", "", "Theora video"},
    {"ts", F::Video, S::VideoFile, 0, "TS", "TS", "", "", "Transport stream"},
    {"webm", F::Video, S::VideoFile, 0, "WebM", "WebM", "", "", nullptr},
    {"wmv", F::Video, S::VideoFile, 0, "WMV", "WMV", "", "", nullptr},
    {"xvid", F::Video, S::VideoFile, 0, "Xvid", "Xvid", "", "", nullptr},
    // HD video
    {"avihd", F::Hd, S::Screen, 0, "HD AVI", "HD", "720p", "AVI", nullptr},
    {"mkvhd", F::Hd, S::Screen, 0, "HD MKV", "HD", "720p", "MKV", nullptr},
    {"movhd", F::Hd, S::Screen, 0, "HD MOV", "HD", "1080p", "MOV", nullptr},
    {"mp4hd", F::Hd, S::Screen, 0, "HD MP4", "HD", "720p", "MP4", nullptr},
    {"tshd", F::Hd, S::Screen, 0, "HD TS", "HD", "1080p", "TS", nullptr},
    {"wmvhd", F::Hd, S::Screen, 0, "HD WMV", "HD", "720p", "WMV", nullptr},
    {"uhd", F::Hd, S::Screen, 0, "4K MP4", "4K", "2160p", "MP4", "Ultra HD video"},
    // audio formats
    {"aac", F::Audio, S::AudioFile, 0, "AAC", "AAC", "", "", nullptr},
    {"ac3", F::Audio, S::AudioFile, 0, "AC3", "AC3", "", "", "Surround audio"},
    {"aiff", F::Audio, S::AudioFile, 0, "AIFF", "AIFF", "", "", nullptr},
    {"alac", F::Audio, S::AudioFile, 0, "ALAC", "ALAC", "", "", "Lossless audio"},
    {"flac", F::Audio, S::AudioFile, 0, "FLAC", "FLAC", "", "", "Lossless audio"},
    {"m4a", F::Audio, S::AudioFile, 0, "M4A", "M4A", "", "", nullptr},
    {"mp2", F::Audio, S::AudioFile, 0, "MP2", "MP2", "", "", nullptr},
    {"mp3", F::Audio, S::AudioFile, 0, "MP3", "MP3", "", "", nullptr},
    {"opus", F::Audio, S::AudioFile, 0, "Opus", "Opus", "", "", nullptr},
    {"vorbis", F::Audio, S::AudioFile, 0, "Vorbis", "OGG", "", "", nullptr},
    {"wav", F::Audio, S::AudioFile, 0, "WAV", "WAV", "", "", nullptr},
    {"wma", F::Audio, S::AudioFile, 0, "WMA", "WMA", "", "", nullptr},
    // discs
    {"dvd", F::Disc, S::Disc, 0, "DVD", "DVD", "", "", nullptr},
    {"dvdmpg", F::Disc, S::Disc, 0, "DVD MPEG-2", "MPG", "", "", "DVD video file"},
    {"svcd", F::Disc, S::Disc, 0, "SVCD", "SVCD", "", "", nullptr},
    {"vcd", F::Disc, S::Disc, 0, "VCD", "VCD", "", "", nullptr},
    {"vob", F::Disc, S::Disc, 0, "VOB", "VOB", "", "", "DVD video file"},
    // web
    {"facebook", F::Web, S::Browser, 0, "Facebook", "", "", "Facebook", nullptr},
    {"flv", F::Web, S::Browser, 0, "FLV", "FLV", "", "FLV", "Flash video"},
    {"html5", F::Web, S::Browser, 0, "HTML5", "HTML5", "", "HTML5", nullptr},
    {"swf", F::Web, S::Browser, 0, "SWF", "SWF", "", "SWF", "Flash video"},
    {"vimeo", F::Web, S::Browser, 0, "Vimeo", "HD", "", "Vimeo", nullptr},
    {"youtube", F::Web, S::Browser, 0, "YouTube", "720p", "", "YouTube", nullptr},
    // Apple
    {"appletv", F::Apple, S::TvBox, 0, "Apple TV", "", "", "TV", nullptr},
    {"audiobook", F::Apple, S::Book, 0, "Audiobook", "", "", "M4B", nullptr},
    {"ipad", F::Apple, S::TabletHome, 0, "iPad", "", "", "iPad", nullptr},
    {"iphone", F::Apple, S::PhoneHome, 0, "iPhone", "", "", "iPhone", nullptr},
    {"ipod", F::Apple, S::WheelPlayer, 0, "iPod", "", "", "iPod", nullptr},
    {"ipodnano", F::Apple, S::WheelPlayer, Slim, "iPod nano", "", "", "nano", nullptr},
    {"ipodtouch", F::Apple, S::PhoneHome, 0, "iPod touch", "", "", "touch", "Media player"},
    {"itunes", F::Apple, S::AudioFile, 0, "iTunes", "M4A", "", "", "Music library"},
    {"prores", F::Apple, S::Clapper, 0, "ProRes", "ProRes", "", "ProRes", nullptr},
    // Samsung
    {"galaxy", F::Samsung, S::Phone, 0, "Galaxy S", "", "", "Galaxy", nullptr},
    {"galaxynote", F::Samsung, S::Phone, Stylus, "Galaxy Note", "", "", "Note", nullptr},
    {"galaxytab", F::Samsung, S::Tablet, 0, "Galaxy Tab", "", "", "Tab", nullptr},
    {"samsungtv", F::Samsung, S::Screen, 0, "Samsung TV", "", "", "TV", nullptr},
    // HTC
    {"htc", F::Htc, S::PhoneKeys, 0, "HTC Hero", "", "", "Hero", nullptr},
    {"htcone", F::Htc, S::Phone, 0, "HTC One", "", "", "One", nullptr},
    {"htctablet", F::Htc, S::Tablet, Stylus, "HTC Flyer", "", "", "Flyer", nullptr},
    {"windowsphone", F::Htc, S::Phone, 0, "Windows Phone", "", "", "WinPhone", nullptr},
    // BlackBerry
    {"blackberry", F::BlackBerry, S::PhoneKeyboard, 0, "BlackBerry", "", "", "Curve", nullptr},
    {"blackberry10", F::BlackBerry, S::Phone, 0, "BlackBerry 10", "", "", "BB10", nullptr},
    {"blackberry3gp", F::BlackBerry, S::PhoneKeyboard, 0, "BlackBerry 3GP", "", "", "3GP", nullptr},
    {"playbook", F::BlackBerry, S::Tablet, Landscape, "PlayBook", "", "", "PlayBook", nullptr},
    // Nokia
    {"lumia", F::Nokia, S::Phone, 0, "Lumia", "", "", "Lumia", nullptr},
    {"nokia", F::Nokia, S::PhoneKeypad, 0, "Nokia 3GP", "", "", "3GP", nullptr},
    {"nokian", F::Nokia, S::PhoneKeypad, 0, "Nokia N95", "", "", "N95", nullptr},
    // Sony
    {"ps3", F::Sony, S::Gamepad, 0, "PS3", "", "", "PS3", nullptr},
    {"ps4", F::Sony, S::Gamepad, 0, "PS4 / PS5", "", "", "PS4/5", nullptr},
    {"psp", F::Sony, S::Handheld, 0, "PSP", "", "", "PSP", nullptr},
    {"vita", F::Sony, S::Handheld, TwoSticks, "PS Vita", "", "", "Vita", nullptr},
    {"walkman", F::Sony, S::PocketPlayer, RoundPad, "Walkman", "", "", "Walkman", nullptr},
    {"xperia", F::Sony, S::Phone, 0, "Xperia", "", "", "Xperia", nullptr},
    // other devices
    {"android", F::Others, S::Phone, 0, "Android", "", "", "Android", nullptr},
    {"androidtab", F::Others, S::Tablet, 0, "Android Tab", "", "", "Tab", nullptr},
    {"archos", F::Others, S::WidePlayer, 0, "Archos", "", "", "Archos", nullptr},
    {"kindle", F::Others, S::Tablet, 0, "Kindle Fire", "", "", "Kindle", nullptr},
    {"mp4player", F::Others, S::WidePlayer, 0, "MP4 Player", "", "", "MP4", nullptr},
    {"nexus", F::Others, S::Tablet, 0, "Nexus 7", "", "", "Nexus", nullptr},
    {"realmedia", F::Others, S::VideoFile, 0, "RealMedia", "RM", "", "", nullptr},
    {"xbox", F::Others, S::Gamepad, OffsetSticks, "Xbox 360", "", "", "360", nullptr},
    {"xboxone", F::Others, S::Gamepad, OffsetSticks, "Xbox One", "", "", "One", nullptr},
    {"zune", F::Others, S::PocketPlayer, 0, "Zune", "", "", "Zune", nullptr},
    // fallback for a profile whose picture is missing
    {"generic", F::Generic, S::GenericFile, 0, "Profile", "", "", "", "Output format"},
};

// Gives the caption for rows whose own is null. The switch has no default, so a compiler that
// warns about unhandled enum values can point out a new Shape; until it has a case, its caption
// line stays blank.
const char* shapeCaption(const ProfileArt& a)
{
    switch (a.shape) {
    case S::VideoFile: return "Video format";
    case S::AudioFile: return "Audio format";
    case S::GenericFile: return "Output format";
    // The mark tells the two uses of this shape apart: mp4hd has one and becomes "HD video",
    // samsungtv has an empty one and becomes "TV". The mark is read here without a null check, so
    // a row without one needs an empty string.
    case S::Screen: return *a.mark ? "HD video" : "TV";
    case S::Disc: return "Video disc";
    case S::Browser: return "Web video";
    case S::Phone:
    case S::PhoneHome:
    case S::PhoneKeys:
    case S::PhoneKeypad:
    case S::PhoneKeyboard: return "Phone";
    case S::Tablet:
    case S::TabletHome: return "Tablet";
    case S::WheelPlayer:
    case S::PocketPlayer:
    case S::WidePlayer: return "Media player";
    case S::Handheld: return "Handheld console";
    case S::Gamepad: return "Game console";
    case S::TvBox: return "TV box";
    case S::Book: return "Spoken word audio";
    case S::Clapper: return "Editing video";
    }
    return "";
}

// Relative luminance of an sRGB colour, 0 for black and 1 for white. Each channel is first turned
// from its stored value into linear light, then weighted by how bright the eye finds it, green
// most of all. Alpha plays no part.
double luminance(const QColor& c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        // The sRGB curve starts with a straight piece: 10 / 255 = 0.039 is simply divided by
        // 12.92, while 11 / 255 = 0.043 already takes the power.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// The colour darkened until white lettering on it reads (contrast 4.5 : 1).
QColor readable(QColor c)
{
    // White has luminance 1, so its contrast with c is 1.05 / (L + 0.05), and the loop ends once L
    // is about 0.183 or less. A colour dark enough at the start comes back unchanged: 34, 92, 178
    // has L of about 0.11 and a contrast near 6.5. The count of 40 bounds the loop.
    for (int i = 0; i < 40 && 1.05 / (luminance(c) + 0.05) < 4.5; ++i)
        c = pal::mix(c, Qt::black, 0.04);
    return c;
}

Figure figureOf(const ProfileArt& a)
{
    return Figure{a.shape, a.flags, QString::fromUtf8(a.mark), QString::fromUtf8(a.sub)};
}

// The figure in a layer of its own (its holes show the ground), then onto the picture;
// size is in the picture's logical pixels, the layer has the picture's pixel ratio.
void paintFigure(QPainter& p, QSize size, const Grid& g, const ProfileArt& a, const Look& look)
{
    // Asked of the picture itself, so the layer matches its density. At ratio 2 a size of 10 x 10
    // gives a layer of 20 x 20 pixels; with fewer, the figure would be enlarged and blurred.
    const qreal ratio = p.device()->devicePixelRatioF();
    QImage layer = newImage(qRound(size.width() * ratio), qRound(size.height() * ratio));
    // Set before the painter opens, so that the figure is drawn in the same logical coordinates as
    // the rest of the picture.
    layer.setDevicePixelRatio(ratio);
    {
        // The block ends this painter before the layer is drawn onto the picture.
        QPainter lp(&layer);
        prepare(lp);
        drawFigure(lp, g, figureOf(a), look);
    }
    p.drawImage(0, 0, layer);
}

// Paints the disc behind the figure, so it has to come before paintFigure or it would cover it.
void ground(QPainter& p, QPointF c, double r, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(look.tint);
    p.drawEllipse(c, r, r);
    p.restore();
}

} // namespace

// A view of the static table: nothing is copied, and it stays valid for the whole run.
std::span<const ProfileArt> profileArt() { return kArt; }

Look familyLook(Family f)
{
    // Without a case for its family this stays an invalid QColor, and all the colours of the Look
    // derive from it, so a new Family needs a line below.
    QColor base;
    switch (f) {
    case F::Video: base = pal::accent; break;
    case F::Hd: base = QColor(112, 84, 208); break;
    case F::Audio: base = QColor(0, 150, 136); break;
    case F::Disc: base = pal::amber; break;
    case F::Web: base = QColor(222, 86, 70); break;
    case F::Apple: base = QColor(112, 122, 144); break;
    case F::Samsung: base = QColor(34, 92, 178); break;
    case F::Htc: base = pal::done; break;
    case F::BlackBerry: base = QColor(38, 112, 150); break;
    case F::Nokia: base = QColor(0, 160, 206); break;
    case F::Sony: base = QColor(156, 66, 150); break;
    case F::Others: base = QColor(232, 114, 38); break;
    case F::Generic: base = pal::textMuted; break;
    }
    // One base colour gives the whole set: itself, a shade dark enough to carry white text, and a
    // light tint for the disc.
    return Look{base, readable(base), pal::mix(base, Qt::white, 0.9)};
}

QImage profilePicture(const ProfileArt& a)
{
    const Look look = familyLook(a.family);
    QImage img = newImage(kPictureW, kPictureH);
    QPainter p(&img);
    prepare(p);
    // The disc reaches down to 88 + 78 = 166, 4 pixels above the title's box at 170; a larger one
    // would need the text moved.
    ground(p, QPointF(100, 88), 78, look);
    // The disc's centre lies (100 - 28) / 3.6 = 20 grid units from the origin across and (88 - 16)
    // / 3.6 = 20 down. The icon without a chip gives the same 20 from (32 - 8) / 1.2, so origin,
    // scale and disc have to change together.
    paintFigure(p, img.size(), Grid(QPoint(28, 16), 3.6), a, look);

    const QString label = QString::fromUtf8(a.label);
    QFont title = uiFont(22, true);
    // A title that would come closer than 10 pixels to the sides drops to 16 px. The smaller size
    // is not measured again, so a new label has to fit at that size.
    if (textWidth(label, title) > kPictureW - 20) title = uiFont(16, true);
    text(p, QRect(0, 170, kPictureW, 28), Qt::AlignCenter, label, title, pal::text);
    // Only a null caption falls back to the shape's own; an empty string would be taken as it is
    // and leave the line blank.
    const QString caption = QString::fromUtf8(a.caption ? a.caption : shapeCaption(a));
    text(p, QRect(0, 199, kPictureW, 18), Qt::AlignCenter, caption, uiFont(12), pal::textMuted);
    return img;
}

// The menu icon, drawn at `scale` pixels per icon pixel (2 for screens of twice the density).
QImage profileIcon(const ProfileArt& a, int scale)
{
    const Look look = familyLook(a.family);
    const QString tag = QString::fromUtf8(a.tag);
    QImage img = newImage(kIconSize * scale, kIconSize * scale);
    // Scale changes only the number of pixels. With the ratio set before the painter opens, all
    // coordinates and font sizes below count icon pixels, so both densities share the same
    // numbers.
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    prepare(p);
    ground(p, QPointF(32, 32), 29, look);
    // with a chip the figure sits a little smaller above it, so nothing of it is hidden
    const Grid g = tag.isEmpty() ? Grid(QPoint(8, 8), 1.2) : Grid(QPoint(10, 1), 1.1);
    paintFigure(p, QSize(kIconSize, kIconSize), g, a, look);
    // An empty tag means no chip, and the figure has then been drawn at the larger grid.
    if (!tag.isEmpty()) {
        const QFont f = uiFont(11, true);
        // The chip grows with its text, so 20 pixels of text make a chip of 28, until kChipMax
        // stops it inside the icon.
        const int w = std::min(textWidth(tag, f) + kChipPad, kChipMax);
        // The lower edge, 46 + 15 = 61, is level with that of the disc, 32 + 29.
        const QRect chip((kIconSize - w) / 2, 46, w, 15);
        // Drawn first and one pixel larger on every side, this leaves a rim that parts the chip
        // from the figure. The radius grows by the same pixel to keep the rim even at the corners,
        // and the transparent border makes roundedBox skip its outline.
        roundedBox(p, chip.adjusted(-1, -1, 1, 1), kRadius + 1, pal::field, Qt::transparent);
        // The darkened family colour, since the tag on it is white.
        roundedBox(p, chip, kRadius, look.deep, Qt::transparent);
        text(p, chip, Qt::AlignCenter, tag, f, Qt::white);
    }
    return img;
}

// Both checks only print a message and the row is still drawn; what stops the build from passing
// is a file that Output could not save.
void renderProfiles(Output& out)
{
    QSet<QString> seen;
    for (const ProfileArt& a : profileArt()) {
        const QString name = QString::fromUtf8(a.name);
        if (seen.contains(name))
            std::fprintf(stderr, "render_assets: profile picture %s listed twice\n", a.name);
        // A repeated name leads to the same three paths, so the later row's images replace the
        // earlier ones.
        seen.insert(name);
        // Measured in the font profileIcon uses for the chip; change the two together.
        const QString tag = QString::fromUtf8(a.tag);
        if (textWidth(tag, uiFont(11, true)) + 6 > kChipMax)
            std::fprintf(stderr, "render_assets: icon tag of %s is too wide\n", a.name);
        out.png(profilePicture(a), QStringLiteral("Format/%1.png").arg(name));
        out.png(profileIcon(a, 1), QStringLiteral("Format/icons/%1.png").arg(name));
        // Qt looks for a file with @2x beside the plain one on dense screens, so a window that
        // loads the icon by its plain name gets this one there.
        out.png(profileIcon(a, 2), QStringLiteral("Format/icons/%1@2x.png").arg(name));
    }
}

} // namespace art
