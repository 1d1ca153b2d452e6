#include "engine/transcode_task.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/codec_lookup.h"
#include "engine/ff_error.h"
#include "engine/filter_graph.h"
#include "engine/frame_converter.h"
#include "engine/input_source.h"
#include "engine/log_capture.h"
#include "engine/output_file.h"
#include "engine/stream_copy.h"
#include "engine/stream_decoder.h"
#include "engine/stream_selection.h"
#include "engine/target_presets.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta {

namespace {

constexpr int64_t Unset = ParsedOptions::Unset;

std::string Microseconds(int64_t us)
{
    return std::to_string(us) + "us";
}

std::string JoinTexts(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// A layout with its channel order known; "2 channels" of unknown order
// become stereo, as the encoders and filters need a named layout.
AVChannelLayout NamedLayout(const AVChannelLayout& layout)
{
    AVChannelLayout named{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels <= 0)
        av_channel_layout_default(&named, std::max(layout.nb_channels, 1));
    else
        av_channel_layout_copy(&named, &layout);
    return named;
}

std::string LayoutName(const AVChannelLayout& layout)
{
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof text);
    return text;
}

const char* KindName(AVMediaType type)
{
    return type == AVMEDIA_TYPE_VIDEO ? "video" : type == AVMEDIA_TYPE_AUDIO ? "audio" : "subtitle";
}

struct Input;

struct OutputStream {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    Input* input = nullptr;
    AVStream* source = nullptr;  // the input stream
    AVStream* stream = nullptr;  // the output stream
    AVCodecContext* encoder = nullptr;
    FilterGraph graph;
    std::string chain;  // the graph's filters
    bool copy = false;
    bool finished = false;
    bool keyFrameSeen = false;

    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream() { avcodec_free_context(&encoder); }
};

struct Input {
    InputSource source;
    const ParsedOptions* options = nullptr;
    int64_t offsetUs = 0;        // added to the file's timestamps: the kept part starts at 0
    int64_t skippedUs = 0;       // how much of the file lies before the kept part
    int64_t readUs = INT64_MIN;  // how far it has been read, to read inputs side by side
    bool eof = false;
    std::vector<std::vector<OutputStream*>> consumers;     // per stream
    std::vector<std::unique_ptr<StreamDecoder>> decoders;  // per stream, when decoded
    std::vector<int64_t> nextPts;                          // per stream: where the next frame starts

    AVFormatContext* format() const { return source.format(); }
    // The offset in the time base of stream.
    int64_t offset(const AVStream* stream) const
    {
        return av_rescale_q(offsetUs, AV_TIME_BASE_Q, stream->time_base);
    }
};

class Transcoder {
public:
    Transcoder(const TaskSpec& job, TaskEvents& events) : spec_(job), output_(job.output), events_(events) {}
    ~Transcoder()
    {
        av_packet_free(&packet_);
        av_packet_free(&encoded_);
        av_frame_free(&frame_);
        av_frame_free(&filtered_);
    }
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    TaskResult run(std::string& error);

private:
    bool fail(const std::string& message)
    {
        if (error_.empty()) {
            error_ = message;
            const std::string logged = log_.take();
            if (!logged.empty() && message.find(logged) == std::string::npos)
                error_ += "\r\n" + logged;
        }
        return false;
    }
    bool stopped()
    {
        stopped_ = stopped_ || events_.stopRequested();
        return stopped_;
    }

    bool openInputs();
    bool setupStreams();
    bool setupStream(OutputStream& os);
    bool setupCopy(OutputStream& os);
    bool setupVideo(OutputStream& os, AVCodecContext* decoder);
    bool setupAudio(OutputStream& os, AVCodecContext* decoder);
    bool setupSubtitle(OutputStream& os, AVCodecContext* decoder);
    bool openEncoder(OutputStream& os, AVDictionary** options);
    bool openOutput();
    int64_t totalDuration() const;

    Input* nextInput() const;
    bool processPacket(Input& in, AVPacket* packet);
    bool copyPacket(OutputStream& os, const AVPacket* packet);
    bool decode(Input& in, int index, const AVPacket* packet);
    bool decodeSubtitle(Input& in, int index, const AVPacket* packet);
    bool encodeSubtitle(OutputStream& os, AVSubtitle sub, int64_t timeUs);
    bool videoFrame(Input& in, int index, AVFrame* frame);
    bool audioFrame(Input& in, int index, AVFrame* frame);
    bool filter(OutputStream& os, AVFrame* frame, AVRational timeBase);
    bool drainGraph(OutputStream& os);
    bool endGraph(OutputStream& os);
    bool encodeFrame(OutputStream& os, AVFrame* frame);
    bool writePacket(OutputStream& os, AVPacket* packet);
    bool finishInput(Input& in);
    bool finishStream(OutputStream& os);
    bool runHook(bool output, AVFrame* frame, int64_t timeUs);
    void reportPosition(int64_t us, const AVFrame* picture);

