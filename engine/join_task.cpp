/*
 * Joins inputs by copying their packets into one output without decoding. Joiner::run takes the
 * inputs one at a time: the first defines the output streams in setup, and append then maps each
 * input's streams to them by media type and feeds the packets to write. offsetUs_ carries the end
 * of one input over as the start of the next, while each stream's last decoding timestamp guards
 * the seam. The output is finished only when all inputs went through without an error or a stop
 * request.
 */
#include "engine/join_task.h"

#include <algorithm>
#include <memory>

#include "engine/ff_error.h"
#include "engine/input_source.h"
#include "engine/output_file.h"
#include "engine/stream_copy.h"
#include "engine/stream_selection.h"

namespace orvanta {

namespace {

// One output stream with its timing state, which lives across inputs so that the order can be
// checked where they meet.
struct JoinedStream {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVStream* stream = nullptr;
    int64_t lastDts = AV_NOPTS_VALUE;  // in the output's time base
};

class Joiner {
public:
    Joiner(const TaskJob& job, TaskEvents& events) : job_(job), events_(events) {}
    ~Joiner() { av_packet_free(&packet_); }
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;

    TaskResult run(std::string& error);

private:
    bool setup(const InputSource& first);
    bool append(const InputSource& in);
    bool write(JoinedStream& js, AVPacket* packet, const AVStream* source, int64_t shift);

