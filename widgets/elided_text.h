#pragma once
// Text cut to a width at a word: a text that does not fit ends after the
// last whole word that leaves room for the ellipsis, never in the middle of
// a word (a first word too long for the width is cut where it must be).

#include <QFontMetrics>
#include <QString>

namespace orvanta {

QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace orvanta