    const TaskSpec& spec_;
    ParsedOptions output_;  // a copy: a bare -target is completed from the source
    TaskEvents& events_;
    LogCapture log_;
    std::vector<std::unique_ptr<Input>> inputs_;
    std::vector<std::unique_ptr<OutputStream>> streams_;
    OutputFile out_;
    FrameConverter inputHookConverter_, outputHookConverter_;
    Bitmap hookBitmap_;
    std::vector<uint8_t> subtitleBuffer_;
    AVPacket* packet_ = nullptr;
    AVPacket* encoded_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* filtered_ = nullptr;
    int64_t totalUs_ = 0;
    int64_t positionUs_ = 0;
    int readError_ = 0;
    bool stopped_ = false;
    std::string error_;
};

TaskResult Transcoder::run(std::string& error)
{
    packet_ = av_packet_alloc();
    encoded_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    filtered_ = av_frame_alloc();
    bool ok = packet_ && encoded_ && frame_ && filtered_;
    if (!ok)
        fail(AvErrorText(AVERROR(ENOMEM)));
    ok = ok && openInputs() && setupStreams() && openOutput();
    if (ok) {
        totalUs_ = totalDuration();
        events_.progress(0, totalUs_, nullptr, true);
    }
    while (ok && !stopped()) {
        Input* in = nextInput();
        if (!in)
            break;
        int result = av_read_frame(in->format(), packet_);
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (result < 0) {
            if (result != AVERROR_EOF)
                readError_ = result;
            ok = finishInput(*in);
            continue;
        }
        ok = processPacket(*in, packet_);
        av_packet_unref(packet_);
    }
    for (auto& os : streams_) {
        if (!ok || stopped())
            break;
        ok = os->graph.configured() ? endGraph(*os) : finishStream(*os);
    }
    if (ok && !stopped()) {
        if (out_.packetsWritten() == 0)
            ok = fail(readError_ ? "Error reading the input: " + AvErrorText(readError_)
                                 : "Nothing could be decoded from the input");
        else
            ok = out_.finish(error_);
    }
    if (stopped())
        return TaskResult::Stopped;
    if (!ok) {
        error = error_;
        return TaskResult::Failed;
    }
    events_.progress(totalUs_ > 0 ? std::min(positionUs_, totalUs_) : positionUs_, totalUs_, nullptr, true);
    return TaskResult::Finished;
}

bool Transcoder::openInputs()
{
    for (const TaskInput& task : spec_.inputs) {
        auto in = std::make_unique<Input>();
        in->options = &task.options;
        if (!in->source.open(task.fileName, task.options, error_))
            return false;
        AVFormatContext* format = in->format();
        const int64_t start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
        const int64_t seek = task.options.startUs == Unset ? 0 : task.options.startUs;
        if (seek > 0) {
            // To the key frame before; what lies before the start is dropped later.
            const int64_t target = start + seek;
            avformat_seek_file(format, -1, INT64_MIN, target, target, 0);
        }
        in->skippedUs = seek + (output_.startUs == Unset ? 0 : output_.startUs);
        in->offsetUs = -start - in->skippedUs;
        in->consumers.resize(format->nb_streams);
        in->decoders.resize(format->nb_streams);
        in->nextPts.assign(format->nb_streams, AV_NOPTS_VALUE);
        inputs_.push_back(std::move(in));
    }
    return true;
}

bool Transcoder::setupStreams()
{
    if (!out_.create(spec_.outputFile, output_.format, error_))
        return false;
    AVFormatContext* oc = out_.context();

    std::vector<SelectionInput> selection;
    for (const auto& in : inputs_)
        selection.push_back({in->format(), in->options});
    std::vector<SelectedStream> selected;
    if (!SelectStreams(selection, output_, oc->oformat, spec_.outputFile, selected, error_))
        return false;

    for (const SelectedStream& s : selected) {
        auto os = std::make_unique<OutputStream>();
        Input& in = *inputs_[size_t(s.file)];
        os->input = &in;
        os->source = in.format()->streams[s.stream];
        os->type = os->source->codecpar->codec_type;
        in.consumers[size_t(s.stream)].push_back(os.get());
        if (!setupStream(*os))
            return false;
        streams_.push_back(std::move(os));
    }
    for (auto& in : inputs_) {
        bool used = false;
        for (unsigned i = 0; i < in->format()->nb_streams; ++i) {
            const bool consumed = !in->consumers[i].empty();
            in->format()->streams[i]->discard = consumed ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
            used = used || consumed;
        }
        in->eof = !used;
    }
    av_dict_copy(&oc->metadata, inputs_.front()->format()->metadata, 0);
    av_dict_set(&oc->metadata, "encoder", nullptr, 0);
    return true;
}

bool Transcoder::setupStream(OutputStream& os)
{
    AVFormatContext* oc = out_.context();
    os.stream = avformat_new_stream(oc, nullptr);
    if (!os.stream)
        return fail(AvErrorText(AVERROR(ENOMEM)));
    for (const char* key : {"language", "title"})
        if (const AVDictionaryEntry* e = av_dict_get(os.source->metadata, key, nullptr, 0))
            av_dict_set(&os.stream->metadata, key, e->value, 0);

    const std::string& name = os.type == AVMEDIA_TYPE_VIDEO   ? output_.videoCodec
                              : os.type == AVMEDIA_TYPE_AUDIO ? output_.audioCodec
                                                              : output_.subtitleCodec;
    if (name == "copy")
        return setupCopy(os);

    const AVCodec* codec =
        name.empty() ? DefaultEncoder(oc->oformat, spec_.outputFile, os.type) : FindEncoderByName(name);
    if (!codec)
        return fail(name.empty() ? std::string("The output format has no default ") + KindName(os.type) + " encoder"
                                 : "Unknown encoder '" + name + "'");
    if (codec->type != os.type)
        return fail("Encoder '" + std::string(codec->name) + "' cannot encode a " + KindName(os.type) + " stream");

    Input& in = *os.input;
    const size_t index = size_t(os.source->index);
    if (!in.decoders[index]) {
        auto decoder = std::make_unique<StreamDecoder>();
        if (!decoder->open(os.source, error_))
            return false;
        in.decoders[index] = std::move(decoder);
    }
    os.encoder = avcodec_alloc_context3(codec);
    if (!os.encoder)
        return fail(AvErrorText(AVERROR(ENOMEM)));
    AVCodecContext* decoder = in.decoders[index]->context();
    switch (os.type) {
    case AVMEDIA_TYPE_VIDEO: return setupVideo(os, decoder);
    case AVMEDIA_TYPE_AUDIO: return setupAudio(os, decoder);
    default: return setupSubtitle(os, decoder);
    }
}

bool Transcoder::setupCopy(OutputStream& os)
{
    os.copy = true;
    return SetupCopiedStream(os.stream, os.source, out_.context()->oformat, error_) || fail(error_);
}

bool Transcoder::setupVideo(OutputStream& os, AVCodecContext* decoder)
{
    Input& in = *os.input;
    const AVRational sourceRate = av_guess_frame_rate(in.format(), os.source, nullptr);
    if (!ResolveTargetNorm(output_, sourceRate, error_))
        return false;
    const AVCodec* codec = os.encoder->codec;
    AVRational rate = output_.frameRate.num > 0 ? output_.frameRate : sourceRate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = {25, 1};
    if (codec->supported_framerates)
        rate = codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
    if (codec->id == AV_CODEC_ID_MPEG4)  // the standard's limit on the time base
        av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);

