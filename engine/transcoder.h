#pragma once
// The state of one running transcode task, shared by the files that make up
// its pipeline: transcode_task.cpp (set-up and run loop), transcode_video.cpp,
// transcode_audio.cpp, transcode_subtitle.cpp, transcode_encoder.cpp (encoder
// set-up), transcode_encode.cpp (filter graph to encoder) and transcode_mux.cpp
// (muxing, interleaving, timestamps). Not for use outside the engine.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/channel_layout_text.h"
#include "engine/display_picture.h"
#include "engine/engine_task.h"
#include "engine/filter_graph.h"
#include "engine/frame_converter.h"
#include "engine/hook_stage.h"
#include "engine/input_source.h"
#include "engine/log_capture.h"
#include "engine/output_file.h"
#include "engine/stream_decoder.h"
#include "engine/timestamp_continuity.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavutil/channel_layout.h>
}

namespace orvanta::engine_detail {

inline constexpr int64_t Unset = ParsedOptions::Unset;

inline std::string Microseconds(int64_t us)
{
    return std::to_string(us) + "us";
}

inline std::string JoinTexts(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

inline const char* KindName(AVMediaType type)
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
    AVBSFContext* annexB = nullptr;  // a copy's conversion to start codes, when needed
    FilterGraph graph;
    std::string chain;  // the graph's filters
    bool copy = false;
    bool finished = false;
    bool keyFrameSeen = false;
    int64_t packets = 0;  // written to the output

    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream()
    {
        avcodec_free_context(&encoder);
        av_bsf_free(&annexB);
    }
};

struct Input {
    InputSource source;
    TimestampContinuity continuity;
    const ParsedOptions* options = nullptr;
    int64_t offsetUs = 0;        // added to the file's timestamps: the kept part starts at 0
    int64_t skippedUs = 0;       // how much of the file lies before the kept part
    int64_t readUs = INT64_MIN;  // how far it has been read, to read inputs side by side
    bool eof = false;
    std::vector<std::vector<OutputStream*>> consumers;     // per stream
    std::vector<std::unique_ptr<StreamDecoder>> decoders;  // per stream, when decoded
    // Per video stream, when decoded: its pictures upright and, for an
    // output that cannot keep HDR, in standard range, before the input hook.
    std::vector<std::unique_ptr<DisplayPicture>> displays;
    std::vector<int64_t> nextPts;                          // per stream: where the next frame starts

    AVFormatContext* format() const { return source.format(); }
    // The offset in the time base of stream.
    int64_t offset(const AVStream* stream) const
    {
        return av_rescale_q(offsetUs, AV_TIME_BASE_Q, stream->time_base);
    }
};

// Frame timestamps: the decoder's best guess, else where the previous frame
// ended (nextPts, then moved on by frameLength).
int64_t FrameStart(const AVFrame* frame, int64_t& nextPts, int64_t frameLength);

// Encoder set-up (transcode_encoder.cpp): what the encoder supports, as the
// filters that end a stream's graph, and the output's options applied to it.

// The -r rate (else the source's, else 25) moved to one the codec supports.
AVRational EncoderFrameRate(const AVCodec* codec, const ParsedOptions& output, AVRational sourceRate);
// "format=pix_fmts=..." for -pix_fmt or the codec's pixel formats; empty when any will do.
std::string PixelFormatFilter(const AVCodec* codec, const ParsedOptions& output);
// Picture size, format and aspect from the graph's sink, colour from the
// decoder, rates, quantiser, GOP, strictness and tag from the options.
void SetupVideoEncoder(AVCodecContext* enc, const AVFilterContext* sink, const AVCodecContext* decoder,
                       AVRational rate, const ParsedOptions& output);
// "aformat=..." for the sample formats, rates and layouts the codec takes,
// keeping the source's rate and layout where the codec supports them; empty
// when any will do.
std::string SampleFormatFilter(const AVCodec* codec, const ParsedOptions& output, int sourceRate,
                               const AVChannelLayout& sourceLayout);
// Sample format, rate and layout from the graph's sink, bit rate and
// strictness from the options; an AVERROR code when the layout cannot be had.
int SetupAudioEncoder(AVCodecContext* enc, const AVFilterContext* sink, const ParsedOptions& output);

class Transcoder {
public:
    Transcoder(const TaskJob& job, TaskEvents& events) : job_(job), output_(job.output), events_(events) {}
    ~Transcoder()
    {
        outputHook_.reset();  // a picture still in the hook is dropped
        av_frame_free(&hooked_);
        av_packet_free(&packet_);
        av_packet_free(&encoded_);
        av_frame_free(&frame_);
        av_frame_free(&filtered_);
    }
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    TaskResult run(std::string& error);

private:
    // The first failure's message, with the reason FFmpeg logged for it.
    // message may be error_ itself, as a helper that reports into error_
    // left it.
    bool fail(const std::string& message)
    {
        if (error_.empty() || &message == &error_) {
            std::string text = message;
            const std::string logged = log_.take();
            if (!logged.empty() && text.find(logged) == std::string::npos)
                text += "\r\n" + logged;
            error_ = std::move(text);
        }
        return false;
    }
    bool stopped()
    {
        stopped_ = stopped_ || events_.stopRequested();
        return stopped_;
    }

