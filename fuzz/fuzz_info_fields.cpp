// The readers of the prober's information text: the fields a new task takes
// from it and the track names of its audio and subtitle lists.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/info_fields.h"
#include "core/info_lines.h"
#include "core/track_names.h"
#include "fuzz/fuzz_input.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInputSize)
        return -1;
    const std::string_view info(reinterpret_cast<const char*>(data), size);
    InfoDurationClock(info);
    IsStillPicture(info);
    InfoFileSizeText(info);
    InfoCodecFirstForm(info, "Video");
    InfoCodecFirstForm(info, "Audio");
    InfoBitrateText(info);
    const TrackNames names = ParseTrackNames(info);
    for (const std::string& entry : names.Audio)
        TrackStreamNumber(entry);
    for (const std::string& entry : names.Subtitles)
        TrackStreamNumber(entry);
    for (const std::string_view line : InfoLines(info)) {
        if (const auto stream = ParseStreamLine(line))
            LanguageName(stream->language);
    }
    return 0;
}
