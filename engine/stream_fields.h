#pragma once
// The enum fields of streams and frames (colour, field order), read as
// numbers first: a damaged stream can carry values outside FFmpeg's enums (a
// transport stream was seen with colour primaries 138), and loading such a
// value as the enum itself is undefined. Values outside an enum read as its
// unspecified one.

#include <cstring>

extern "C" {
#include <libavcodec/codec_par.h>
#include <libavutil/pixfmt.h>
}

namespace orvanta {

template <typename Enum>
Enum KnownEnumValue(const Enum& field, int count, Enum unspecified)
{
    static_assert(sizeof(Enum) == sizeof(int), "FFmpeg's enums are int-sized");
    int raw = 0;
    std::memcpy(&raw, &field, sizeof raw);
    return raw >= 0 && raw < count ? static_cast<Enum>(raw) : unspecified;
}

inline AVColorPrimaries KnownPrimaries(const AVColorPrimaries& field)
{
    return KnownEnumValue(field, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED);
}

inline AVColorTransferCharacteristic KnownTransfer(const AVColorTransferCharacteristic& field)
{
    return KnownEnumValue(field, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED);
}

inline AVColorSpace KnownColourSpace(const AVColorSpace& field)
{
    return KnownEnumValue(field, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED);
}

inline AVColorRange KnownRange(const AVColorRange& field)
{
    return KnownEnumValue(field, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED);
}

inline AVFieldOrder KnownFieldOrder(const AVFieldOrder& field)
{
    return KnownEnumValue(field, AV_FIELD_BT + 1, AV_FIELD_UNKNOWN);
}

}  // namespace orvanta