    // transcode_task.cpp
    bool openInputs();
    bool setupStreams();
    bool setupStream(OutputStream& os);
    bool setupCopy(OutputStream& os);
    bool processPacket(Input& in, AVPacket* packet);
    bool decode(Input& in, int index, const AVPacket* packet);
    bool finishInput(Input& in);

    // transcode_video.cpp
    bool setupVideo(OutputStream& os, AVCodecContext* decoder);
    bool videoFrame(Input& in, int index, AVFrame* frame);
    // The input hook, on the task's thread.
    bool runInputHook(AVFrame* frame, int64_t timeUs);
    // A hook's two halves, each an empty text or why not: frame to BGR, then
    // the hook and the picture back into frame. They touch only their
    // arguments and the events, so the output hook's stage thread runs the
    // second while the task's thread runs the first on the next picture.
    void prepareHookConverter(FrameConverter& converter) const;
    std::string hookBitmapOf(FrameConverter& converter, const AVFrame* frame, Bitmap& bitmap) const;
    std::string runHookOn(bool output, FrameConverter& converter, Bitmap& bitmap, AVFrame* frame, int64_t timeUs);

    // transcode_audio.cpp
    bool setupAudio(OutputStream& os, AVCodecContext* decoder);
    bool audioFrame(Input& in, int index, AVFrame* frame);

    // transcode_subtitle.cpp
    bool setupSubtitle(OutputStream& os, AVCodecContext* decoder);
    bool decodeSubtitle(Input& in, int index, const AVPacket* packet);
    bool encodeSubtitle(OutputStream& os, AVSubtitle sub, int64_t timeUs);

    // transcode_encoder.cpp
    bool openEncoder(OutputStream& os, AVDictionary** options);

    // transcode_encode.cpp
    bool filter(OutputStream& os, AVFrame* frame, AVRational timeBase);
    bool drainGraph(OutputStream& os);
    bool endGraph(OutputStream& os);
    bool encodeFrame(OutputStream& os, AVFrame* frame);
    // A picture for the output hook: given to its stage, after the one
    // before it is taken back and encoded.
    bool hookFrame(OutputStream& os, AVFrame* frame);
    bool collectHooked();
    bool sendFrame(OutputStream& os, AVFrame* frame);
    bool finishStream(OutputStream& os);

    // transcode_mux.cpp
    bool openOutput();
    bool addChapters();
    bool checkVideoWritten();
    int64_t totalDuration() const;
    Input* nextInput() const;
    bool copyPacket(OutputStream& os, const AVPacket* packet);
    bool writeCopied(OutputStream& os, AVPacket* packet);
    bool writePacket(OutputStream& os, AVPacket* packet);
    void reportPosition(int64_t us, const AVFrame* picture);

    const TaskJob& job_;
    ParsedOptions output_;  // a copy: a bare -target is completed from the source
    TaskEvents& events_;
    LogCapture log_;
    std::vector<std::unique_ptr<Input>> inputs_;
    std::vector<std::unique_ptr<OutputStream>> streams_;
    OutputFile out_;
    FrameConverter inputHookConverter_;
    Bitmap hookBitmap_;
    // The output hook: a converter for each thread, and a picture for each
    // of the two pictures in flight.
    FrameConverter outputToBitmap_, outputFromBitmap_;
    Bitmap outputBitmaps_[2];
    int nextOutputBitmap_ = 0;
    AVFrame* hooked_ = nullptr;              // a picture back from the output hook
    OutputStream* hookedStream_ = nullptr;  // the stream of the picture in the hook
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
    // Last, so that it ends first: its thread uses the members above.
    std::unique_ptr<HookStage> outputHook_;
};

}  // namespace orvanta::engine_detail
