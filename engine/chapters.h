#pragma once
// Chapters carried from the inputs into an output: each chapter, with its
// title and other metadata, moved onto the output's time line and limited
// to the part of it that the output holds. Muxers that store chapters
// (Matroska, the MP4 family) write them; the others ignore them.

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

// Appends in's chapters to out, each moved by shiftUs (added to its times)
// and cut to [startUs, endUs): a chapter wholly outside is dropped, one
// across an edge ends there. endUs INT64_MAX sets no end. Must run before
// the output's header is written. False (with error) only when memory
// runs out.
bool AppendChapters(AVFormatContext* out, const AVFormatContext* in, int64_t shiftUs, int64_t startUs,
                    int64_t endUs, std::string& error);

}  // namespace orvanta
