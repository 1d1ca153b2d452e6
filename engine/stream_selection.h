#pragma once
// Which input streams become output streams: the "-map" options, or
// ffmpeg's default choice of one video stream (largest picture), one audio
// stream (most channels) and, where the output can hold one, one subtitle
// stream; "-vn", "-an", "-sn" on either side remove a kind.

#include <string>
#include <vector>

#include "engine/option_parser.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

struct SelectedStream {
    int file = 0;
    int stream = 0;
};

struct SelectionInput {
    const AVFormatContext* format = nullptr;
    const ParsedOptions* options = nullptr;
};

bool SelectStreams(const std::vector<SelectionInput>& inputs, const ParsedOptions& output,
                   const AVOutputFormat* muxer, const std::string& outputFile, std::vector<SelectedStream>& selected,
                   std::string& error);

}  // namespace orvanta
