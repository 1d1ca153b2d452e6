/*
 * Tries ever shorter runs of whole words, going back from the last blank, and returns the first
 * that fits together with an ellipsis. If none fits, the font metrics cut the text at a character.
 */
#include "widgets/elided_text.h"

namespace orvanta {

QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    const int room = width - metrics.horizontalAdvance(ellipsis);
    // Stopping at 0 also keeps -1 from reaching lastIndexOf, which would take it as the last
    // character and start over.
    for (qsizetype blank = text.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = text.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        // The words before the blank, without the punctuation that ended them.
        QString words = text.left(blank);
        // "Red, green - blue" cut before "blue" leaves "Red, green -", which is trimmed to "Red,
        // green".
        while (!words.isEmpty() && (words.back() == QLatin1Char(',') || words.back() == QLatin1Char(' ') ||
                                    words.back() == QLatin1Char('-')))
            words.chop(1);
        if (!words.isEmpty() && metrics.horizontalAdvance(words) <= room)
            return words + ellipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace orvanta
