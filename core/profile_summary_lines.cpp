#include "core/profile_summary_lines.h"

#include <cctype>

#include "core/plain_text.h"

namespace orvanta {

namespace {

std::string CodecText(const std::string& codec)
{
    if (codec.empty() || codec == "-1" || codec == "Smart Fit")
        return "Smart Fit";
    return UpperCase(codec);
}

}  // namespace

std::array<std::string, 3> SummaryLines(const TFormat& f, const TaskList& tasks)
{
    const std::string ext = f.Ext.empty() ? std::string() : UpperCase(f.Ext.substr(1));
    const bool fromTask = !tasks.Empty();
    const std::string video = fromTask ? tasks.At(0).VideoCodec : f.VideoEncoder;
    const std::string audio = fromTask ? tasks.At(0).AudioCodec : f.AudioEncoder;
    return {"Format: " + ext, "Video Codec: " + CodecText(video), "Audio Codec: " + CodecText(audio)};
}

}  // namespace orvanta
