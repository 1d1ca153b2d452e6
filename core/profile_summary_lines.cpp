/*
 * Builds the caption lines for a profile. SummaryLines takes the codecs from the first task or,
 * without tasks, from the profile, and CodecText turns each into a display name through a fixed
 * table. The container line comes from the profile's extension in both cases.
 */
#include "core/profile_summary_lines.h"

#include <cctype>

#include "core/plain_text.h"

namespace orvanta {

namespace {

// The names users know the catalog's encoders by; others are shown upper-cased.
std::string KnownCodecName(const std::string& encoder)
{
    static const struct {
        const char* encoder;
        const char* name;
    } names[] = {
        {"libx264", "H.264"},      {"x264", "H.264"},         {"h264", "H.264"},       {"libx265", "H.265/HEVC"},
        {"hevc", "H.265/HEVC"},    {"mpeg4", "MPEG-4"},       {"libxvid", "Xvid"},     {"divx", "DivX"},
        {"wmv1", "WMV7"},          {"wmv2", "WMV8"},          {"mpeg1video", "MPEG-1"}, {"mpeg2video", "MPEG-2"},
        {"libvpx", "VP8"},         {"libvpx-vp9", "VP9"},     {"libtheora", "Theora"}, {"h263", "H.263"},
        {"flv", "Sorenson Spark"}, {"dvvideo", "DV"},         {"prores", "ProRes"},    {"aac", "AAC"},
        {"libmp3lame", "MP3"},     {"mp3", "MP3"},            {"mp2", "MP2"},          {"ac3", "AC-3"},
        {"wmav2", "WMA"},          {"libvorbis", "Vorbis"},   {"libopus", "Opus"},     {"flac", "FLAC"},
        {"alac", "ALAC"},          {"pcm_s16le", "PCM"},      {"pcm_s16be", "PCM"},    {"amr_nb", "AMR"},
    };
    const std::string lower = LowerCase(encoder);
    // The comparison is exact and uses the lower-cased name, so a new table key has to be written
    // in lower case; "libvpx-vp9" does not stop at "libvpx".
    for (const auto& n : names)
        if (lower == n.encoder)
            return n.name;
    return UpperCase(encoder);
}

std::string CodecText(const std::string& codec)
{
    // Tested before the lookup, whose upper-casing fallback would otherwise show "SMART FIT" or a
    // bare "-1".
    if (codec.empty() || codec == "-1" || codec == "Smart Fit")
        return "Smart Fit";
    return KnownCodecName(codec);
}

}  // namespace

std::array<std::string, 3> SummaryLines(const TFormat& f, const TaskList& tasks)
{
    // substr(1) drops the first character, so ".mp4" gives "MP4"; on an empty string it would
    // throw, hence the test.
    const std::string ext = f.Ext.empty() ? std::string() : UpperCase(f.Ext.substr(1));
    const bool fromTask = !tasks.Empty();
    const std::string video = fromTask ? tasks.At(0).VideoCodec : f.VideoEncoder;
    const std::string audio = fromTask ? tasks.At(0).AudioCodec : f.AudioEncoder;
    return {"Format: " + ext, "Video Codec: " + CodecText(video), "Audio Codec: " + CodecText(audio)};
}

}  // namespace orvanta
