#pragma once
// FFmpeg's own text for an AVERROR code (av_err2str is a C macro that C++
// cannot use).

#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace orvanta {

inline std::string AvErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

}  // namespace orvanta
