#pragma once
// FLAC frames joined one after another. Every FLAC frame names its place
// in the stream in its header (frame or sample number), and readers time
// the frames by it, so frames copied from several files must be numbered
// anew: each gets the sample number where it now starts, written the way
// streams of varying block sizes number theirs (a file's short last block
// may now stand in the middle), with both of the frame's checksums made
// again. The joined stream's STREAMINFO sums the files' lengths.

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
}

namespace orvanta {

// Rewrites the one FLAC frame that packet holds to start at sample
// firstSample; blockSize is set to the frame's number of samples. False,
// and packet untouched, when it holds no frame this can read.
bool RenumberFlacFrame(AVPacket* packet, int64_t firstSample, int& blockSize);

// The STREAMINFO of the files' streams joined: block sizes from 16 (short
// blocks now stand within the stream) to the largest, frame sizes and MD5
// unknown, the total samples summed (unknown when any file's is). Each
// entry is a stream's extradata (STREAMINFO, or "fLaC" and its metadata
// block); empty when the first holds none.
std::vector<uint8_t> JoinedFlacStreamInfo(const std::vector<std::vector<uint8_t>>& extradata);

}  // namespace orvanta