    std::vector<std::string> filters;
    if (in.options->durationUs != Unset)
        filters.push_back("trim=durationi=" + Microseconds(in.options->durationUs));
    if (!output_.videoFilters.empty())
        filters.push_back(output_.videoFilters);
    filters.push_back("fps=fps=" + RationalText(rate));
    if (output_.width > 0 && output_.height > 0)
        filters.push_back("scale=" + std::to_string(output_.width) + ":" + std::to_string(output_.height));
    if (!output_.pixelFormat.empty()) {
        filters.push_back("format=pix_fmts=" + output_.pixelFormat);
    } else if (codec->pix_fmts) {
        std::vector<std::string> names;
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            names.push_back(av_get_pix_fmt_name(*f));
        filters.push_back("format=pix_fmts=" + JoinTexts(names, "|"));
    }
    if (output_.durationUs != Unset)
        filters.push_back("trim=durationi=" + Microseconds(output_.durationUs));
    os.chain = JoinTexts(filters, ",");

    // The graph is made from the decoder's parameters so that the encoder
    // and the header exist before the first packet; a picture that arrives
    // different rebuilds it.
    AVFrame* sample = av_frame_alloc();
    if (!sample)
        return fail(AvErrorText(AVERROR(ENOMEM)));
    sample->width = decoder->width;
    sample->height = decoder->height;
    sample->format = decoder->pix_fmt == AV_PIX_FMT_NONE ? AV_PIX_FMT_YUV420P : decoder->pix_fmt;
    sample->sample_aspect_ratio = os.source->sample_aspect_ratio.num ? os.source->sample_aspect_ratio
                                                                      : decoder->sample_aspect_ratio;
    const bool configured = sample->width > 0 && sample->height > 0 &&
                            os.graph.configure(sample, AVMEDIA_TYPE_VIDEO, os.source->time_base, sourceRate, os.chain,
                                               error_);
    av_frame_free(&sample);
    if (!configured)
        return error_.empty() ? fail("The video stream has no picture size") : false;

