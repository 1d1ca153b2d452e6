#pragma once
// A channel layout as FFmpeg names it ("stereo", "5.1(side)"), for the
// information text, filter arguments and demuxer options.

#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace orvanta {

inline std::string LayoutName(const AVChannelLayout& layout)
{
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof text);
    return text;
}

}  // namespace orvanta
