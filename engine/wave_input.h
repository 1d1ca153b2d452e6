#pragma once
// The "waveinput" input format: raw PCM that a TWaveInputAdapter hands over
// through its OnData callback, read through a custom AVIOContext by FFmpeg's
// raw PCM demuxer. Adapters are found by handle in a process-wide registry.

#include <string>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/samplefmt.h>
}

namespace orvanta {

inline constexpr const char* WaveInputFormat = "waveinput";

// True when a live adapter holds the handle written as decimal text;
// otherwise false with error.
bool CheckWaveInput(const std::string& handleText, std::string& error);

// A reading context that pulls the adapter's samples; null with error when
// no live adapter holds the handle. Free it with FreeWaveInputIo.
AVIOContext* OpenWaveInputIo(const std::string& handleText, std::string& error);
void FreeWaveInputIo(AVIOContext*& io);

// The raw PCM demuxer for interleaved samples of format ("s16le", ...);
// null for planar or unknown formats.
const char* RawPcmDemuxer(AVSampleFormat format);

}  // namespace orvanta
