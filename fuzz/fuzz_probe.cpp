// Probing a media file through our decoder, as adding a source does: open,
// decode the first picture, seek for the thumbnail and copy it out, build
// the information text and read it back.
// The file lives in memory; inputs above the size cap are skipped.

#include <cstddef>
#include <cstdint>
#include <string>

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

namespace {

void Probe(const std::string& path)
{
    TFFDecoder decoder;
    if (!decoder.LoadFile(path))
        return;
    decoder.DecodeFrame(-1);
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    decoder.GetVideoInfo(video);
    decoder.GetAudioInfo(audio);
    const TFileStreamInfo file = decoder.GetFileInfo();
    // The thumbnail of a new task: a picture 2% of the way in, as a bitmap.
    if (file.Duration > 0)
        decoder.Seek(file.Duration / 50, 0);
    if (decoder.DecodeFrame(-1)) {
        decoder.SetBitmapBits(32);
        Bitmap picture;
        decoder.CopyFrameToBitmap(picture);
    }
    const std::string info = decoder.GetInfoText();
    InfoDurationClock(info);
    InfoBitrateText(info);
    InfoCodecFirstForm(info, "Video");
    ParseTrackNames(info);
    decoder.CloseFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::ReadAsFile(data, size, Probe);
}
