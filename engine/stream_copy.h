#pragma once
// An output stream that carries an input stream's packets unchanged.

#include <string>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

namespace orvanta {

// False when the muxer is known not to store the stream's codec (HEVC in
// FLV): such a copy is encoded with the muxer's own codec instead. Muxers
// that cannot tell are trusted.
bool MuxerHoldsCodec(const AVOutputFormat* muxer, const AVCodecParameters* par);

// Gives out the codec parameters, aspect, rates and disposition of in, and
// the time base the muxer wants for them (AVI counts frames: its time base
// is the frame duration); the codec tag is kept only where the muxer knows
// it for the codec.
bool SetupCopiedStream(AVStream* out, const AVStream* in, const AVOutputFormat* muxer, std::string& error);

// The bitstream filter a copied H.264 or HEVC stream needs when it comes in
// the MP4 form (length-prefixed, avcC/hvcC extradata) and the muxer stores
// start codes (Annex B), with out's parameters made the filter's; nullptr
// when none is needed, or on failure with error set. Run before the
// output's header is written.
AVBSFContext* OpenAnnexBFilter(AVStream* out, const AVStream* in, const AVOutputFormat* muxer, std::string& error);

}  // namespace orvanta
