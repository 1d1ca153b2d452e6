// The subtitle path of a transcode task: the encoder, and decoded
// subtitles re-timed and encoded into packets.

#include <cstring>

#include "engine/codec_lookup.h"
#include "engine/ff_error.h"
#include "engine/transcoder.h"

namespace orvanta::engine_detail {

// Carries subtitles through a transcode: the encoder is prepared from the decoder's header, then a
// packet is decoded into one AVSubtitle, which is moved onto the output's timeline and encoded
// once for each output stream that wants it. setupSubtitle has to run first, as encodeSubtitle
// relies on the opened encoder. encoded_ and subtitleBuffer_ belong to the task and are reused
// from one subtitle to the next.
bool Transcoder::setupSubtitle(OutputStream& os, AVCodecContext* decoder)
{
    AVCodecContext* enc = os.encoder;
    if (!SubtitleKindsMatch(decoder->codec_id, enc->codec_id))
        return fail("Subtitle encoding is only possible from text to text or picture to picture");
    enc->time_base = AV_TIME_BASE_Q;
    if (decoder->subtitle_header) {
        // The ASS code expects the header text to end with a zero.
        enc->subtitle_header = static_cast<uint8_t*>(av_mallocz(size_t(decoder->subtitle_header_size) + 1));
        if (!enc->subtitle_header)
            return fail(AvErrorText(AVERROR(ENOMEM)));
        memcpy(enc->subtitle_header, decoder->subtitle_header, size_t(decoder->subtitle_header_size));
        enc->subtitle_header_size = decoder->subtitle_header_size;
    }
    // Picture subtitles are placed on a canvas, so the encoder gets the size of the input's first
    // video stream with a known width; without one its size is left as it was.
    for (unsigned i = 0; i < os.input->format()->nb_streams; ++i) {
        const AVCodecParameters* par = os.input->format()->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->width > 0) {
            enc->width = par->width;
            enc->height = par->height;
            break;
        }
    }
    return openEncoder(os, nullptr);
}

bool Transcoder::decodeSubtitle(Input& in, int index, const AVPacket* packet)
{
    if (!packet)
        return true;  // subtitle decoders hold nothing back
    AVSubtitle sub{};
    int got = 0;
    AVCodecContext* decoder = in.decoders[size_t(index)]->context();
    // A damaged packet, or one that completes no subtitle, is passed over and the task goes on.
    if (avcodec_decode_subtitle2(decoder, &sub, &got, const_cast<AVPacket*>(packet)) < 0 || !got)
        return true;
    const AVStream* st = in.format()->streams[index];
    const int64_t timeUs =
        (sub.pts != AV_NOPTS_VALUE ? sub.pts : av_rescale_q(packet->pts, st->time_base, AV_TIME_BASE_Q)) +
        in.offsetUs;
    bool ok = true;
    // A failure only clears ok instead of returning, so that avsubtitle_free still runs.
    for (OutputStream* os : in.consumers[size_t(index)])
        if (ok && !os->copy && !os->finished)
            ok = encodeSubtitle(*os, sub, timeUs);
    avsubtitle_free(&sub);
    return ok;
}

// sub is a shallow copy whose timing is rewritten; its rects stay the caller's.
bool Transcoder::encodeSubtitle(OutputStream& os, AVSubtitle sub, int64_t timeUs)
{
    // Display times are milliseconds relative to timeUs. With timeUs 5000000, start 500 and end
    // 2500, startUs is 5500000 and the end becomes 2000, which is then the packet's duration in
    // milliseconds.
    const int64_t startUs = timeUs + int64_t(sub.start_display_time) * 1000;
    // A subtitle that begins before 0 is dropped whole, even if it would still be showing at 0.
    if (sub.num_rects == 0 || startUs < 0 || (output_.durationUs != Unset && startUs >= output_.durationUs))
        return true;
    sub.pts = startUs;
    sub.end_display_time -= sub.start_display_time;
    sub.start_display_time = 0;
    subtitleBuffer_.resize(1 << 20);
    const int size = avcodec_encode_subtitle(os.encoder, subtitleBuffer_.data(), int(subtitleBuffer_.size()), &sub);
    if (size < 0)
        return fail("Subtitle encoding failed: " + AvErrorText(size));
    if (size == 0)
        return true;
    int result = av_new_packet(encoded_, size);
    if (result < 0)
        return fail(AvErrorText(result));
    memcpy(encoded_->data, subtitleBuffer_.data(), size_t(size));
    encoded_->pts = encoded_->dts = av_rescale_q(startUs, AV_TIME_BASE_Q, os.stream->time_base);
    encoded_->duration = av_rescale_q(sub.end_display_time, {1, 1000}, os.stream->time_base);
    encoded_->stream_index = os.stream->index;
    reportPosition(startUs, nullptr);
    return out_.write(encoded_, error_) || fail(error_);
}

}  // namespace orvanta::engine_detail
