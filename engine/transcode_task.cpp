// The run loop of a transcode task and its set-up: the inputs opened and
// seeked, the output streams chosen and made (copied or encoded), packets
// read and handed to stream copy or the decoders, and the end of input.
// The stream paths are in transcode_video/audio/subtitle.cpp, the encoders
// in transcode_encoder.cpp and transcode_encode.cpp, the muxing in
// transcode_mux.cpp.

#include "engine/transcode_task.h"

#include <chrono>
#include <thread>

#include "engine/codec_lookup.h"
#include "engine/ff_error.h"
#include "engine/stream_copy.h"
#include "engine/stream_selection.h"
#include "engine/transcoder.h"

namespace orvanta {

namespace engine_detail {

// Set-up goes from inputs to streams to the output file, as each step needs the one before. The
// loop then handles one packet at a time from the input that nextInput picks, until no input is
// wanted, something fails or the task is stopped.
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
        // The input has nothing ready yet. A short sleep avoids a busy loop, and continuing checks
        // for a stop before the next try.
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (result < 0) {
            // A read error ends this input like a normal end of file, so what was read so far is
            // still written. The error is reported only if no packet reached the output.
            if (result != AVERROR_EOF)
                readError_ = result;
            ok = finishInput(*in);
            continue;
        }
        ok = processPacket(*in, packet_);
        av_packet_unref(packet_);
    }
    // Streams that finishInput or a time limit has already ended return at once here. One whose
    // graph was never configured has no frames to drain and goes straight to finishStream.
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
            ok = checkVideoWritten() && out_.finish(error_);
    }
    // A stop is checked before failure because sendFrame also returns false when stopped, without
    // setting an error.
    if (stopped())
        return TaskResult::Stopped;
    if (!ok) {
        error = error_;
        return TaskResult::Failed;
    }
    // The position is capped at the total, as in reportPosition, since the last frame may end
    // slightly past the estimated length.
    events_.progress(totalUs_ > 0 ? std::min(positionUs_, totalUs_) : positionUs_, totalUs_, nullptr, true);
    return TaskResult::Finished;
}

// Opens the inputs in job order, which setupStreams relies on when it looks one up by the selected
// stream's file number.
bool Transcoder::openInputs()
{
    for (const TaskInput& task : job_.inputs) {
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
            // The upper bound equals the target, so the seek never lands after the wanted start.
            // Its result is not needed below: the offset comes from the requested time, not from
            // where reading resumes.
            avformat_seek_file(format, -1, INT64_MIN, target, target, 0);
        }
        in->skippedUs = seek + (output_.startUs == Unset ? 0 : output_.startUs);
        // Added to a source time, this gives the output time. With a file starting at 1.4 s, an
        // input start of 10 s and an output start of 5 s, skippedUs is 15 s and offsetUs is -16.4
        // s, so a packet at 16.4 s lands on 0.
        in->offsetUs = -start - in->skippedUs;
        in->continuity.reset(format);
        // These per-stream lists are indexed by the input's stream index and sized once, here.
        // processPacket ignores packets whose index lies beyond them.
        in->consumers.resize(format->nb_streams);
        in->decoders.resize(format->nb_streams);
        in->displays.resize(format->nb_streams);
        in->nextPts.assign(format->nb_streams, AV_NOPTS_VALUE);
        inputs_.push_back(std::move(in));
    }
    return true;
}

// Creates the output context first, because both stream selection and encoder choice depend on its
// format. The file itself is opened later by openOutput, once all streams exist.
bool Transcoder::setupStreams()
{
    if (!out_.create(job_.outputFile, output_.format, error_))
        return false;
    AVFormatContext* oc = out_.context();

    std::vector<SelectionInput> selection;
    for (const auto& in : inputs_)
        selection.push_back({in->format(), in->options});
    std::vector<SelectedStream> selected;
    if (!SelectStreams(selection, output_, oc->oformat, job_.outputFile, selected, error_))
        return false;

    for (const SelectedStream& s : selected) {
        auto os = std::make_unique<OutputStream>();
        Input& in = *inputs_[size_t(s.file)];
        os->input = &in;
        os->source = in.format()->streams[s.stream];
        os->type = os->source->codecpar->codec_type;
        // The plain pointer stays good after os moves into streams_, because moving a unique_ptr
        // does not move the object it owns.
        in.consumers[size_t(s.stream)].push_back(os.get());
        if (!setupStream(*os))
            return false;
        streams_.push_back(std::move(os));
    }
    for (auto& in : inputs_) {
        bool used = false;
        for (unsigned i = 0; i < in->format()->nb_streams; ++i) {
            const bool consumed = !in->consumers[i].empty();
            // The demuxer can then drop packets of unused streams itself instead of returning
            // them.
            in->format()->streams[i]->discard = consumed ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
            used = used || consumed;
        }
        // An input that no output uses counts as ended from the start, so nextInput never picks
        // it.
        in->eof = !used;
    }
    av_dict_copy(&oc->metadata, inputs_.front()->format()->metadata, 0);
    // A null value removes the entry, since the source's encoder tag does not describe the file
    // being made.
    av_dict_set(&oc->metadata, "encoder", nullptr, 0);
    return true;
}

