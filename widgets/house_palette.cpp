/*
 * Turns the @names of a style sheet into literal values by plain text replacement, the font first
 * and then one colour after another; a name absent from the table stays as written.
 */
#include "widgets/house_palette.h"

namespace orvanta {

QString PaletteSheet(const QString& sheet)
{
    using namespace palette;
    const struct {
        const char* name;
        QRgb colour;
    } names[] = {
        // Longer names first, so that @tab does not eat @tabhover.
        {"@disabledtext", kDisabledText}, {"@disabledfill", kDisabledFill}, {"@accentpale", kAccentPale},
        {"@headertext", kHeaderText},     {"@finetext", kFineText},         {"@tabhover", kTabHover},
        {"@canvas", kCanvas},             {"@accent", kAccent},             {"@white", kWhite},
        {"@line", kLine},                 {"@text", kText},                 {"@tab", kTab},
    };
    QString result = sheet;
    result.replace(QStringLiteral("@font"), kFontFamily);
    // @accent becomes rgb(38,120,221). Replacement ignores word ends: with @tab done first,
    // @tabhover would end up as rgb(204,206,216)hover.
    for (const auto& n : names)
        result.replace(QLatin1String(n.name),
                       QStringLiteral("rgb(%1,%2,%3)").arg(qRed(n.colour)).arg(qGreen(n.colour)).arg(qBlue(n.colour)));
    return result;
}

}  // namespace orvanta
