#include "engine/join_task.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "engine/chapters.h"
#include "engine/ff_error.h"
#include "engine/input_source.h"
#include "engine/joined_stream.h"
#include "engine/output_file.h"
#include "engine/stream_selection.h"
#include "engine/target_presets.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace orvanta {

namespace {

// An input's first packets are read ahead until each stream it gives the
// output has shown this many timestamps (pictures come in decoding order,
// the earliest shown one may follow a few others), or this many packets
// in all were read.
constexpr int kTimestampsAhead = 16;
constexpr size_t kPacketsAhead = 1024;

struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

class Joiner {
public:
    Joiner(const TaskJob& job, TaskEvents& events) : job_(job), events_(events) {}
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;

    TaskResult run(std::string& error);

private:
    bool setup(const InputSource& first);
    bool surveyInputs(const InputSource& first, std::vector<std::vector<uint8_t>>& flacInfo);
    void giveBitRates();
    bool mapStreams(const AVFormatContext* format, std::vector<JoinedStream*>& target);
    bool readAhead(AVFormatContext* format, const std::vector<JoinedStream*>& target,
                   std::deque<PacketPtr>& ahead, int64_t& startUs);
    bool append(const InputSource& in, bool first);
    bool copy(AVPacket* packet, const AVStream* source, JoinedStream& js, int64_t shiftUs);
    bool read(AVFormatContext* format, AVPacket* packet, bool& end);