// Decides between copying and encoding for one output stream. Only an encoded stream gets a
// decoder and an encoder; a copied one returns early through setupCopy.
bool Transcoder::setupStream(OutputStream& os)
{
    AVFormatContext* oc = out_.context();
    os.stream = avformat_new_stream(oc, nullptr);
    if (!os.stream)
        return fail(AvErrorText(AVERROR(ENOMEM)));
    for (const char* key : {"language", "title"})
        if (const AVDictionaryEntry* e = av_dict_get(os.source->metadata, key, nullptr, 0))
            av_dict_set(&os.stream->metadata, key, e->value, 0);

    std::string name = os.type == AVMEDIA_TYPE_VIDEO   ? output_.videoCodec
                       : os.type == AVMEDIA_TYPE_AUDIO ? output_.audioCodec
                                                       : output_.subtitleCodec;
    if (name == "copy") {
        if (MuxerHoldsCodec(oc->oformat, os.source->codecpar))
            return setupCopy(os);
        name.clear();  // the container's default encoder, rather than a failed or broken file
    }

    const AVCodec* codec = ChooseEncoder(name, oc->oformat, job_.outputFile, os.type);
    if (!codec)
        return fail(name.empty() ? std::string("The output format has no default ") + KindName(os.type) + " encoder"
                                 : "Unknown encoder '" + name + "'");
    // An encoder can be found by name and still be of the wrong kind, such as an audio encoder
    // given for video.
    if (codec->type != os.type)
        return fail("Encoder '" + std::string(codec->name) + "' cannot encode a " + KindName(os.type) + " stream");

    Input& in = *os.input;
    const size_t index = size_t(os.source->index);
    // Outputs made from the same source stream share one decoder, so its packets are decoded once
    // however many encoders they feed.
    if (!in.decoders[index]) {
        auto decoder = std::make_unique<StreamDecoder>();
        // The input's -threads, else automatic, as the ffmpeg program does.
        const int threads = in.options->threads >= 0 ? in.options->threads : 0;
        if (!decoder->open(os.source, error_, threads))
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
    const AVOutputFormat* muxer = out_.context()->oformat;
    if (!SetupCopiedStream(os.stream, os.source, muxer, error_))
        return fail(error_);
    os.annexB = OpenAnnexBFilter(os.stream, os.source, muxer, error_);
    // A null filter with an empty error means the stream needs none; a null filter with an error
    // text is a failure.
    return os.annexB || error_.empty() || fail(error_);
}

// Timestamps are corrected before anything reads them, so copied and decoded streams see the same
// continuous times.
bool Transcoder::processPacket(Input& in, AVPacket* packet)
{
    const size_t index = size_t(packet->stream_index);
    if (index >= in.consumers.size() || in.consumers[index].empty())
        return true;
    in.continuity.fix(packet);
    const AVStream* st = in.format()->streams[index];
    const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    // readUs only moves forward, so packets stored out of order do not make the input seem further
    // behind when nextInput compares inputs.
    if (ts != AV_NOPTS_VALUE)
        in.readUs = std::max(in.readUs, av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) + in.offsetUs);
    for (OutputStream* os : in.consumers[index])
        if (os->copy && !copyPacket(*os, packet))
            return false;
    // A decoder exists only if some output of this stream is encoded; a stream that is only copied
    // is done at this point.
    return !in.decoders[index] || decode(in, int(index), packet);
}

// A null packet tells the decoder that the input has ended, and the loop then collects the frames
// it still holds. One packet may yield no frame or several, so receiving goes on until it gives a
// negative result. False is returned only when handling a frame fails.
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

// Decoders are drained before the graphs are closed, because their last frames must still pass
// through those graphs. Closing a graph then flushes its encoder by way of drainGraph and
// finishStream.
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

}  // namespace engine_detail

// Each task gets its own Transcoder, so no state carries over between runs. The error text is set
// only when the result is Failed.
TaskResult RunTranscode(const TaskJob& job, TaskEvents& events, std::string& error)
{
    engine_detail::Transcoder transcoder(job, events);
    return transcoder.run(error);
}

}  // namespace orvanta
