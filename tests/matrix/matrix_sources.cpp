/*
 * Builds the table of sample clips as ffmpeg argument lists and makes one clip on request. Small
 * helpers return argument groups for generated pictures and tones, and Join strings them together
 * in the order ffmpeg needs: inputs first, then filters and codecs. MakeMatrixSource adds the
 * length and the output path to a table entry and runs ffmpeg.
 */
#include "tests/matrix/matrix_sources.h"

#include "tests/support/media_tools.h"

namespace orvanta::test {

namespace {

// A moving test picture of size at rate, and a tone at sampleRate.
// testsrc2 rounds odd sizes to even ones; testsrc keeps them.
std::vector<std::string> Picture(const std::string& size, int rate, const std::string& source = "testsrc2")
{
    // Each call adds one ffmpeg input, so the order of Picture and Tone calls in a Join fixes the
    // input numbers that "-map 1:a" refers to.
    return {"-f", "lavfi", "-i", source + "=size=" + size + ":rate=" + std::to_string(rate)};
}

// The frequency lets two tones in one clip differ, as 440 and 880 do in the two-track entry.
std::vector<std::string> Tone(int sampleRate, int frequency = 440)
{
    return {"-f", "lavfi", "-i",
            "sine=frequency=" + std::to_string(frequency) + ":sample_rate=" + std::to_string(sampleRate)};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    // Order is kept exactly, since ffmpeg applies options to the next file named after them.
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// H.264 as cameras and phones write it: with B-frames, so that packets come
// in decode order with timestamps that are not their presentation order.
const std::vector<std::string> kH264 = {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"};

}  // namespace

const std::vector<MatrixSource>& MatrixSources()
{
    // Entries are filled by position, so a new field in MatrixSource must be matched here. The
    // picture count follows from the clip length: 25 fps for 0.5 s gives 12.5, stored as 13. The
    // variable rate clip starts from 15 pictures, 0 to 14, and keeps 0-3, 6-9 and 12-14, which
    // makes 11.
    static const std::vector<MatrixSource> sources = {
        {"h264_60fps_ac3_51_mkv", "sixty.mkv",
         Join({Picture("256x144", 60), Tone(48000), kH264,
               {"-af", "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0", "-c:a", "ac3"}}),
         true, true, 60, 256, 144, "yuv420p", 30, 1, 6, 48000, ""},
        {"portrait_720x1280_mono_aac_mp4", "portrait.mp4",
         Join({Picture("720x1280", 30), Tone(44100), kH264, {"-ac", "1", "-c:a", "aac"}}), true, true, 30, 720, 1280,
         "yuv420p", 15, 1, 1, 44100, ""},
        {"hevc_10bit_flac_71_96k_mkv", "tenbit.mkv",
         Join({Picture("256x144", 25), Tone(96000),
               {"-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-x265-params",
                "log-level=error", "-af", "pan=7.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0|c6=c0|c7=c0", "-c:a",
                "flac"}}),
         true, true, 25, 256, 144, "yuv420p10le", 13, 1, 8, 96000, ""},
        // Four of every six pictures kept, at their own times.
        {"h264_variable_rate_mp4", "variable.mp4",
         Join({Picture("320x240", 30), Tone(48000),
               {"-vf", "select='lt(mod(n\\,6)\\,4)'", "-vsync", "vfr"}, kH264, {"-c:a", "aac"}}),
         true, true, 30, 320, 240, "yuv420p", 11, 1, 1, 48000, ""},
        // Fields of a 50 fps picture woven into 25 interlaced frames.
        {"mpeg2_interlaced_two_audio_ts", "interlaced.ts",
         Join({Picture("352x288", 50), Tone(48000), Tone(48000, 880),
               {"-map", "0:v", "-map", "1:a", "-map", "2:a", "-vf", "interlace", "-c:v", "mpeg2video", "-flags",
                "+ildct+ilme", "-top", "1", "-b:v", "1M", "-c:a", "mp2", "-ac", "2", "-metadata:s:a:1",
                "language=fre"}}),
         true, true, 25, 352, 288, "yuv420p", 13, 2, 2, 48000, "tt"},
        {"raw_yuv420_321x241_avi", "odd.avi",
         Join({Picture("321x241", 25, "testsrc"), Tone(44100), {"-c:v", "rawvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le"}}),
         true, true, 25, 321, 241, "yuv420p", 13, 1, 1, 44100, ""},
        {"h264_no_audio_mp4", "silent.mp4", Join({Picture("320x240", 25), kH264, {"-an"}}), true, false, 25, 320, 240,
         "yuv420p", 13, 0, 0, 0, ""},
        {"mono_8k_wav", "mono.wav", Join({Tone(8000), {"-c:a", "pcm_s16le"}}), false, true, 0, 0, 0, "", 0, 1, 1, 8000, ""},
        {"flac_24bit_192k_6ch", "studio.flac",
         Join({Tone(192000), {"-af", "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0", "-c:a", "flac", "-sample_fmt", "s32"}}),
         false, true, 0, 0, 0, "", 0, 1, 6, 192000, ""},
    };
    return sources;
}

std::string MakeMatrixSource(const MatrixSource& source, const TempDir& dir)
{
    // Works on a copy, because the table entry is shared by every caller.
    std::vector<std::string> args = source.ffmpegArgs;
    // The length stands right before the output name, so it limits the output; the generated
    // inputs have no end of their own and ffmpeg would otherwise not stop.
    const std::vector<std::string> tail = {"-t", std::to_string(kMatrixClipSeconds), dir.file(source.file)};
    args.insert(args.end(), tail.begin(), tail.end());
    return Ffmpeg(args) ? dir.file(source.file) : std::string();
}

}  // namespace orvanta::test
