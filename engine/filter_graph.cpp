/*
 * Runs frames through a libavfilter chain and refuses chains whose pictures would be too large.
 * For video, configure first builds a throwaway graph and checks the sizes on its links, then
 * builds the graph that is kept; audio is built directly. After that, push feeds the source, close
 * ends the input, and pull takes results from the sink. accepts compares a frame with the
 * parameters stored at build time, which tells a caller when to configure again. push, close and
 * pull need a successfully built graph, since they use its source and sink directly.
 */
#include "engine/filter_graph.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/channel_layout_text.h"
#include "engine/ff_error.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta {

namespace {

// Writes the option string for the buffer or abuffer source. A 1920x1080 picture in pixel format
// 0, with time base 1/25 and neither aspect nor rate known, gives
// video_size=1920x1080:pix_fmt=0:time_base=1/25:pixel_aspect=0/1.
std::string SourceArguments(const AVFrame* f, AVMediaType type, AVRational timeBase, AVRational frameRate)
{
    if (type == AVMEDIA_TYPE_VIDEO) {
        // 0/1 is how FFmpeg says that the pixel shape is unknown.
        const AVRational sar = f->sample_aspect_ratio.num > 0 ? f->sample_aspect_ratio : AVRational{0, 1};
        std::string args = "video_size=" + std::to_string(f->width) + "x" + std::to_string(f->height) +
                           ":pix_fmt=" + std::to_string(f->format) + ":time_base=" + RationalText(timeBase) +
                           ":pixel_aspect=" + RationalText(sar);
        if (frameRate.num > 0 && frameRate.den > 0)
            args += ":frame_rate=" + RationalText(frameRate);
        return args;
    }
    return "time_base=" + RationalText(timeBase) + ":sample_rate=" + std::to_string(f->sample_rate) + ":sample_fmt=" +
           av_get_sample_fmt_name(AVSampleFormat(f->format)) + ":channel_layout=" + LayoutName(f->ch_layout);
}

}  // namespace

std::string RationalText(AVRational q)
{
    return std::to_string(q.num) + "/" + std::to_string(q.den);
}

FilterGraph::~FilterGraph()
{
    reset();
}

void FilterGraph::reset()
{
    // The graph owns its filters, so this frees source_ and sink_ as well, and they only need
    // clearing. It also nulls graph_, which turns configured() false.
    avfilter_graph_free(&graph_);
    source_ = sink_ = nullptr;
    av_frame_free(&params_);
    // A leftover end time could win the maximum in push and end the next input too late.
    endPts_ = AV_NOPTS_VALUE;
}

// If the trial fails, the graph built earlier is still in place; a failure in the final build
// comes after build has already dropped it.
bool FilterGraph::configure(const AVFrame* sample, AVMediaType type, AVRational timeBase, AVRational frameRate,
                            const std::string& chain, std::string& error)
{
    if (type == AVMEDIA_TYPE_VIDEO) {
        // The sizes every filter makes are known only once a graph is
        // configured, and a scale configured for a giant picture already
        // costs gigabytes: a trial graph whose scalers sample the nearest
        // pixel (tiny tables) shows them first.
        FilterGraph trial;
        if (!trial.build(sample, type, timeBase, frameRate, chain, "flags=neighbor", error) ||
            !trial.checkPictureSizes(chain, error))
            return false;
    }
    return build(sample, type, timeBase, frameRate, chain, nullptr, error);
}

