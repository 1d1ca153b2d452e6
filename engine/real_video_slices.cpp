#include "engine/real_video_slices.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

namespace orvanta {

namespace {

// Slice count less one, then the entry {1, offset 0} (little-endian).
constexpr int kTableSize = 1 + 8;

}  // namespace

bool DropRealVideoSliceTable(AVPacket* packet)
{
    if (!packet || packet->size <= kTableSize || packet->data[0] != 0 || AV_RL32(packet->data + 1) != 1 ||
        AV_RL32(packet->data + 5) != 0)
        return false;
    packet->data += kTableSize;
    packet->size -= kTableSize;
    return true;
}

}  // namespace orvanta
