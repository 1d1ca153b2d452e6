#pragma once
// High dynamic range video (PQ or HLG transfer, BT.2020 primaries, as
// phones and cameras record it): telling it apart, mapping it down to
// standard range BT.709 for outputs and screens that cannot show it, and
// telling which outputs can keep it.

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace orvanta {

// PQ (SMPTE ST 2084) or HLG (ARIB STD-B67).
bool IsHdrTransfer(AVColorTransferCharacteristic transfer);

// The libavfilter chain that tone-maps an HDR picture of a stream like par
// (its transfer, primaries and matrix read from the frames) to BT.709 8-bit
// 4:2:0 in limited range: linear light at 100 nits, BT.709 primaries, the
// Hable curve without desaturation, then the BT.709 transfer and matrix.
// Primaries or a matrix the stream leaves unknown are taken as BT.2020's,
// which HDR video uses; unknown, zimg would find no way to convert.
std::string ToneMapFilters(const AVCodecParameters* par);

// Writes the BT.709 tags of a tone-mapped picture into an encoder.
void SetToneMappedColours(AVCodecContext* encoder);

// True when codec in muxer keeps an HDR picture as it is: HEVC of 10 bits
// or more (pixelFormat, the output's -pix_fmt, else the deepest format the
// encoder takes) in MP4, QuickTime or Matroska.
bool OutputCarriesHdr(const AVCodec* codec, const AVOutputFormat* muxer, const std::string& pixelFormat);

}  // namespace orvanta