bool FilterGraph::build(const AVFrame* sample, AVMediaType type, AVRational timeBase, AVRational frameRate,
                        const std::string& chain, const char* scalerOptions, std::string& error)
{
    reset();
    type_ = type;
    timeBase_ = timeBase;
    frameRate_ = frameRate;
    const bool video = type == AVMEDIA_TYPE_VIDEO;
    graph_ = avfilter_graph_alloc();
    params_ = av_frame_alloc();
    if (!graph_ || !params_) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    // Must be set before parsing, when scale filters pick up the graph's defaults. The graph frees
    // this string itself, so it gets an FFmpeg copy.
    if (scalerOptions)
        graph_->scale_sws_opts = av_strdup(scalerOptions);
    params_->width = sample->width;
    params_->height = sample->height;
    params_->format = sample->format;
    params_->sample_rate = sample->sample_rate;
    params_->sample_aspect_ratio = sample->sample_aspect_ratio;
    // A channel layout can own memory, so it needs the library's copy rather than an assignment.
    av_channel_layout_copy(&params_->ch_layout, &sample->ch_layout);

    const std::string args = SourceArguments(sample, type, timeBase, frameRate);
    int result = avfilter_graph_create_filter(&source_, avfilter_get_by_name(video ? "buffer" : "abuffer"), "in",
                                              args.c_str(), nullptr, graph_);
    if (result >= 0)
        result = avfilter_graph_create_filter(&sink_, avfilter_get_by_name(video ? "buffersink" : "abuffersink"),
                                              "out", nullptr, nullptr, graph_);
    if (result < 0) {
        error = "Cannot create the filter graph: " + AvErrorText(result);
        reset();
        return false;
    }

    // The names are seen from the chain: the source's open output feeds the chain's input "in",
    // and the chain's output "out" feeds the sink.
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (outputs && inputs) {
        outputs->name = av_strdup("in");
        outputs->filter_ctx = source_;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink_;
        // The parser needs a filter to link, so an empty chain becomes the pass-through filter of
        // its kind.
        const std::string description = chain.empty() ? (video ? "null" : "anull") : chain;
        result = avfilter_graph_parse_ptr(graph_, description.c_str(), &inputs, &outputs, nullptr);
        // Belongs between parsing and configuring: the options can be read now, but the scalers
        // have not yet made their tables. The check fills in error itself, so this path skips the
        // general message below.
        if (result >= 0 && video && !checkStatedSizes(chain, error)) {
            avfilter_inout_free(&inputs);
            avfilter_inout_free(&outputs);
            reset();
            return false;
        }
        if (result >= 0)
            result = avfilter_graph_config(graph_, nullptr);
    } else {
        result = AVERROR(ENOMEM);
    }
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (result < 0) {
        error = "Error in the filter chain '" + chain + "': " + AvErrorText(result);
        reset();
        return false;
    }
    return true;
}

namespace {

std::string SizeError(const std::string& chain, int64_t width, int64_t height)
{
    return "The filter chain '" + chain + "' makes pictures of " + std::to_string(width) + "x" +
           std::to_string(height) + ", larger than the engine allows (" + std::to_string(MaxPictureSide) +
           " a side, " + std::to_string(MaxPicturePixels) + " pixels)";
}

// A filter option holding a plain number (not an expression); -1 otherwise.
int64_t NumberOption(AVFilterContext* filter, const char* name)
{
    uint8_t* text = nullptr;
    // Options such as w live in the filter's private data, a child object, hence the child search.
    // The text comes back as a new string that is freed below.
    if (av_opt_get(filter, name, AV_OPT_SEARCH_CHILDREN, &text) < 0 || !text)
        return -1;
    char* end = nullptr;
    const long long value = std::strtoll(reinterpret_cast<const char*>(text), &end, 10);
    // The number must take up the whole text: 1280 gives 1280, while 2*iw stops at the asterisk
    // and iw*2 has no leading digits, so both give -1. end points into text, so this comes before
    // the free.
    const bool plain = end != reinterpret_cast<const char*>(text) && *end == 0;
    av_free(text);
    return plain ? value : -1;
}

}  // namespace

// A size written as an expression reads as -1 and passes here; checkPictureSizes sees its real
// value on the trial graph's links.
bool FilterGraph::checkStatedSizes(const std::string& chain, std::string& error) const
{
    // The sizes pad and scale are given as plain numbers, read before
    // anything is configured for them.
    for (unsigned i = 0; i < graph_->nb_filters; ++i) {
        AVFilterContext* filter = graph_->filters[i];
        const std::string name = filter->filter->name;
        if (name != "pad" && name != "scale")
            continue;
        const int64_t width = NumberOption(filter, name == "pad" ? "width" : "w");
        const int64_t height = NumberOption(filter, name == "pad" ? "height" : "h");
        // Without the clamp 4294967296 would narrow to 0 and pass; clamped to 2147483647 it is
        // refused.
        if (!PictureSizeAllowed(int(std::min<int64_t>(width, INT32_MAX)), int(std::min<int64_t>(height, INT32_MAX)))) {
            error = SizeError(chain, width, height);
            return false;
        }
    }
    return true;
}

