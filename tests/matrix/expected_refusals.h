#pragma once
// The pairs of the matrix that do not end in a clean file, each with what
// is shown instead. Every pair not listed here must convert and play back.

#include <string>
#include <vector>

namespace orvanta::test {

struct ExpectedOutcome {
    std::string source;   // a MatrixSource name, "*" for any
    std::string profile;  // a shipped profile's name
    std::string text;     // a part of the notice, or of the decoder's error line
};

// Refused: the task fails and its notice names the reason.
inline const std::vector<ExpectedOutcome>& ExpectedRefusals()
{
    static const std::vector<ExpectedOutcome> refusals = [] {
        std::vector<ExpectedOutcome> list;
        // An audio profile on a source without sound has nothing to write.
        for (const char* profile :
             {"MP3 - MPEG Layer-3 Audio", "MP3 - High Quality Audio (256 kbps)", "AAC - Advanced Audio Coding",
              "M4A - MPEG-4 Audio (AAC)", "WAV - Waveform Audio (PCM 16-bit)", "WMA - Windows Media Audio",
              "FLAC - Free Lossless Audio Codec", "OGG - Ogg Vorbis Audio", "OPUS - Opus Audio",
              "AC3 - Dolby Digital Audio", "MP2 - MPEG Layer-2 Audio", "AIFF - Audio Interchange File Format",
              "M4A - Apple Lossless Audio (ALAC)", "iTunes Music - M4A Audio (AAC 256 kbps)",
              "iTunes / iPod Audiobook - M4B (AAC)"})
            list.push_back({"h264_no_audio_mp4", profile, "Output file does not contain any stream"});
        // The PSP's file holds exactly one picture and one sound track.
        for (const char* source : {"h264_no_audio_mp4", "mono_8k_wav", "flac_24bit_192k_6ch"})
            list.push_back({source, "PSP - PlayStation Portable (MPEG-4, 320*240)",
                            "PSP mode need one video and one audio stream"});
        return list;
    }();
    return refusals;
}

// Converted, but the ffmpeg program's decode to null reports timestamp
// lines. The ffmpeg program itself, given the same source and options,
// writes files that decode with the same lines (times in milliseconds, or
// AVI's frame slots, that the picture rate does not divide evenly), so they
// come from FFmpeg and not from the engine. The test fails when such a pair
// decodes cleanly, so that its entry is removed.
inline const std::vector<ExpectedOutcome>& KnownDecodeErrors()
{
    static const std::vector<ExpectedOutcome> errors = {
        {"h264_variable_rate_mp4", "MKV - Matroska Video (H.264/AC3)", "non monotonically increasing dts"},
        {"h264_60fps_ac3_51_mkv", "AVI - H.264 Video (H.264/MP3)", "non monotonically increasing dts"},
        {"h264_variable_rate_mp4", "FLV - Flash Video (H.264/AAC)", "non monotonically increasing dts"},
    };
    return errors;
}

}  // namespace orvanta::test
