#pragma once
// Encoders whose library fills process-wide tables each time one of them
// opens (libxvid's VLC and transform tables): opening one must wait until
// no picture is being encoded with that library, and encoding must wait
// for an opening, or a picture encoded meanwhile reads half-written
// tables and comes out damaged. Parallel tasks share these locks.

#include <shared_mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace orvanta {

// The lock of codec's library: taken alone to open, shared to encode. Null
// for codecs whose library keeps no such tables.
std::shared_mutex* SharedTablesLock(const AVCodec* codec);

}  // namespace orvanta