// Needs a configured graph, because configuring fills in the link sizes. Looking at every filter's
// outputs catches an oversized step in the middle even when a later filter shrinks the picture
// again.
bool FilterGraph::checkPictureSizes(const std::string& chain, std::string& error) const
{
    // Configuring allocates no picture yet: a pad or scale that asks for
    // gigabytes a frame is refused before the first one is made.
    for (unsigned i = 0; i < graph_->nb_filters; ++i) {
        const AVFilterContext* filter = graph_->filters[i];
        for (unsigned j = 0; j < filter->nb_outputs; ++j) {
            const AVFilterLink* link = filter->outputs[j];
            if (link->type == AVMEDIA_TYPE_VIDEO && !PictureSizeAllowed(link->w, link->h)) {
                error = SizeError(chain, link->w, link->h);
                return false;
            }
        }
    }
    return true;
}

bool PictureSizeAllowed(int width, int height)
{
    // Both limits are inclusive and both must hold: 16384x4096 is exactly 67108864 pixels and
    // passes, 16384x4097 does not.
    return width <= MaxPictureSide && height <= MaxPictureSide && int64_t(width) * height <= MaxPicturePixels;
}

bool FilterGraph::accepts(const AVFrame* f) const
{
    if (!params_ || f->format != params_->format)
        return false;
    if (type_ == AVMEDIA_TYPE_VIDEO)
        return f->width == params_->width && f->height == params_->height;
    // The comparison returns 0 for equal layouts, so a difference and an error both reject the
    // frame.
    return f->sample_rate == params_->sample_rate && !av_channel_layout_compare(&f->ch_layout, &params_->ch_layout);
}

int FilterGraph::push(AVFrame* frame)
{
    if (frame->pts != AV_NOPTS_VALUE) {
        // The frame's length in timeBase_ units. At 25/1 with time base 1/1000 a picture at pts
        // 400 without a duration lasts 40, so endPts_ becomes 440. A picture with neither duration
        // nor rate counts as zero long.
        int64_t length = 0;
        if (type_ == AVMEDIA_TYPE_AUDIO)
            length = av_rescale_q(frame->nb_samples, {1, std::max(frame->sample_rate, 1)}, timeBase_);
        else if (frame->pkt_duration > 0)
            length = frame->pkt_duration;
        else if (frameRate_.num > 0)
            length = av_rescale_q(1, av_inv_q(frameRate_), timeBase_);
        // The maximum keeps the end from moving back when a frame carries an earlier timestamp.
        endPts_ = std::max(endPts_ == AV_NOPTS_VALUE ? INT64_MIN : endPts_, frame->pts + length);
    }
    return av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int FilterGraph::close()
{
    // Not pushed through: a filter that makes many frames from the last one
    // (fps holding a long picture) would queue all of them at the sink.
    // Each pull makes the next frame instead.
    return av_buffersrc_close(source_, endPts_, 0);
}

int FilterGraph::pull(AVFrame* frame)
{
    return av_buffersink_get_frame(sink_, frame);
}

bool CheckFilterChain(const std::string& chain, AVMediaType type, std::string& error)
{
    // A scratch graph without source or sink: parsing creates the filters and reports the pads
    // left open.
    AVFilterGraph* graph = avfilter_graph_alloc();
    if (!graph) {
        error = AvErrorText(AVERROR(ENOMEM));
        return false;
    }
    AVFilterInOut* inputs = nullptr;
    AVFilterInOut* outputs = nullptr;
    int result = avfilter_graph_parse2(graph, chain.c_str(), &inputs, &outputs);
    // A plain chain has exactly one open input and one open output of the kind.
    if (result >= 0 && (!inputs || inputs->next || !outputs || outputs->next ||
                        avfilter_pad_get_type(inputs->filter_ctx->input_pads, inputs->pad_idx) != type))
        result = AVERROR(EINVAL);
    // The lists refer to filters inside graph, so they are examined and freed before it. A lone
    // split, for example, leaves two open outputs and has become EINVAL by now.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    avfilter_graph_free(&graph);
    if (result < 0) {
        error = "Error in the filter chain '" + chain + "': " + AvErrorText(result);
        return false;
    }
    return true;
}

}  // namespace orvanta