    AVCodecContext* enc = os.encoder;
    AVFilterContext* sink = os.graph.sink();
    enc->width = av_buffersink_get_w(sink);
    enc->height = av_buffersink_get_h(sink);
    enc->pix_fmt = AVPixelFormat(av_buffersink_get_format(sink));
    enc->sample_aspect_ratio = output_.aspect.num > 0 ? av_mul_q(output_.aspect, AVRational{enc->height, enc->width})
                                                      : av_buffersink_get_sample_aspect_ratio(sink);
    enc->time_base = av_inv_q(rate);
    enc->framerate = rate;
    enc->color_range = decoder->color_range;
    enc->colorspace = decoder->colorspace;
    enc->color_primaries = decoder->color_primaries;
    enc->color_trc = decoder->color_trc;
    enc->chroma_sample_location = decoder->chroma_sample_location;
    if (output_.videoBitRate >= 0)
        enc->bit_rate = output_.videoBitRate;
    if (output_.videoMaxRate >= 0)
        enc->rc_max_rate = output_.videoMaxRate;
    if (output_.videoMinRate >= 0)
        enc->rc_min_rate = output_.videoMinRate;
    if (output_.videoBufferSize >= 0)
        enc->rc_buffer_size = int(output_.videoBufferSize);
    if (output_.qscale >= 0) {
        // A fixed quantiser; the MPEG family reads 1..31, others clamp themselves.
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = int(std::lround(std::clamp(output_.qscale, 1.0, 31.0) * FF_QP2LAMBDA));
    }
    if (output_.gopSize >= 0)
        enc->gop_size = output_.gopSize;
    if (output_.videoStrict != ParsedOptions::StrictUnset)
        enc->strict_std_compliance = output_.videoStrict;
    if (output_.videoTag)
        enc->codec_tag = output_.videoTag;

    AVDictionary* options = nullptr;
    if (output_.scanOffset)
        av_dict_set(&options, "scan_offset", "1", 0);
    const bool opened = openEncoder(os, &options);
    av_dict_free(&options);
    if (!opened)
        return false;
    os.stream->avg_frame_rate = rate;
    os.stream->sample_aspect_ratio = enc->sample_aspect_ratio;
    return true;
}

