#pragma once
// One output stream of a join, and what copying packets of one container
// into another needs besides the packets: the stream set up as the ffmpeg
// program's copy sets it (with what the chosen muxer wants of it), the
// facts two parts must share, how long a packet really lasts, and the
// packets' own fix-ups (FLAC frame numbers, RealVideo slice tables).

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

struct JoinedStream {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVStream* stream = nullptr;
    int64_t lastDts = AV_NOPTS_VALUE;  // in the output's time base
    // How far the pictures' showing times lie after their decoding times,
    // for packets that give only the latter (MPEG program streams).
    int64_t reorderUs = 0;
    bool flac = false;
    int64_t flacSamples = 0;  // samples of the FLAC frames written so far
    bool realVideo = false;   // RealVideo from RealMedia into RealMedia
};

// Sets js up for source, the first input's stream, copied into js.stream
// for muxer; flacInfo holds every input's FLAC STREAMINFO (empty for one
// without), joined into the output's. False with error.
bool SetupJoinedStream(JoinedStream& js, const AVStream* source, const AVOutputFormat* muxer,
                       const std::vector<std::vector<uint8_t>>& flacInfo, std::string& error);

const char* KindName(AVMediaType type);

// "h264 640x480", "aac 44100 Hz 2 ch": what a refusal names.
std::string StreamFacts(const AVCodecParameters* p);

// Packets of b can follow those of a by copying: the same codec, and the
// same frame or sample rate and channels.
bool JoinableStreams(const AVCodecParameters* a, const AVCodecParameters* b);

// How long a packet lasts as a decoder reads it, in the stream's time base:
// a file's last sound frame is padded to the codec's frame length, which
// its container (MP4's last duration, Ogg's end trimming) only hides at
// the end of a file. Within the joined file all of it is heard.
int64_t CodedLength(const AVPacket* packet, const AVStream* stream);

// What a packet of js needs before it is written: its FLAC frame numbered
// where it now starts, its RealVideo slice table dropped.
void ReformPacket(JoinedStream& js, AVPacket* packet);

}  // namespace orvanta
