#include "engine/media_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/ff_error.h"

namespace orvanta {

namespace {

// Demuxers that render any text file as a picture of its characters; a
// guessed one means the file is text, not media.
bool IsTextArtDemuxer(const AVInputFormat* format)
{
    static constexpr std::array<std::string_view, 5> names{"tty", "bin", "xbin", "adf", "idf"};
    for (std::string_view name : names)
        if (name == format->name)
            return true;
    return false;
}

bool HasAudioOrVideo(const AVFormatContext* format)
{
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->width > 0 && par->height > 0)
            return true;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->sample_rate > 0 && par->ch_layout.nb_channels > 0)
            return true;
    }
    return false;
}

FormatContextPtr OpenAndFindStreams(const std::string& fileName, const AVInputFormat* inputFormat, std::string& error)
{
    AVFormatContext* raw = nullptr;
    int result = avformat_open_input(&raw, fileName.c_str(), inputFormat, nullptr);
    if (result < 0) {
        error = fileName + ": " + AvErrorText(result);
        return nullptr;
    }
    FormatContextPtr format(raw);
    result = avformat_find_stream_info(format.get(), nullptr);
    if (result < 0) {
        error = fileName + ": " + AvErrorText(result);
        return nullptr;
    }
    return format;
}

// For files that do not state their duration (single pictures, raw
// streams): the time their packets cover. -1 when there are too many
// packets to read them all at opening time, or none with a timestamp.
int64_t MeasureDuration(AVFormatContext* format)
{
    constexpr int MaxPackets = 10000;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return -1;
    int64_t first = INT64_MAX;
    int64_t end = INT64_MIN;
    int count = 0;
    int result = 0;
    while (count < MaxPackets && (result = av_read_frame(format, packet)) >= 0) {
        ++count;
        const AVStream* stream = format->streams[packet->stream_index];
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (ts != AV_NOPTS_VALUE) {
            first = std::min(first, av_rescale_q(ts, stream->time_base, AV_TIME_BASE_Q));
            end = std::max(end, av_rescale_q(ts + std::max<int64_t>(packet->duration, 0), stream->time_base,
                                             AV_TIME_BASE_Q));
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return result == AVERROR_EOF && end > first ? end - first : -1;
}

}  // namespace

FormatContextPtr OpenMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error)
{
    const AVInputFormat* inputFormat = nullptr;
    if (!forcedFormat.empty()) {
        inputFormat = av_find_input_format(forcedFormat.c_str());
        if (!inputFormat) {
            error = "Unknown input format '" + forcedFormat + "'";
            return nullptr;
        }
    }

    FormatContextPtr format = OpenAndFindStreams(fileName, inputFormat, error);
    if (!format)
        return nullptr;
    if ((!inputFormat && IsTextArtDemuxer(format->iformat)) || !HasAudioOrVideo(format.get())) {
        error = fileName + ": No audio or video stream found";
        return nullptr;
    }
    if (format->duration == AV_NOPTS_VALUE) {
        // Measuring reads the file to its end; opening it again is the one
        // way back to the start that works for every demuxer, pipes included.
        const int64_t duration = MeasureDuration(format.get());
        format = OpenAndFindStreams(fileName, inputFormat, error);
        if (format && duration > 0)
            format->duration = duration;
    }
    return format;
}

int64_t StreamTimeToFileUs(const AVFormatContext* format, const AVStream* stream, int64_t ts)
{
    const int64_t start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    return av_rescale_q(ts, stream->time_base, AV_TIME_BASE_Q) - start;
}

}  // namespace orvanta
