#pragma once
// One opened engine input: a media file through its demuxer, or a wave
// input adapter's samples through the raw PCM demuxer.

#include <string>

#include "engine/media_file.h"
#include "engine/option_parser.h"

namespace orvanta {

class InputSource {
public:
    InputSource() = default;
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Opens fileName as options ("-f", and "-ar -ac -sample_fmt" for wave
    // input) say and reads its stream facts. False with error otherwise.
    bool open(const std::string& fileName, const ParsedOptions& options, std::string& error);
    AVFormatContext* format() const { return format_.get(); }

    // Checks that open would find the input, without reading a wave input's
    // samples (they can be read only once).
    static bool check(const std::string& fileName, const ParsedOptions& options, std::string& error);

private:
    bool openWaveInput(const std::string& handleText, const ParsedOptions& options, std::string& error);

    FormatContextPtr format_;
    AVIOContext* waveIo_ = nullptr;  // owned; freed after format_ is closed
};

// The microseconds an input contributes: its duration, limited by its -t,
// less its -ss; 0 when unknown.
int64_t InputDurationUs(const AVFormatContext* format, const ParsedOptions& options);

}  // namespace orvanta
