#pragma once
// The source information window's values without the window: what the
// prober knows about one file (its information text and the default video
// and audio streams' facts), turned into the texts of the window's rows.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ff_decoder.h"

namespace orvanta {

struct SourceInformation {
    std::string name;          // file name without folder
    std::string duration;      // the information text's clock
    std::string bitRate;
    std::string location;      // folder with its trailing "/"
    std::string fileSize;
    std::string created;       // "YYYY-MM-DD,hh:mm:ss", local time
    std::string videoEncoder;
    std::string resolution;    // "W X H pixels"
    std::string frameRate;     // "29.97 fps"
    std::string audioEncoder;
    std::string audioBitRate;  // "128 kbps"
    std::string sampleRate;    // "48000 Hz"
    std::string channels;
};

// The texts from the prober's facts; created is passed through.
SourceInformation DescribeSource(std::string_view infoText, const TVideoStreamInfo& video,
                                 const TAudioStreamInfo& audio, std::string created);

// Opens path in decoder and describes it; nothing (and the decoder
// closed) when it does not open. The decoder is closed again afterwards.
std::optional<SourceInformation> ReadSourceInformation(TFFDecoder& decoder, const std::string& path);

// A frame rate as "#.##": at most two decimals, no trailing zeros, no
// leading zero before the point; 0 (or no rate) gives an empty text.
std::string FrameRateNumber(int32_t numerator, int32_t denominator);

// The file's creation time in local time, "YYYY-MM-DD,hh:mm:ss"; the time
// of its last change when the file system keeps no creation time; empty
// when the file cannot be looked up.
std::string CreationTimeText(const std::string& path);

}  // namespace orvanta
