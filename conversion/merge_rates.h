#pragma once
// The rates every part of a merge group is converted with, so that the
// parts can be joined by stream copy: one option text put in front of each
// part's output options in place of its own rate options.

#include <string>
#include <vector>

#include "conversion/rate_options.h"

namespace orvanta {

// Rates a part would be converted with on its own, and the source's facts
// that stand in where its options name no rate.
struct PartRates {
    RateOptions options;       // parsed from the part's built output options
    double sourceFrameRate = 0;
    int32_t sourceSampleRate = 0;
    int32_t sourceChannels = 0;
    // The part has a picture of its own; one without (a song shown over
    // black) says nothing about the video's rates.
    bool hasPicture = true;
};

// Video bit rate: the average (integer division) over the parts with a
// picture; audio bit rate, sample rate: the largest; frame rate: the
// largest of the parts with a picture; channels: the largest, at most 2. A
// rate no part's options name is taken from the sources (the largest), so
// that joined parts still agree; one that stays 0 is left out.
RateOptions CommonRates(const std::vector<PartRates>& parts);

// "-b:v Vk -b:a Ak -ac C -ar S -r F " for the rates that are set.
std::string CommonRateText(const RateOptions& rates);

// options with the common text in front, in place of its own options of
// the rates that text names ("-b:v", "-b:a", "-ac", "-ar", "-r", each with
// its value). A rate the common text leaves out stays as the part's
// options give it: the same for every part (a container's fixed "-b:a
// 12.2k", which reads as no number).
std::string ReplaceRateOptions(const std::string& options, const std::string& common);

}  // namespace orvanta
