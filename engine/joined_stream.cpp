#include "engine/joined_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/flac_frames.h"
#include "engine/real_video_slices.h"
#include "engine/stream_copy.h"
#include "engine/timestamp_continuity.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

namespace orvanta {

bool SetupJoinedStream(JoinedStream& js, const AVStream* source, const AVOutputFormat* muxer,
                       const std::vector<std::vector<uint8_t>>& flacInfo, std::string& error)
{
    if (!SetupCopiedStream(js.stream, source, muxer, error))
        return false;
    AVCodecParameters* par = js.stream->codecpar;
    // A muxer takes one pixel aspect: the container's, as the ffmpeg
    // program copies it (an H.263 picture codes 12:11 for its frame).
    if (source->sample_aspect_ratio.num > 0)
        par->sample_aspect_ratio = source->sample_aspect_ratio;
    // A demuxer's packet size for AC-3 or MP3 is no block alignment of the
    // codec's: a muxer that times sound by it (AVI) would count four
    // packets as one. The ffmpeg program's copy drops it too.
    if (par->codec_id == AV_CODEC_ID_AC3 ||
        (par->codec_id == AV_CODEC_ID_MP3 &&
         (par->block_align == 1 || par->block_align == 576 || par->block_align == 1152)))
        par->block_align = 0;
    js.type = par->codec_type;
    js.flac = par->codec_id == AV_CODEC_ID_FLAC;
    js.realVideo = (par->codec_id == AV_CODEC_ID_RV10 || par->codec_id == AV_CODEC_ID_RV20) &&
                   std::strcmp(muxer->name, "rm") == 0;
    // The RealMedia muxer takes a video's frame rate from its time base
    // and times the pictures by their count.
    const AVRational rate = source->avg_frame_rate.num > 0 ? source->avg_frame_rate : source->r_frame_rate;
    if (js.realVideo && rate.num > 0 && rate.den > 0)
        js.stream->time_base = av_inv_q(rate);
    const std::vector<uint8_t> info = js.flac ? JoinedFlacStreamInfo(flacInfo) : std::vector<uint8_t>();
    if (!info.empty() && static_cast<int>(info.size()) == par->extradata_size)
        std::copy(info.begin(), info.end(), par->extradata);
    return true;
}

const char* KindName(AVMediaType type)
{
    return type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
}

std::string StreamFacts(const AVCodecParameters* p)
{
    std::string text = avcodec_get_name(p->codec_id);
    if (p->codec_type == AVMEDIA_TYPE_VIDEO)
        return text + " " + std::to_string(p->width) + "x" + std::to_string(p->height);
    return text + " " + std::to_string(p->sample_rate) + " Hz " + std::to_string(p->ch_layout.nb_channels) + " ch";
}

bool JoinableStreams(const AVCodecParameters* a, const AVCodecParameters* b)
{
    if (a->codec_id != b->codec_id)
        return false;
    if (a->codec_type == AVMEDIA_TYPE_VIDEO)
        return a->width == b->width && a->height == b->height;
    return a->sample_rate == b->sample_rate && a->ch_layout.nb_channels == b->ch_layout.nb_channels;
}

int64_t CodedLength(const AVPacket* packet, const AVStream* stream)
{
    const AVRational tb = stream->time_base;
    int64_t length = packet->duration > 0 ? packet->duration
                                          : av_rescale_q(PacketLengthUs(stream, packet), AV_TIME_BASE_Q, tb);
    const AVCodecParameters* par = stream->codecpar;
    if (par->codec_type != AVMEDIA_TYPE_AUDIO || par->sample_rate <= 0)
        return length;
    const AVRational sample{1, par->sample_rate};
    size_t size = 0;
    const uint8_t* skip = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (skip && size >= 8 && AV_RL32(skip + 4) > 0)
        return length + av_rescale_q(AV_RL32(skip + 4), sample, tb);
    return par->frame_size > 0 ? std::max(length, av_rescale_q(par->frame_size, sample, tb)) : length;
}

void ReformPacket(JoinedStream& js, AVPacket* packet)
{
    if (js.realVideo)
        DropRealVideoSliceTable(packet);
    if (js.flac) {
        int samples = 0;
        if (RenumberFlacFrame(packet, js.flacSamples, samples))
            js.flacSamples += samples;
    }
}

}  // namespace orvanta
