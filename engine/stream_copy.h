#pragma once
// An output stream that carries an input stream's packets unchanged.

#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

// Gives out the codec parameters, time base, aspect, rates and disposition
// of in; the codec tag is kept only where the muxer knows it for the codec.
bool SetupCopiedStream(AVStream* out, const AVStream* in, const AVOutputFormat* muxer, std::string& error);

}  // namespace orvanta
