#pragma once
// Reading the rate values back out of a built output option string; the
// merge step uses them to give every part of a group the same rates.

#include <cstdint>
#include <string_view>

namespace orvanta {

struct RateOptions {
    int64_t videoBitrate = 0;  // kbit/s, from "-b:v Nk"
    int64_t audioBitrate = 0;  // kbit/s, from "-b:a Nk"
    double frameRate = 0;      // from "-r"
    int32_t sampleRate = 0;    // from "-ar"
    int32_t channels = 0;      // from "-ac"
};

// Values that are missing or do not read count as 0.
RateOptions ParseRateOptions(std::string_view options);

}  // namespace orvanta
