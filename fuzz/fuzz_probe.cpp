// Probing a media file through our decoder, as adding a source does: open,
// decode the first picture, build the information text and read it back.
// The file lives in memory; inputs above the size cap are skipped.

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/log.h>
}

#include "core/info_fields.h"
#include "core/track_names.h"
#include "engine/ff_decoder.h"
#include "fuzz/fuzz_input.h"

using namespace orvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInputSize)
        return -1;
    const fuzz::MemoryFile file(data, size);
    if (!file.Ok())
        return 0;
    TFFDecoder decoder;
    if (!decoder.LoadFile(file.Path()))
        return 0;
    decoder.DecodeFrame(-1);
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    decoder.GetVideoInfo(video);
    decoder.GetAudioInfo(audio);
    decoder.GetFileInfo();
    const std::string info = decoder.GetInfoText();
    InfoDurationClock(info);
    InfoBitrateText(info);
    InfoCodecFirstForm(info, "Video");
    ParseTrackNames(info);
    decoder.CloseFile();
    return 0;
}