    const TaskJob& job_;
    TaskEvents& events_;
    OutputFile out_;
    std::vector<JoinedStream> streams_;
    AVPacket* packet_ = nullptr;
    int64_t offsetUs_ = 0;  // where the current input starts in the output
    // Zero means that no duration is known; progress is then reported without an upper limit.
    int64_t totalUs_ = 0;
    // Set by append when a stop was requested, to tell that apart from an error, since append
    // returns false for both.
    bool stopped_ = false;
    std::string error_;
};

TaskResult Joiner::run(std::string& error)
{
    packet_ = av_packet_alloc();
    if (!packet_) {
        error = AvErrorText(AVERROR(ENOMEM));
        return TaskResult::Failed;
    }
    // Each input is opened when its turn comes; the first one also gives
    // the output its streams.
    bool ok = true;
    for (size_t i = 0; ok && i < job_.inputs.size() && !stopped_; ++i) {
        const TaskInput& input = job_.inputs[i];
        InputSource source;
        ok = source.open(input.fileName, input.options, error_);
        if (ok && i == 0) {
            // The first input is open already; a wave input could not be
            // read a second time anyway.
            totalUs_ = InputDurationUs(source.format(), input.options);
            // The total serves only the progress display, so an input that fails to open here just
            // adds nothing. Its error is cleared, and the main loop reports the failure if it
            // occurs again at that input's turn.
            for (size_t j = 1; j < job_.inputs.size(); ++j) {
                const TaskInput& other = job_.inputs[j];
                InputSource probe;
                if (probe.open(other.fileName, other.options, error_))
                    totalUs_ += InputDurationUs(probe.format(), other.options);
            }
            error_.clear();
            ok = setup(source);
            if (ok)
                events_.progress(0, totalUs_, nullptr, true);
        }
        ok = ok && append(source);
    }
    ok = ok && !stopped_ && out_.finish(error_);
    // This test comes before the one for failure because a stop also leaves ok false.
    if (stopped_)
        return TaskResult::Stopped;
    if (!ok) {
        error = error_;
        return TaskResult::Failed;
    }
    events_.progress(totalUs_ > 0 ? std::min(offsetUs_, totalUs_) : offsetUs_, totalUs_, nullptr, true);
    return TaskResult::Finished;
}

// All streams are added and set up before out_.open, because a muxer needs its full set of streams
// when the header is written. Only the first input is offered for selection, so the selected
// stream indexes refer to it.
bool Joiner::setup(const InputSource& first)
{
    if (!out_.create(job_.outputFile, job_.output.format, error_))
        return false;
    std::vector<SelectedStream> selected;
    if (!SelectStreams({{first.format(), &job_.inputs.front().options}}, job_.output, out_.context()->oformat,
                       job_.outputFile, selected, error_))
        return false;
    for (const SelectedStream& s : selected) {
        const AVStream* source = first.format()->streams[s.stream];
        JoinedStream js;
        js.type = source->codecpar->codec_type;
        js.stream = avformat_new_stream(out_.context(), nullptr);
        if (!js.stream) {
            error_ = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        if (!SetupCopiedStream(js.stream, source, out_.context()->oformat, error_))
            return false;
        streams_.push_back(js);
    }
    AVDictionary* options = nullptr;
    const bool ok = out_.open(&options, error_);
    av_dict_free(&options);
    return ok;
}

// Copies in's streams of the output's kinds, in kind order, after what is
// already written.
bool Joiner::append(const InputSource& in)
{
    AVFormatContext* format = in.format();
    // The table is indexed by input stream and points into streams_, which must not grow after
    // setup or the pointers would dangle.
    std::vector<JoinedStream*> target(format->nb_streams, nullptr);
    for (JoinedStream& js : streams_) {
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVMediaType type = format->streams[i]->codecpar->codec_type;
            // Each output stream takes the first free input stream of its kind. With outputs
            // video, audio, audio and inputs audio, video, audio, the video takes input 1 and the
            // audio streams take 0 and 2. An output stream without a match gets no packets from
            // this input.
            if (type == js.type && !target[i] &&
                std::none_of(target.begin(), target.end(), [&](const JoinedStream* t) { return t == &js; })) {
                target[i] = &js;
                break;
            }
        }
    }
    // Unmapped streams are dropped in the demuxer; the null test in the loop below covers packets
    // that arrive all the same.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = target[i] ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const int64_t startUs = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    // The shift also removes the input's own start time: with an offset of 10 s and a start at 0.5
    // s it is 9.5 s, so the first packet lands at 10 s.
    const int64_t shiftUs = offsetUs_ - startUs;
    int64_t endUs = offsetUs_;
    for (;;) {
        if (events_.stopRequested()) {
            stopped_ = true;
            return false;
        }
        int result = av_read_frame(format, packet_);
        if (result == AVERROR_EOF)
            break;
        if (result < 0) {
            error_ = "Error reading '" + std::string(format->url) + "': " + AvErrorText(result);
            return false;
        }
        const AVStream* source = format->streams[packet_->stream_index];
        JoinedStream* js = target[size_t(packet_->stream_index)];
        if (js) {
            const int64_t ts = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
            if (ts != AV_NOPTS_VALUE) {
                // The end has to be computed before write, which changes the packet's timestamps
                // in place. The maximum covers reordered frames and streams of unequal length: if
                // video ends at 10.00 s and audio at 10.02 s, the next input starts at 10.02 s.
                const int64_t end = av_rescale_q(ts + packet_->duration, source->time_base, AV_TIME_BASE_Q) + shiftUs;
                endUs = std::max(endUs, end);
                events_.progress(std::min(endUs, totalUs_ > 0 ? totalUs_ : endUs), totalUs_, nullptr, false);
            }
            if (!write(*js, packet_, source, av_rescale_q(shiftUs, AV_TIME_BASE_Q, source->time_base)))
                return false;
        }
        av_packet_unref(packet_);
    }
    offsetUs_ = endUs;
    return true;
}

bool Joiner::write(JoinedStream& js, AVPacket* packet, const AVStream* source, int64_t shift)
{
    // The shift is in the source's time base, so it is added before the timestamps are rescaled.
    // Missing timestamps are left alone, as adding to the marker value would turn it into a bogus
    // time.
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    av_packet_rescale_ts(packet, source->time_base, js.stream->time_base);
    // Where two inputs meet, their edges may overlap by a few samples;
    // decoding timestamps must still rise.
    if (packet->dts != AV_NOPTS_VALUE && js.lastDts != AV_NOPTS_VALUE && packet->dts <= js.lastDts) {
        // With a last dts of 1000 and a packet at dts 998, pts 1001, delta is 3: dts becomes 1001
        // and pts 1004. Moving both keeps their distance, and the maximum ensures that pts doesn't
        // fall below dts.
        const int64_t delta = js.lastDts + 1 - packet->dts;
        packet->dts += delta;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max(packet->pts + delta, packet->dts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        js.lastDts = packet->dts;
    packet->stream_index = js.stream->index;
    // The byte position refers to the input file and means nothing in the output.
    packet->pos = -1;
    return out_.write(packet, error_);
}

}  // namespace

TaskResult RunJoin(const TaskJob& job, TaskEvents& events, std::string& error)
{
    Joiner joiner(job, events);
    return joiner.run(error);
}

}  // namespace orvanta
