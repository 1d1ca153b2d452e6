#pragma once
// The arguments of "orvanta-cli convert".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::cli {

struct ConvertOptions {
    std::optional<int> profile;
    std::optional<std::string> outputFolder;
    std::optional<int> parallel;
    std::optional<int64_t> trimStart;
    std::optional<int64_t> trimEnd;
    std::optional<int> vbrLevel;  // 0 highest, 1 medium, 2 lowest
    std::optional<int> normItem;  // 0 auto, 1 pal, 2 ntsc; unset: the profile's
    std::optional<int> cores;
    bool dryRun = false;
    bool json = false;  // events as JSON lines on stdout
    std::optional<std::string> subtitleFile;  // burnt into every task
    std::optional<int> subtitleTrack;         // a Matroska source's stream number
    // Picture edits, the same task fields the crop and effects windows set.
    std::optional<std::array<int32_t, 4>> crop;  // left, top, right, bottom in source pixels
    int32_t rotation = 0;                        // clockwise degrees, a multiple of 90
    bool flipHorizontal = false;
    bool flipVertical = false;
    std::optional<std::string> effect;                   // one of EffectNames()
    std::optional<std::array<int32_t, 4>> effectRegion;  // left, top, right, bottom in source pixels
    std::vector<std::string> files;
};

// False with error set when an argument is unknown or a value does not read.
bool ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions& options, std::string& error);

}  // namespace orvanta::cli
