#pragma once
// One libavfilter graph of an engine stream: a buffer (video) or abuffer
// (audio) source made for the frames that arrive, a filter chain, and a sink.

#include <cstdint>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/frame.h>
}

namespace orvanta {

// The largest picture any filter of a video graph may make: no encoder the
// engine uses takes more, and each such frame is already a gigabyte's worth
// of work.
inline constexpr int MaxPictureSide = 16384;
inline constexpr int64_t MaxPicturePixels = int64_t(8192) * 8192;
bool PictureSizeAllowed(int width, int height);

class FilterGraph {
public:
    FilterGraph() = default;
    ~FilterGraph();
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    // Builds source -> chain -> sink for frames like sample (picture size,
    // pixel format, sample aspect / sample rate, format, layout) with their
    // timestamps in timeBase. An empty chain passes frames unchanged.
    bool configure(const AVFrame* sample, AVMediaType type, AVRational timeBase, AVRational frameRate,
                   const std::string& chain, std::string& error);
    bool configured() const { return graph_ != nullptr; }
    // True when frame has the parameters the source was made for.
    bool accepts(const AVFrame* frame) const;

    // av_buffersrc_add_frame keeping the caller's reference.
    int push(AVFrame* frame);
    // Ends the input where the last frame pushed ends (not where it starts,
    // so that a rate filter still gives that frame its time).
    int close();
    // av_buffersink_get_frame: 0, AVERROR(EAGAIN) or AVERROR_EOF.
    int pull(AVFrame* frame);
    AVFilterContext* sink() const { return sink_; }

private:
    void reset();
    // configure's work; scalerOptions (or null) go to every scale filter
    // that names no flags of its own.
    bool build(const AVFrame* sample, AVMediaType type, AVRational timeBase, AVRational frameRate,
               const std::string& chain, const char* scalerOptions, std::string& error);
    bool checkStatedSizes(const std::string& chain, std::string& error) const;
    bool checkPictureSizes(const std::string& chain, std::string& error) const;

    AVFilterGraph* graph_ = nullptr;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    AVMediaType type_ = AVMEDIA_TYPE_UNKNOWN;
    AVRational timeBase_{1, 1};
    AVRational frameRate_{0, 1};
    int64_t endPts_ = AV_NOPTS_VALUE;  // where the last frame pushed ends, in timeBase_
    AVFrame* params_ = nullptr;  // an empty frame holding the source parameters
};

// "num/den", as filter options write rates and time bases.
std::string RationalText(AVRational q);

// Checks that chain names known filters with options they accept, without
// linking it to any source.
bool CheckFilterChain(const std::string& chain, AVMediaType type, std::string& error);

}  // namespace orvanta
