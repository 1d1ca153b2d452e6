#include "engine/stream_copy.h"

#include "engine/ff_error.h"

namespace orvanta {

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
    out->sample_aspect_ratio = in->sample_aspect_ratio;
    out->avg_frame_rate = in->avg_frame_rate;
    out->r_frame_rate = in->r_frame_rate;
    out->disposition = in->disposition;
    return true;
}

}  // namespace orvanta