    const TaskJob& job_;
    TaskEvents& events_;
    OutputFile out_;
    std::vector<JoinedStream> streams_;
    int64_t endUs_ = 0;  // where the packets written so far end
    int64_t totalUs_ = 0;
    int64_t largestBitRate_ = 0;  // of the inputs as files
    // Set by append when a stop was requested, to tell that apart from an error, since append
    // returns false for both.
    bool stopped_ = false;
    std::string error_;
};

TaskResult Joiner::run(std::string& error)
{
    // Each input is opened when its turn comes; the first one also gives
    // the output its streams.
    bool ok = true;
    for (size_t i = 0; ok && i < job_.inputs.size() && !stopped_; ++i) {
        const TaskInput& input = job_.inputs[i];
        InputSource source;
        ok = source.open(input.fileName, input.options, error_);
        if (ok && i == 0) {
            ok = setup(source);
            if (ok)
                events_.progress(0, totalUs_, nullptr, true);
        }
        ok = ok && append(source, i == 0);
    }
    ok = ok && !stopped_ && out_.finish(error_);
    if (stopped_)
        return TaskResult::Stopped;
    if (!ok) {
        error = error_;
        return TaskResult::Failed;
    }
    events_.progress(totalUs_ > 0 ? std::min(endUs_, totalUs_) : endUs_, totalUs_, nullptr, true);
    return TaskResult::Finished;
}

// The output with the first input's streams, the container's muxer options
// (a disc's packet size and rate), the chapters of every input, and for
// FLAC the STREAMINFO of all the inputs together.
bool Joiner::setup(const InputSource& first)
{
    std::vector<std::vector<uint8_t>> flacInfo;
    if (!out_.create(job_.outputFile, job_.output.format, error_) || !surveyInputs(first, flacInfo))
        return false;
    std::vector<SelectedStream> selected;
    if (!SelectStreams({{first.format(), &job_.inputs.front().options}}, job_.output, out_.context()->oformat,
                       job_.outputFile, selected, error_))
        return false;
    for (const SelectedStream& s : selected) {
        const AVStream* source = first.format()->streams[s.stream];
        JoinedStream js;
        js.stream = avformat_new_stream(out_.context(), nullptr);
        if (!js.stream) {
            error_ = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        if (!SetupJoinedStream(js, source, out_.context()->oformat, flacInfo, error_))
            return false;
        streams_.push_back(js);
    }
    giveBitRates();
    AVDictionary* options = TargetMuxerOptions(job_.output);
    const bool ok = out_.open(&options, error_);
    av_dict_free(&options);
    return ok;
}

// A muxer that paces its packs by a rate (MPEG program streams) takes it
// from the streams' bit rates unless told one. A copied stream may have
// none (an MPEG-2 picture read from a program stream), and the muxer would
// then guess hundreds of megabits and misplace the sound: such a stream is
// given what the largest input file holds besides the others.
void Joiner::giveBitRates()
{
    AVFormatContext* out = out_.context();
    const AVClass* options = out->oformat->priv_class;
    if (job_.output.muxRate > 0 || !options ||
        !av_opt_find(const_cast<const AVClass**>(&options), "muxrate", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ))
        return;
    int64_t known = 0;
    for (unsigned i = 0; i < out->nb_streams; ++i)
        known += out->streams[i]->codecpar->bit_rate;
    for (unsigned i = 0; i < out->nb_streams; ++i)
        if (out->streams[i]->codecpar->bit_rate <= 0 && largestBitRate_ > known)
            out->streams[i]->codecpar->bit_rate = largestBitRate_ - known;
}

// Reads what the output needs to know of every input before its header:
// the chapters, each input's moved to where it will start (after the
// durations of the inputs before it), the total length, and each input's
// FLAC STREAMINFO (empty for one without).
bool Joiner::surveyInputs(const InputSource& first, std::vector<std::vector<uint8_t>>& flacInfo)
{
    for (size_t j = 0; j < job_.inputs.size(); ++j) {
        const TaskInput& input = job_.inputs[j];
        // The first input is open already; a wave input could not be read
        // a second time anyway. One that does not open adds nothing here
        // and fails when its turn comes.
        InputSource probe;
        flacInfo.emplace_back();
        if (j > 0 && !probe.open(input.fileName, input.options, error_))
            continue;
        const AVFormatContext* format = j == 0 ? first.format() : probe.format();
        const int64_t lengthUs = InputDurationUs(format, input.options);
        const int64_t startUs = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
        if (!AppendChapters(out_.context(), format, totalUs_ - startUs, totalUs_,
                            lengthUs > 0 ? totalUs_ + lengthUs : INT64_MAX, error_))
            return false;
        totalUs_ += lengthUs;
        largestBitRate_ = std::max(largestBitRate_, format->bit_rate);
        for (unsigned k = 0; k < format->nb_streams; ++k) {
            const AVCodecParameters* p = format->streams[k]->codecpar;
            if (p->codec_id == AV_CODEC_ID_FLAC && flacInfo.back().empty())
                flacInfo.back().assign(p->extradata, p->extradata + p->extradata_size);
        }
    }
    error_.clear();
    return true;
}

// Which of the input's streams continues which output stream: the first
// of each kind, in kind order. An input without one of the output's kinds,
// with a picture or sound the output has no place for, or whose stream
// differs from the first input's (codec, frame, sample rate, channels)
// cannot be joined by copying.
bool Joiner::mapStreams(const AVFormatContext* format, std::vector<JoinedStream*>& target)
{
    const std::string name = format->url ? format->url : "";
    target.assign(format->nb_streams, nullptr);
    for (JoinedStream& js : streams_) {
        unsigned i = 0;
        while (i < format->nb_streams &&
               (target[i] || format->streams[i]->codecpar->codec_type != js.type ||
                std::find(target.begin(), target.end(), &js) != target.end()))
            ++i;
        if (i == format->nb_streams) {
            error_ = "Cannot join '" + name + "': it has no " + KindName(js.type) + " stream, as the parts before it have";
            return false;
        }
        const AVCodecParameters* in = format->streams[i]->codecpar;
        if (!JoinableStreams(in, js.stream->codecpar)) {
            error_ = "Cannot join '" + name + "': its " + KindName(js.type) + " (" + StreamFacts(in) +
                     ") differs from the first part's (" + StreamFacts(js.stream->codecpar) + ")";
            return false;
        }
        target[i] = &js;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVMediaType type = format->streams[i]->codecpar->codec_type;
        const bool held = std::any_of(streams_.begin(), streams_.end(), [&](const JoinedStream& js) {
            return js.type == type;
        });
        if ((type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) && !held) {
            error_ = "Cannot join '" + name + "': it has a " + std::string(KindName(type)) +
                     " stream, which the parts before it have not";
            return false;
        }
        format->streams[i]->discard = target[i] ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    return true;
}

// One packet of format; end is set (and true returned) at its end.
bool Joiner::read(AVFormatContext* format, AVPacket* packet, bool& end)
{
    if (events_.stopRequested()) {
        stopped_ = true;
        return false;
    }
    const int result = av_read_frame(format, packet);
    end = result == AVERROR_EOF;
    if (result < 0 && !end) {
        error_ = "Error reading '" + std::string(format->url) + "': " + AvErrorText(result);
        return false;
    }
    return true;
}

// Reads the input's first packets into ahead and finds where it starts:
// the earliest time any of them is shown or decoded, priming samples that
// a decoder drops within a packet included (they too must come after what
// is written already), packets the container marks to be dropped not.
bool Joiner::readAhead(AVFormatContext* format, const std::vector<JoinedStream*>& target,
                       std::deque<PacketPtr>& ahead, int64_t& startUs)
{
    std::vector<int> seen(format->nb_streams, 0);
    startUs = format->start_time == AV_NOPTS_VALUE ? INT64_MAX : format->start_time;
    const auto enough = [&] {
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (target[i] && seen[i] < kTimestampsAhead)
                return false;
        return true;
    };
    bool end = false;
    while (ahead.size() < kPacketsAhead && !enough()) {
        PacketPtr packet(av_packet_alloc());
        if (!packet) {
            error_ = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        if (!read(format, packet.get(), end))
            return false;
        if (end)
            break;
        const int index = packet->stream_index;
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (target[size_t(index)] && ts != AV_NOPTS_VALUE && !(packet->flags & AV_PKT_FLAG_DISCARD)) {
            ++seen[size_t(index)];
            const AVRational tb = format->streams[index]->time_base;
            startUs = std::min(startUs, av_rescale_q_rnd(ts, tb, AV_TIME_BASE_Q, AV_ROUND_DOWN));
        }
        ahead.push_back(std::move(packet));
    }
    if (startUs == INT64_MAX)
        startUs = 0;
    return true;
}

// Copies in's packets after what is written already: the first input keeps
// its own start (moved to 0 when it has one), every later one is moved to
// begin where the packets before it end, all its streams alike so that
// they stay together.
bool Joiner::append(const InputSource& in, bool first)
{
    AVFormatContext* format = in.format();
    std::vector<JoinedStream*> target;
    std::deque<PacketPtr> ahead;
    int64_t startUs = 0;
    if (!mapStreams(format, target) || !readAhead(format, target, ahead, startUs))
        return false;
    if (first)
        startUs = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    const int64_t shiftUs = endUs_ - startUs;

    PacketPtr packet(av_packet_alloc());
    if (!packet) {
        error_ = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    for (;;) {
        bool end = false;
        if (!ahead.empty()) {
            av_packet_move_ref(packet.get(), ahead.front().get());
            ahead.pop_front();
        } else if (!read(format, packet.get(), end)) {
            return false;
        }
        if (end)
            break;
        // A later input's priming frames that its container marks to be
        // dropped (MP4's edit list) cannot be marked so within the output:
        // they would lengthen its sound. Left out, its samples follow the
        // input before without a gap.
        const bool dropped = !first && (packet->flags & AV_PKT_FLAG_DISCARD);
        JoinedStream* js = dropped ? nullptr : target[size_t(packet->stream_index)];
        if (js && !copy(packet.get(), format->streams[packet->stream_index], *js, shiftUs))
            return false;
        av_packet_unref(packet.get());
    }
    return true;
}

bool Joiner::copy(AVPacket* packet, const AVStream* source, JoinedStream& js, int64_t shiftUs)
{
    const AVRational tb = source->time_base;
    if (packet->pts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE)
        js.reorderUs = std::max(js.reorderUs, av_rescale_q(packet->pts - packet->dts, tb, AV_TIME_BASE_Q));
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts
                       : packet->dts != AV_NOPTS_VALUE ? packet->dts + av_rescale_q(js.reorderUs, AV_TIME_BASE_Q, tb)
                                                       : AV_NOPTS_VALUE;
    if (ts != AV_NOPTS_VALUE) {
        // Where the packet's samples or picture end, padding included.
        const int64_t end = av_rescale_q_rnd(ts + CodedLength(packet, source), tb, AV_TIME_BASE_Q, AV_ROUND_UP) + shiftUs;
        endUs_ = std::max(endUs_, end);
        events_.progress(std::min(endUs_, totalUs_ > 0 ? totalUs_ : endUs_), totalUs_, nullptr, false);
    }
    // To the nearest tick of the stream: a coarse time base (AVI counts
    // pictures) must not push the pictures half a frame from their sound.
    const int64_t shift = av_rescale_q(shiftUs, AV_TIME_BASE_Q, tb);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    av_packet_rescale_ts(packet, tb, js.stream->time_base);
    // Matroska gives the first pictures of a stream with B-frames no
    // decoding time; after an input before, the muxer cannot guess one, so
    // they follow the last one written.
    if (packet->dts == AV_NOPTS_VALUE && js.lastDts != AV_NOPTS_VALUE) {
        packet->dts = js.lastDts + 1;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max(packet->pts, packet->dts);
    }
    // Decoding times must rise, even where rounding made two meet.
    if (packet->dts != AV_NOPTS_VALUE && js.lastDts != AV_NOPTS_VALUE && packet->dts <= js.lastDts) {
        const int64_t delta = js.lastDts + 1 - packet->dts;
        packet->dts += delta;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max(packet->pts + delta, packet->dts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        js.lastDts = packet->dts;
    ReformPacket(js, packet);
    packet->stream_index = js.stream->index;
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