bool Transcoder::setupAudio(OutputStream& os, AVCodecContext* decoder)
{
    const AVCodec* codec = os.encoder->codec;
    AVChannelLayout sourceLayout = NamedLayout(decoder->ch_layout);

    std::string formats, rates, layouts;
    if (output_.sampleFormat != AV_SAMPLE_FMT_NONE) {
        formats = av_get_sample_fmt_name(output_.sampleFormat);
    } else if (codec->sample_fmts) {
        std::vector<std::string> names;
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            names.push_back(av_get_sample_fmt_name(*f));
        formats = JoinTexts(names, "|");
    }
    if (output_.sampleRate > 0) {
        rates = std::to_string(output_.sampleRate);
    } else if (codec->supported_samplerates) {
        std::vector<std::string> list;
        bool sourceSupported = false;
        for (const int* r = codec->supported_samplerates; *r; ++r) {
            list.push_back(std::to_string(*r));
            sourceSupported = sourceSupported || *r == decoder->sample_rate;
        }
        rates = sourceSupported ? std::to_string(decoder->sample_rate) : JoinTexts(list, "|");
    }
    if (output_.channels > 0) {
        AVChannelLayout wanted{};
        av_channel_layout_default(&wanted, output_.channels);
        layouts = LayoutName(wanted);
        av_channel_layout_uninit(&wanted);
    } else if (codec->ch_layouts) {
        std::vector<std::string> list;
        bool sourceSupported = false;
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
            list.push_back(LayoutName(*l));
            sourceSupported = sourceSupported || !av_channel_layout_compare(l, &sourceLayout);
        }
        layouts = sourceSupported ? LayoutName(sourceLayout) : JoinTexts(list, "|");
    }

    std::vector<std::string> filters;
    const ParsedOptions& inOptions = *os.input->options;
    std::vector<std::string> inputTrim;
    if (inOptions.startUs != Unset || output_.startUs != Unset)
        inputTrim.push_back("starti=0");
    if (inOptions.durationUs != Unset)
        inputTrim.push_back("durationi=" + Microseconds(inOptions.durationUs));
    if (!inputTrim.empty())
        filters.push_back("atrim=" + JoinTexts(inputTrim, ":"));
    if (output_.volume != 256)
        filters.push_back("volume=" + std::to_string(output_.volume) + "/256");
    if (output_.sampleRate > 0)
        filters.push_back("aresample=" + std::to_string(output_.sampleRate));
    std::vector<std::string> constraints;
    if (!formats.empty())
        constraints.push_back("sample_fmts=" + formats);
    if (!rates.empty())
        constraints.push_back("sample_rates=" + rates);
    if (!layouts.empty())
        constraints.push_back("channel_layouts=" + layouts);
    if (!constraints.empty())
        filters.push_back("aformat=" + JoinTexts(constraints, ":"));
    if (output_.durationUs != Unset)
        filters.push_back("atrim=durationi=" + Microseconds(output_.durationUs));
    os.chain = JoinTexts(filters, ",");

    AVFrame* sample = av_frame_alloc();
    if (!sample) {
        av_channel_layout_uninit(&sourceLayout);
        return fail(AvErrorText(AVERROR(ENOMEM)));
    }
    sample->format = decoder->sample_fmt;
    sample->sample_rate = decoder->sample_rate;
    av_channel_layout_copy(&sample->ch_layout, &sourceLayout);
    av_channel_layout_uninit(&sourceLayout);
    const bool configured =
        sample->sample_rate > 0 && sample->format != AV_SAMPLE_FMT_NONE &&
        os.graph.configure(sample, AVMEDIA_TYPE_AUDIO, {1, sample->sample_rate}, {0, 1}, os.chain, error_);
    av_frame_free(&sample);
    if (!configured)
        return error_.empty() ? fail("The audio stream has no sample rate or format") : false;

    AVCodecContext* enc = os.encoder;
    AVFilterContext* sink = os.graph.sink();
    enc->sample_fmt = AVSampleFormat(av_buffersink_get_format(sink));
    enc->sample_rate = av_buffersink_get_sample_rate(sink);
    int result = av_buffersink_get_ch_layout(sink, &enc->ch_layout);
    if (result < 0)
        return fail(AvErrorText(result));
    enc->time_base = {1, enc->sample_rate};
    if (output_.audioBitRate >= 0)
        enc->bit_rate = output_.audioBitRate;
    if (output_.audioStrict != ParsedOptions::StrictUnset)
        enc->strict_std_compliance = output_.audioStrict;
    if (!openEncoder(os, nullptr))
        return false;
    if (enc->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        av_buffersink_set_frame_size(sink, unsigned(enc->frame_size));
    return true;
}

