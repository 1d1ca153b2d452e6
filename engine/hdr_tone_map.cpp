/*
 * Decides whether an output can keep HDR video and supplies the filter chain and colour tags for
 * turning it into SDR. The functions hold no state; a caller that applies ToneMapFilters needs
 * SetToneMappedColours on the encoder too, so that its tags match the converted pictures.
 */
#include "engine/hdr_tone_map.h"

#include <cstring>

#include "engine/stream_fields.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace orvanta {

namespace {

int LumaDepth(AVPixelFormat format)
{
    // AV_PIX_FMT_NONE has no descriptor, so an unknown format name counts as depth 0 and fails the
    // 10-bit test.
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    return desc && desc->nb_components > 0 ? desc->comp[0].depth : 0;
}

bool HoldsHdr(const AVOutputFormat* muxer)
{
    // The muxers that write HEVC's colour description where players read it.
    for (const char* name : {"mp4", "mov", "matroska"})
        if (std::strcmp(muxer->name, name) == 0)
            return true;
    return false;
}

}  // namespace

bool IsHdrTransfer(AVColorTransferCharacteristic transfer)
{
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

std::string ToneMapFilters(const AVCodecParameters* par)
{
    // When the stream leaves its matrix or primaries unspecified, zscale is told to assume BT.2020
    // for the input. Tone mapping runs on linear light in float, which keeps values above 1.0
    // until tonemap compresses them.
    const bool matrixKnown = KnownColourSpace(par->color_space) != AVCOL_SPC_UNSPECIFIED;
    const bool primariesKnown = KnownPrimaries(par->color_primaries) != AVCOL_PRI_UNSPECIFIED;
    return std::string("zscale=t=linear:npl=100") + (matrixKnown ? "" : ":min=bt2020nc") +
           ",format=gbrpf32le,zscale=p=bt709" + (primariesKnown ? "" : ":pin=bt2020") +
           ",tonemap=hable:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p";
}

void SetToneMappedColours(AVCodecContext* encoder)
{
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_range = AVCOL_RANGE_MPEG;
}

bool OutputCarriesHdr(const AVCodec* codec, const AVOutputFormat* muxer, const std::string& pixelFormat)
{
    if (!codec || !muxer || codec->id != AV_CODEC_ID_HEVC || !HoldsHdr(muxer))
        return false;
    // A named pixel format decides alone; the codec's own list counts only when none is named.
    if (!pixelFormat.empty())
        return LumaDepth(av_get_pix_fmt(pixelFormat.c_str())) >= 10;
    if (!codec->pix_fmts)
        return false;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        if (LumaDepth(*f) >= 10)
            return true;
    return false;
}

}  // namespace orvanta
