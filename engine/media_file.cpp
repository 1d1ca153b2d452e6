#include "engine/media_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/ff_error.h"
#include "engine/local_path.h"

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

// The read time-out: libavformat asks while it waits on the input. A wait
// that sees no byte arrive for StallLimit ends the read. Calls far apart
// are not waiting but working between reads, so they start the clock anew.
struct ReadWatch {
    using Clock = std::chrono::steady_clock;
    static constexpr auto StallLimit = std::chrono::seconds(20);
    static constexpr auto WorkGap = std::chrono::seconds(1);

    AVFormatContext* format = nullptr;
    int64_t position = -1;
    Clock::time_point lastCall{};
    Clock::time_point deadline{};

    static int Interrupt(void* opaque)
    {
        auto* watch = static_cast<ReadWatch*>(opaque);
        const auto now = Clock::now();
        const int64_t position = watch->format && watch->format->pb ? watch->format->pb->pos : -1;
        if (position != watch->position || now - watch->lastCall > WorkGap) {
            watch->position = position;
            watch->deadline = now + StallLimit;
        }
        watch->lastCall = now;
        return now > watch->deadline ? 1 : 0;
    }
};

// Opens the input and reads its header; null with the reason in error.
FormatContextPtr OpenInput(const std::string& fileName, const std::string& path, const AVInputFormat* inputFormat,
                           std::string& error)
{
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        error = fileName + ": " + AvErrorText(AVERROR(ENOMEM));
        return nullptr;
    }
    auto* watch = new ReadWatch;
    watch->format = raw;
    raw->interrupt_callback = {&ReadWatch::Interrupt, watch};
    int result = avformat_open_input(&raw, path.c_str(), inputFormat, nullptr);  // frees raw on failure
    if (result < 0) {
        delete watch;
        error = fileName + ": " + AvErrorText(result);
        return nullptr;
    }
    return FormatContextPtr(raw);
}

FormatContextPtr OpenAndFindStreams(const std::string& fileName, const std::string& path,
                                    const AVInputFormat* inputFormat, std::string& error)
{
    FormatContextPtr format = OpenInput(fileName, path, inputFormat, error);
    if (!format)
        return nullptr;
    const int result = avformat_find_stream_info(format.get(), nullptr);
    if (result < 0) {
        error = fileName + ": " + AvErrorText(result);
        return nullptr;
    }
    return format;
}

// The local path of fileName and the demuxer forcedFormat names (null to
// guess); false with the reason when the file is not a regular one or the
// demuxer is unknown.
bool PrepareOpen(const std::string& fileName, const std::string& forcedFormat, std::string& path,
                 const AVInputFormat*& inputFormat, std::string& error)
{
    path = LocalPath(fileName);
    const std::string problem = RegularFileProblem(path);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    inputFormat = nullptr;
    if (!forcedFormat.empty()) {
        inputFormat = av_find_input_format(forcedFormat.c_str());
        if (!inputFormat) {
            error = "Unknown input format '" + forcedFormat + "'";
            return false;
        }
    }
    return true;
}

bool IsMedia(const AVFormatContext* format, const AVInputFormat* forced)
{
    return (forced || !IsTextArtDemuxer(format->iformat)) && HasAudioOrVideo(format);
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

void CloseMediaFile(AVFormatContext* context)
{
    if (!context)
        return;
    ReadWatch* watch = context->interrupt_callback.callback == &ReadWatch::Interrupt
                           ? static_cast<ReadWatch*>(context->interrupt_callback.opaque)
                           : nullptr;
    avformat_close_input(&context);
    delete watch;
}

bool CheckMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error)
{
    std::string path;
    const AVInputFormat* inputFormat = nullptr;
    if (!PrepareOpen(fileName, forcedFormat, path, inputFormat, error))
        return false;
    // A header that names a picture size or a sound format answers at once;
    // the others (streams found only by reading packets) need the full open.
    const FormatContextPtr header = OpenInput(fileName, path, inputFormat, error);
    if (!header)
        return false;
    return IsMedia(header.get(), inputFormat) || OpenMediaFile(fileName, forcedFormat, error) != nullptr;
}

FormatContextPtr OpenMediaFile(const std::string& fileName, const std::string& forcedFormat, std::string& error)
{
    std::string path;
    const AVInputFormat* inputFormat = nullptr;
    if (!PrepareOpen(fileName, forcedFormat, path, inputFormat, error))
        return nullptr;
    FormatContextPtr format = OpenAndFindStreams(fileName, path, inputFormat, error);
    if (!format)
        return nullptr;
    if (!IsMedia(format.get(), inputFormat)) {
        error = fileName + ": No audio or video stream found";
        return nullptr;
    }
    if (format->duration == AV_NOPTS_VALUE) {
        // Measuring reads the file to its end; opening it again is the one
        // way back to the start that works for every demuxer (the file is
        // a regular one, so it can be read twice).
        const int64_t duration = MeasureDuration(format.get());
        format = OpenAndFindStreams(fileName, path, inputFormat, error);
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
