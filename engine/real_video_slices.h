#pragma once
// RealVideo packets read from a RealMedia file carry the slice table the
// RealMedia demuxer puts in front of each picture; the RealMedia muxer
// takes pictures as the encoder makes them and writes its own table. A
// copy from one RealMedia file into another must drop the table first, or
// decoders find two and read nonsense.

extern "C" {
#include <libavcodec/packet.h>
}

namespace orvanta {

// Drops the table of a single-slice picture (one byte of slice count and
// one 8-byte entry). False, and packet untouched, when packet has none.
bool DropRealVideoSliceTable(AVPacket* packet);

}  // namespace orvanta