bool Transcoder::setupSubtitle(OutputStream& os, AVCodecContext* decoder)
{
    AVCodecContext* enc = os.encoder;
    const AVCodecDescriptor* in = avcodec_descriptor_get(decoder->codec_id);
    const AVCodecDescriptor* out = avcodec_descriptor_get(enc->codec_id);
    constexpr int Kinds = AV_CODEC_PROP_TEXT_SUB | AV_CODEC_PROP_BITMAP_SUB;
    if (!in || !out || !(in->props & out->props & Kinds))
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

bool Transcoder::openEncoder(OutputStream& os, AVDictionary** options)
{
    AVCodecContext* enc = os.encoder;
    enc->thread_count = output_.threads >= 0 ? output_.threads : 0;
    if (out_.context()->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const AVCodec* codec = enc->codec;  // a failed open forgets it
    int result = avcodec_open2(enc, codec, options);
    if (result < 0)
        return fail("Cannot open the " + std::string(KindName(os.type)) + " encoder '" + codec->name +
                    "': " + AvErrorText(result));
    result = avcodec_parameters_from_context(os.stream->codecpar, enc);
    if (result < 0)
        return fail(AvErrorText(result));
    // What the encoder tells the muxer besides its parameters (buffer
    // sizes for the MPEG muxers, for one).
    for (int i = 0; i < enc->nb_coded_side_data; ++i) {
        const AVPacketSideData& side = enc->coded_side_data[i];
        uint8_t* data = av_stream_new_side_data(os.stream, side.type, side.size);
        if (!data)
            return fail(AvErrorText(AVERROR(ENOMEM)));
        memcpy(data, side.data, side.size);
    }
    os.stream->time_base = enc->time_base;
    return true;
}

bool Transcoder::openOutput()
{
    AVDictionary* options = nullptr;
    if (output_.packetSize > 0)
        av_dict_set_int(&options, "packetsize", output_.packetSize, 0);
    if (output_.muxRate > 0)
        av_dict_set_int(&options, "muxrate", output_.muxRate, 0);
    if (output_.muxPreloadUs >= 0)
        av_dict_set_int(&options, "preload", output_.muxPreloadUs, 0);
    const bool ok = out_.open(&options, error_);
    av_dict_free(&options);
    return ok || fail(error_);
}

int64_t Transcoder::totalDuration() const
{
    int64_t longest = 0;
    for (const auto& in : inputs_)
        longest = std::max(longest, InputDurationUs(in->format(), *in->options));
    if (output_.startUs != Unset)
        longest = std::max<int64_t>(longest - output_.startUs, 0);
    if (output_.durationUs != Unset)
        return longest > 0 ? std::min(longest, output_.durationUs) : output_.durationUs;
    return longest;
}

// Reads from the input that is least far on, so that several inputs of one
// task (a video and its separate audio) arrive at the muxer side by side.
Input* Transcoder::nextInput() const
{
    Input* next = nullptr;
    for (const auto& in : inputs_) {
        if (in->eof)
            continue;
        bool wanted = false;
        for (const auto& consumers : in->consumers)
            for (const OutputStream* os : consumers)
                wanted = wanted || !os->finished;
        if (wanted && (!next || in->readUs < next->readUs))
            next = in.get();
    }
    return next;
}

bool Transcoder::processPacket(Input& in, AVPacket* packet)
{
    const size_t index = size_t(packet->stream_index);
    if (index >= in.consumers.size() || in.consumers[index].empty())
        return true;
    const AVStream* st = in.format()->streams[index];
    const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (ts != AV_NOPTS_VALUE)
        in.readUs = std::max(in.readUs, av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) + in.offsetUs);
    for (OutputStream* os : in.consumers[index])
        if (os->copy && !copyPacket(*os, packet))
            return false;
    return !in.decoders[index] || decode(in, int(index), packet);
}

bool Transcoder::copyPacket(OutputStream& os, const AVPacket* packet)
{
    if (os.finished)
        return true;
    if (os.type == AVMEDIA_TYPE_VIDEO && !os.keyFrameSeen) {
        if (!(packet->flags & AV_PKT_FLAG_KEY))
            return true;
        os.keyFrameSeen = true;
    }
    const int64_t offset = os.input->offset(os.source);
    const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (ts != AV_NOPTS_VALUE) {
        const int64_t us = av_rescale_q(ts + offset, os.source->time_base, AV_TIME_BASE_Q);
        const int64_t inputLimit = os.input->options->durationUs;
        if ((output_.durationUs != Unset && us >= output_.durationUs) || (inputLimit != Unset && us >= inputLimit)) {
            os.finished = true;
            return true;
        }
        reportPosition(av_rescale_q(ts + offset + packet->duration, os.source->time_base, AV_TIME_BASE_Q), nullptr);
    }
    int result = av_packet_ref(encoded_, packet);
    if (result < 0)
        return fail(AvErrorText(result));
    if (encoded_->pts != AV_NOPTS_VALUE)
        encoded_->pts += offset;
    if (encoded_->dts != AV_NOPTS_VALUE)
        encoded_->dts += offset;
    av_packet_rescale_ts(encoded_, os.source->time_base, os.stream->time_base);
    encoded_->pos = -1;
    encoded_->stream_index = os.stream->index;
    return out_.write(encoded_, error_) || fail(error_);
}

bool Transcoder::decode(Input& in, int index, const AVPacket* packet)
{
    const AVStream* st = in.format()->streams[index];
    if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
        return decodeSubtitle(in, index, packet);
    StreamDecoder& decoder = *in.decoders[size_t(index)];
    // Damaged data is skipped, as the ffmpeg program does; a file that gives
    // nothing at all fails at the end.
    if (decoder.send(packet) < 0 && packet)
        return true;
    for (;;) {
        int result = decoder.receive(frame_);
        if (result < 0)
            return true;  // needs more input, drained, or a damaged picture
        const bool ok = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? videoFrame(in, index, frame_)
                                                                        : audioFrame(in, index, frame_);
        av_frame_unref(frame_);
        if (!ok)
            return false;
    }
}

// Frame timestamps: the decoder's best guess, else where the previous frame
// ended; moved by the input's offset.
int64_t FrameStart(const AVFrame* frame, int64_t& nextPts, int64_t frameLength)
{
    int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (ts == AV_NOPTS_VALUE)
        ts = nextPts;
    if (ts != AV_NOPTS_VALUE)
        nextPts = ts + frameLength;
    return ts;
}

bool Transcoder::videoFrame(Input& in, int index, AVFrame* frame)
{
    const AVStream* st = in.format()->streams[index];
    int64_t ts = FrameStart(frame, in.nextPts[size_t(index)], std::max<int64_t>(frame->pkt_duration, 1));
    if (ts == AV_NOPTS_VALUE)
        return true;
    ts += in.offset(st);
    if (ts < 0)
        return true;  // before the start: decoded only to reach it
    frame->pts = ts;
    // The input hook is told the picture's time in the source, which is
    // what subtitles of the source are timed by.
    if (spec_.videoInputHook &&
        !runHook(false, frame, av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) + in.skippedUs))
        return false;
    for (OutputStream* os : in.consumers[size_t(index)])
        if (!os->copy && !filter(*os, frame, st->time_base))
            return false;
    return true;
}

