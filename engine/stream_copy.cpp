#include "engine/stream_copy.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/display_orientation.h"
#include "engine/ff_error.h"

namespace orvanta {

namespace {

// Muxers that store H.264 and HEVC with start codes. Some convert MP4-form
// packets themselves (MPEG-TS, the raw muxers), AVI does not and refuses
// them; filtering here serves them all the same way.
bool StoresAnnexB(const AVOutputFormat* muxer)
{
    for (const char* name : {"avi", "mpegts", "h264", "hevc", "mpeg", "vob", "dvd", "svcd", "vcd"})
        if (std::strcmp(muxer->name, name) == 0)
            return true;
    return false;
}

}  // namespace

bool MuxerHoldsCodec(const AVOutputFormat* muxer, const AVCodecParameters* par)
{
    return avformat_query_codec(muxer, par->codec_id, FF_COMPLIANCE_NORMAL) != 0;
}

bool SetupCopiedStream(AVStream* out, const AVStream* in, const AVOutputFormat* muxer, std::string& error)
{
    AVCodecParameters* par = out->codecpar;
    int result = avcodec_parameters_copy(par, in->codecpar);
    if (result < 0) {
        error = AvErrorText(result);
        return false;
    }
    unsigned int tag = 0;
    if (muxer->codec_tag && av_codec_get_id(muxer->codec_tag, par->codec_tag) != par->codec_id &&
        av_codec_get_tag2(muxer->codec_tag, par->codec_id, &tag))
        par->codec_tag = 0;
    out->time_base = in->time_base;
    // The ffmpeg program's choice of time base for a copy.
    if (avformat_transfer_internal_stream_timing_info(muxer, out, in, AVFMT_TBCF_AUTO) >= 0) {
        const AVRational codecBase = av_stream_get_codec_timebase(out);
        if (codecBase.num > 0 && codecBase.den > 0)
            out->time_base = codecBase;
    }
    out->sample_aspect_ratio = in->sample_aspect_ratio;
    out->avg_frame_rate = in->avg_frame_rate;
    out->r_frame_rate = in->r_frame_rate;
    out->disposition = in->disposition;
    // A copied picture is stored as it was: players turn it by its display matrix.
    if (const int32_t* matrix = StreamDisplayMatrix(in))
        if (uint8_t* data = av_stream_new_side_data(out, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)))
            memcpy(data, matrix, 9 * sizeof(int32_t));
    return true;
}

AVBSFContext* OpenAnnexBFilter(AVStream* out, const AVStream* in, const AVOutputFormat* muxer, std::string& error)
{
    const AVCodecParameters* par = in->codecpar;
    const char* name = par->codec_id == AV_CODEC_ID_H264   ? "h264_mp4toannexb"
                       : par->codec_id == AV_CODEC_ID_HEVC ? "hevc_mp4toannexb"
                                                           : nullptr;
    // MP4-form extradata starts with its version byte 1, Annex B with a
    // start code.
    const bool mp4Form = par->extradata_size > 0 && par->extradata[0] == 1;
    if (!name || !mp4Form || !StoresAnnexB(muxer))
        return nullptr;
    const AVBitStreamFilter* filter = av_bsf_get_by_name(name);
    AVBSFContext* bsf = nullptr;
    int result = filter ? av_bsf_alloc(filter, &bsf) : AVERROR_BSF_NOT_FOUND;
    if (result >= 0)
        result = avcodec_parameters_copy(bsf->par_in, par);
    if (result >= 0) {
        bsf->time_base_in = in->time_base;
        result = av_bsf_init(bsf);
    }
    const unsigned int tag = out->codecpar->codec_tag;
    if (result >= 0)
        result = avcodec_parameters_copy(out->codecpar, bsf->par_out);
    if (result < 0) {
        av_bsf_free(&bsf);
        error = AvErrorText(result);
        return nullptr;
    }
    out->codecpar->codec_tag = tag;
    return bsf;
}

}  // namespace orvanta
