#pragma once
// The engine command builder: the one place where a conversion task becomes
// the engine's input and output option strings and its output file name.

#include <string>

#include "conversion/build_settings.h"
#include "conversion/codec_defaults.h"
#include "conversion/option_text.h"
#include "conversion/rate_options.h"
#include "conversion/video_filters.h"
#include "engine/engine_records.h"

namespace orvanta {

struct TDVDItem;

struct BuildResult {
    TOutputOptions output;
    int threadsRequested = 0;     // the task's share of the run's thread total
    bool disablePreview = false;  // the video is stream-copied: no preview frames
    bool encodesPictures = false;  // the output has a video stream that is encoded
    std::string mergeListPath;    // a merge part's temporary file, empty otherwise
    // Why the task cannot be built, set only when building refuses it (the
    // rest of the result is then untouched).
    std::string refusal;
};

// Whether the task's subtitles are burnt into its pictures: the added file
// ("Add subtitle", the last entry) or a Matroska source's track is chosen.
bool DrawsSubtitles(const TDVDItem& task);

// Why task's section cannot be converted (it starts at or after the end of
// the source); empty when it can.
std::string SectionRefusal(const TDVDItem& task);

// The source file with its input options (forced format, audio-only
// sources, trim start).
TInputOptions BuildInputOptions(const TDVDItem& task, const BuildSettings& settings);

// Builds the output of task into result. False when the task is skipped (no
// profile, already done, or nothing to say); result is then untouched.
// Writes back to the task: output sizes meant as same as source, the
// normalised codec fields and HasEffects.
bool BuildOutputOptions(TDVDItem& task, const BuildSettings& settings, BuildResult& result);

}  // namespace orvanta