bool Transcoder::audioFrame(Input& in, int index, AVFrame* frame)
{
    const AVStream* st = in.format()->streams[index];
    const int64_t length = av_rescale_q(frame->nb_samples, {1, std::max(frame->sample_rate, 1)}, st->time_base);
    int64_t ts = FrameStart(frame, in.nextPts[size_t(index)], length);
    if (ts == AV_NOPTS_VALUE || frame->sample_rate <= 0)
        return true;
    const AVRational timeBase{1, frame->sample_rate};
    frame->pts = av_rescale_q(ts + in.offset(st), st->time_base, timeBase);
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        AVChannelLayout named = NamedLayout(frame->ch_layout);
        av_channel_layout_uninit(&frame->ch_layout);
        frame->ch_layout = named;
    }
    for (OutputStream* os : in.consumers[size_t(index)])
        if (!os->copy && !filter(*os, frame, timeBase))
            return false;
    return true;
}

bool Transcoder::filter(OutputStream& os, AVFrame* frame, AVRational timeBase)
{
    if (os.finished)
        return true;
    if (!os.graph.accepts(frame)) {
        // The source changed its pictures or samples mid-stream: a new graph
        // made for them, ending in what the encoder was opened with.
        const AVCodecContext* enc = os.encoder;
        std::string chain = os.chain.empty() ? "" : os.chain + ",";
        if (os.type == AVMEDIA_TYPE_VIDEO)
            chain += "scale=" + std::to_string(enc->width) + ":" + std::to_string(enc->height) +
                     ",format=pix_fmts=" + av_get_pix_fmt_name(enc->pix_fmt);
        else
            chain += "aformat=sample_fmts=" + std::string(av_get_sample_fmt_name(enc->sample_fmt)) +
                     ":sample_rates=" + std::to_string(enc->sample_rate) +
                     ":channel_layouts=" + LayoutName(enc->ch_layout);
        const AVRational rate = av_guess_frame_rate(os.input->format(), os.source, nullptr);
        if (!os.graph.configure(frame, os.type, timeBase, rate, chain, error_))
            return fail(error_);
        if (os.type == AVMEDIA_TYPE_AUDIO && enc->frame_size > 0 &&
            !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            av_buffersink_set_frame_size(os.graph.sink(), unsigned(enc->frame_size));
    }
    int result = os.graph.push(frame);
    if (result == AVERROR_EOF)
        return drainGraph(os);  // the graph's trim has ended the stream
    if (result < 0)
        return fail("Error while filtering: " + AvErrorText(result));
    return drainGraph(os);
}

bool Transcoder::drainGraph(OutputStream& os)
{
    for (;;) {
        int result = os.graph.pull(filtered_);
        if (result == AVERROR(EAGAIN))
            return true;
        if (result == AVERROR_EOF)
            return finishStream(os);
        if (result < 0)
            return fail("Error while filtering: " + AvErrorText(result));
        const bool ok = encodeFrame(os, filtered_);
        av_frame_unref(filtered_);
        if (!ok)
            return false;
    }
}

bool Transcoder::endGraph(OutputStream& os)
{
    if (os.finished)
        return true;
    int result = os.graph.close();
    if (result < 0 && result != AVERROR_EOF)
        return fail("Error while filtering: " + AvErrorText(result));
    return drainGraph(os);
}

bool Transcoder::encodeFrame(OutputStream& os, AVFrame* frame)
{
    AVCodecContext* enc = os.encoder;
    if (frame) {
        frame->pts = av_rescale_q(frame->pts, av_buffersink_get_time_base(os.graph.sink()), enc->time_base);
        const bool video = os.type == AVMEDIA_TYPE_VIDEO;
        if (video) {
            frame->pict_type = AV_PICTURE_TYPE_NONE;  // let the encoder choose its key frames
            frame->quality = enc->global_quality;     // a fixed quantiser is read per picture
            if (spec_.videoOutputHook &&
                !runHook(true, frame, av_rescale_q(frame->pts, enc->time_base, AV_TIME_BASE_Q)))
                return false;
        }
        // Video time bases are one frame, audio ones one sample.
        const int64_t end = frame->pts + (video ? 1 : frame->nb_samples);
        reportPosition(av_rescale_q(end, enc->time_base, AV_TIME_BASE_Q), video ? frame : nullptr);
    }
    int result = avcodec_send_frame(enc, frame);
    if (result < 0 && result != AVERROR_EOF)
        return fail("Error encoding " + std::string(KindName(os.type)) + ": " + AvErrorText(result));
    for (;;) {
        result = avcodec_receive_packet(enc, encoded_);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return fail("Error encoding " + std::string(KindName(os.type)) + ": " + AvErrorText(result));
        if (!writePacket(os, encoded_) || stopped())
            return false;
    }
}

bool Transcoder::writePacket(OutputStream& os, AVPacket* packet)
{
    av_packet_rescale_ts(packet, os.encoder->time_base, os.stream->time_base);
    packet->stream_index = os.stream->index;
    return out_.write(packet, error_) || fail(error_);
}

bool Transcoder::decodeSubtitle(Input& in, int index, const AVPacket* packet)
{
    if (!packet)
        return true;  // subtitle decoders hold nothing back
    AVSubtitle sub{};
    int got = 0;
    AVCodecContext* decoder = in.decoders[size_t(index)]->context();
    if (avcodec_decode_subtitle2(decoder, &sub, &got, const_cast<AVPacket*>(packet)) < 0 || !got)
        return true;
    const AVStream* st = in.format()->streams[index];
    const int64_t timeUs =
        (sub.pts != AV_NOPTS_VALUE ? sub.pts : av_rescale_q(packet->pts, st->time_base, AV_TIME_BASE_Q)) +
        in.offsetUs;
    bool ok = true;
    for (OutputStream* os : in.consumers[size_t(index)])
        if (ok && !os->copy && !os->finished)
            ok = encodeSubtitle(*os, sub, timeUs);
    avsubtitle_free(&sub);
    return ok;
}

// sub is a shallow copy whose timing is rewritten; its rects stay the caller's.
bool Transcoder::encodeSubtitle(OutputStream& os, AVSubtitle sub, int64_t timeUs)
{
    const int64_t startUs = timeUs + int64_t(sub.start_display_time) * 1000;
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

bool Transcoder::finishInput(Input& in)
{
    in.eof = true;
    for (size_t i = 0; i < in.decoders.size(); ++i)
        if (in.decoders[i] && !decode(in, int(i), nullptr))
            return false;
    for (const auto& consumers : in.consumers) {
        for (OutputStream* os : consumers) {
            if (!(os->graph.configured() ? endGraph(*os) : finishStream(*os)))
                return false;
        }
    }
    return true;
}

bool Transcoder::finishStream(OutputStream& os)
{
    if (os.finished)
        return true;
    os.finished = true;
    return os.copy || os.type == AVMEDIA_TYPE_SUBTITLE || encodeFrame(os, nullptr);
}

bool Transcoder::runHook(bool output, AVFrame* frame, int64_t timeUs)
{
    FrameConverter& converter = output ? outputHookConverter_ : inputHookConverter_;
    if (!converter.toBitmap(frame, hookBitmap_, spec_.hookBits))
        return fail("Cannot convert a picture for the video hook");
    events_.hook(output, hookBitmap_, timeUs);
    return converter.fromBitmap(hookBitmap_, frame) || fail("Cannot convert the video hook's picture back");
}

void Transcoder::reportPosition(int64_t us, const AVFrame* picture)
{
    positionUs_ = std::max(positionUs_, us);
    const int64_t shown = totalUs_ > 0 ? std::min(positionUs_, totalUs_) : positionUs_;
    events_.progress(shown, totalUs_, picture, false);
}

}  // namespace

TaskResult RunTranscode(const TaskSpec& job, TaskEvents& events, std::string& error)
{
    Transcoder transcoder(job, events);
    return transcoder.run(error);
}

}  // namespace orvanta
