/*
 * Builds one filter chain from a stream's HDR transfer and display matrix, then runs decoded
 * pictures through it. setup() only writes the chain; the graph is configured by prepare() or by
 * the first picture, because it needs a real picture's format. An empty chain means pictures pass
 * through untouched. If filtering fails while tone mapping is on, tone mapping is dropped for good
 * and the remaining chain is tried.
 */
#include "engine/display_picture.h"

#include "engine/ff_error.h"
#include "engine/hdr_tone_map.h"
#include "engine/stream_fields.h"

extern "C" {
#include <libavfilter/buffersink.h>
}

namespace orvanta {

// A failed allocation is not reported here; prepare() checks both frames before the graph is first
// configured.
DisplayPicture::DisplayPicture() : in_(av_frame_alloc()), out_(av_frame_alloc()) {}

DisplayPicture::~DisplayPicture()
{
    av_frame_free(&in_);
    av_frame_free(&out_);
}

void DisplayPicture::setup(const AVStream* stream, bool toneMap)
{
    // Clearing first also restores the 1/90000 time base, which stays in use when the stream's own
    // is not positive.
    clear();
    if (!stream)
        return;
    orientation_ = StreamOrientation(stream);
    toneMaps_ = toneMap && IsHdrTransfer(KnownTransfer(stream->codecpar->color_trc));
    // Tone mapping first: the turned picture is then already the smaller
    // 8-bit one.
    chain_ = toneMaps_ ? ToneMapFilters(stream->codecpar) : std::string();
    if (!orientation_.filters.empty())
        chain_ += (chain_.empty() ? "" : ",") + orientation_.filters;
    if (stream->time_base.num > 0 && stream->time_base.den > 0)
        timeBase_ = stream->time_base;
    frameRate_ = stream->avg_frame_rate;
}

void DisplayPicture::clear()
{
    orientation_ = {};
    toneMaps_ = false;
    chain_.clear();
    timeBase_ = {1, 90000};
    frameRate_ = {0, 1};
    graph_ = std::make_unique<FilterGraph>();
    if (out_)
        av_frame_unref(out_);
}

bool DisplayPicture::prepare(const AVFrame* sample, std::string& error)
{
    if (!active())
        return true;
    if (!in_ || !out_) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    if (graph_->configure(sample, AVMEDIA_TYPE_VIDEO, timeBase_, frameRate_, chain_, error))
        return true;
    if (!toneMaps_)
        return false;
    dropToneMapping();
    error.clear();
    // Recurses at most once, since toneMaps_ is now false. If no orientation filters remain, the
    // chain is empty and this returns true with the graph unconfigured, so the output sizes read
    // 0.
    return prepare(sample, error);
}

// Pictures zimg cannot map (a pixel format it does not read, a transfer the
// pictures do not state after all) are shown as they are rather than not at all.
void DisplayPicture::dropToneMapping()
{
    toneMaps_ = false;
    chain_ = orientation_.filters;
    graph_ = std::make_unique<FilterGraph>();
}

int DisplayPicture::outputWidth() const
{
    return graph_->configured() ? av_buffersink_get_w(graph_->sink()) : 0;
}

int DisplayPicture::outputHeight() const
{
    return graph_->configured() ? av_buffersink_get_h(graph_->sink()) : 0;
}

int DisplayPicture::outputFormat() const
{
    return graph_->configured() ? av_buffersink_get_format(graph_->sink()) : -1;
}

AVRational DisplayPicture::outputSampleAspect() const
{
    return graph_->configured() ? av_buffersink_get_sample_aspect_ratio(graph_->sink()) : AVRational{0, 1};
}

AVFrame* DisplayPicture::filtered(const AVFrame* frame, std::string& error, bool& passed)
{
    // Runs at most twice: a second round comes only after tone mapping was dropped, and a failure
    // in that round is returned as an error.
    for (;;) {
        passed = !active();
        if (passed)
            return nullptr;
        if ((!graph_->configured() || !graph_->accepts(frame)) && !prepare(frame, error))
            return nullptr;
        passed = !active();  // tone mapping left out, nothing else to do
        if (passed)
            return nullptr;
        // Releases the picture handed out by the previous call, which is why a result lasts only
        // until the next one.
        av_frame_unref(out_);
        // The graph is fed a new reference, so the caller's frame stays intact.
        int result = av_frame_ref(in_, frame);
        if (result >= 0) {
            result = graph_->push(in_);
            av_frame_unref(in_);
        }
        // Every filter of the chain gives one picture for each it takes.
        if (result >= 0)
            result = graph_->pull(out_);
        if (result >= 0)
            return out_;
        if (!toneMaps_) {
            error = "Cannot turn the picture upright: " + AvErrorText(result);
            return nullptr;
        }
        dropToneMapping();
    }
}

const AVFrame* DisplayPicture::apply(const AVFrame* frame, std::string& error)
{
    // filtered() returns null both for an unchanged picture and for a failure; passed tells them
    // apart.
    bool passed = false;
    AVFrame* out = filtered(frame, error, passed);
    return passed ? frame : out;
}

AVFrame* DisplayPicture::apply(AVFrame* frame, std::string& error)
{
    bool passed = false;
    AVFrame* out = filtered(frame, error, passed);
    return passed ? frame : out;
}

}  // namespace orvanta
