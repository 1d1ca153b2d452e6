#pragma once
// The "-target" presets for video CD, super video CD and DVD: muxer, codecs,
// frame, rates and buffer, with the values the ffmpeg program uses.

#include <string>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/rational.h>
}

#include "engine/option_parser.h"

namespace orvanta {

// Applies the target named by value ("pal-dvd", "ntsc-vcd", "film-svcd" or a
// bare "vcd", "svcd", "dvd") to options, overriding what came before it.
// False with error for an unknown name.
bool ApplyTarget(const std::string& value, ParsedOptions& options, std::string& error);

// For a bare target name: chooses the norm from the source's frame rate
// (25 fps PAL, 29.97 or 23.976 NTSC) and fills in the frame, rate and GOP
// that depend on it where no later option set them. False with error when
// the rate tells neither.
bool ResolveTargetNorm(ParsedOptions& options, AVRational sourceRate, std::string& error);

// The muxer's private options a target brings (packet size, mux rate,
// preload), for avformat_write_header; null when it brings none. The
// caller frees it.
AVDictionary* TargetMuxerOptions(const ParsedOptions& options);

}  // namespace orvanta
