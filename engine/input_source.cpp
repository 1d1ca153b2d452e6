/*
 * Gives the engine a demuxer context for an input, whichever way it arrives. When the format
 * option names the wave input, the file name is a handle text and its samples go through a raw PCM
 * demuxer over waveIo_; otherwise a kept input is taken if there is one, and the file is opened if
 * not. check follows the same branches without taking or opening the input for use.
 */
#include "engine/input_source.h"

#include <algorithm>

#include "engine/channel_layout_text.h"
#include "engine/ff_error.h"
#include "engine/kept_inputs.h"
#include "engine/wave_input.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace orvanta {

namespace {

// The raw PCM demuxer for the wave input's sample format (s16 unless given).
const AVInputFormat* WaveInputDemuxer(const ParsedOptions& options, std::string& error)
{
    const char* name =
        RawPcmDemuxer(options.sampleFormat == AV_SAMPLE_FMT_NONE ? AV_SAMPLE_FMT_S16 : options.sampleFormat);
    const AVInputFormat* demuxer = name ? av_find_input_format(name) : nullptr;
    if (!demuxer)
        error = "Unsupported sample format for wave input";
    return demuxer;
}

}  // namespace

int64_t InputDurationUs(const AVFormatContext* format, const ParsedOptions& options)
{
    int64_t duration = format->duration == AV_NOPTS_VALUE ? 0 : format->duration;
    // The -t value stands in when the container gives no duration. A -ss beyond the end, such as
    // 90 s into 60 s, would leave -30 s and is raised to 0 below.
    if (options.durationUs != ParsedOptions::Unset)
        duration = duration > 0 ? std::min(duration, options.durationUs) : options.durationUs;
    if (options.startUs != ParsedOptions::Unset)
        duration -= options.startUs;
    return std::max<int64_t>(duration, 0);
}

InputSource::~InputSource()
{
    format_.reset();
    FreeWaveInputIo(waveIo_);
}

bool InputSource::check(const std::string& fileName, const ParsedOptions& options, std::string& error)
{
    if (options.format == WaveInputFormat)
        return WaveInputDemuxer(options, error) && CheckWaveInput(fileName, error);
    return HasKeptInput(fileName, options.format) || CheckMediaFile(fileName, options.format, error);
}

bool InputSource::open(const std::string& fileName, const ParsedOptions& options, std::string& error)
{
    if (options.format == WaveInputFormat)
        return openWaveInput(fileName, options, error);
    format_ = TakeKeptInput(fileName, options.format);
    if (!format_)
        format_ = OpenMediaFile(fileName, options.format, error);
    return format_ != nullptr;
}

bool InputSource::openWaveInput(const std::string& handleText, const ParsedOptions& options, std::string& error)
{
    const AVInputFormat* demuxer = WaveInputDemuxer(options, error);
    if (!demuxer)
        return false;
    waveIo_ = OpenWaveInputIo(handleText, error);
    if (!waveIo_)
        return false;

    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    raw->pb = waveIo_;
    // With this flag libavformat leaves pb alone when it closes the context, so waveIo_ stays this
    // object's to free.
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;

    AVChannelLayout layout{};
    // Raw PCM has no header to read these facts from, so the demuxer is told them: stereo at 44100
    // Hz unless the options say otherwise.
    av_channel_layout_default(&layout, options.channels > 0 ? options.channels : 2);
    AVDictionary* demuxerOptions = nullptr;
    av_dict_set_int(&demuxerOptions, "sample_rate", options.sampleRate > 0 ? options.sampleRate : 44100, 0);
    av_dict_set(&demuxerOptions, "ch_layout", LayoutName(layout).c_str(), 0);
    int result = avformat_open_input(&raw, "", demuxer, &demuxerOptions);  // frees raw on failure
    av_dict_free(&demuxerOptions);
    if (result < 0) {
        error = "Wave input: " + AvErrorText(result);
        return false;
    }
    // Ownership passes to format_ before the streams are probed, so a failure below still leaves
    // the context to be closed by the destructor.
    format_.reset(raw);
    result = avformat_find_stream_info(raw, nullptr);
    if (result < 0) {
        error = "Wave input: " + AvErrorText(result);
        return false;
    }
    return true;
}

}  // namespace orvanta
