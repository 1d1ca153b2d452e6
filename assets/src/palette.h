// The one palette every Orvanta picture is drawn from.
#pragma once

#include <QColor>

namespace pal {

// Being inline, each colour is one object shared by all the source files that include this header.
inline const QColor canvas{237, 238, 242};
inline const QColor tab{222, 223, 230};
inline const QColor tabDark{204, 206, 216};
inline const QColor line{173, 174, 179};
inline const QColor lineSoft{214, 216, 222};
inline const QColor field{255, 255, 255};
inline const QColor text{50, 50, 50};
inline const QColor textMuted{118, 122, 133};
inline const QColor textDisabled{165, 168, 176};

inline const QColor accent{38, 120, 221};
inline const QColor accentHover{64, 141, 232};
inline const QColor accentPressed{28, 98, 186};
inline const QColor accentEdge{24, 88, 170};
inline const QColor accentTint{232, 241, 253};
inline const QColor accentTintStrong{205, 224, 249};

inline const QColor done{46, 160, 90};
inline const QColor doneTint{228, 244, 234};
inline const QColor amber{229, 154, 28};
inline const QColor amberTint{252, 243, 226};

inline const QColor bandTop{36, 42, 56};
inline const QColor bandBottom{28, 33, 45};
inline const QColor bandText{246, 247, 250};
inline const QColor bandTextMuted{150, 158, 176};
inline const QColor bandGlyph{196, 202, 216};

// Blend of two colours, t = 0 gives a, t = 1 gives b.
inline QColor mix(const QColor& a, const QColor& b, double t)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: halfway from 50 to 255 is
    // 152.5, which gives 153. Keep t within 0 to 1, because values beyond that can push a channel
    // out of the 0 to 255 range QColor accepts.
    auto ch = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    // Alpha is blended like the other channels, so two opaque colours give an opaque result.
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()),
                  ch(a.alpha(), b.alpha()));
}

} // namespace pal
