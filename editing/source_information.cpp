#include "editing/source_information.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "core/info_fields.h"
#include "core/info_lines.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

// The information text's entries are read within this many characters of
// their label's start.
constexpr size_t kEntryWindow = 51;
// Stream bit rates strictly between these replace the file's bit rate.
constexpr int64_t kLowestStreamRate = 1000;
constexpr int64_t kHighestStreamRate = 5000000;

// The value after label on a line that starts with it: up to the first ","
// and within the entry window.
std::string HeaderValue(std::string_view info, std::string_view label)
{
    const std::optional<std::string_view> rest = HeaderField(info, label);
    if (!rest)
        return {};
    const std::string_view within = rest->substr(0, kEntryWindow - label.size());
    return std::string(within.substr(0, within.find(',')));
}

// "bitrate: " on the duration line, within the entry window.
std::string FileBitRate(std::string_view info)
{
    constexpr size_t kLabelSize = 9;  // "bitrate: "
    const std::string_view value = FileBitrateField(info);
    return std::string(value.substr(0, kEntryWindow - kLabelSize));
}

// The first word of the first stream of kind's description.
std::string EncoderWord(std::string_view info, std::string_view kind)
{
    for (const StreamBlock& block : StreamBlocks(info)) {
        const std::optional<StreamLine> stream = ParseStreamLine(block.line);
        if (!stream || stream->kind != kind)
            continue;
        // The window counts from the label "Kind: ".
        const size_t labelSize = kind.size() + 2;
        std::string_view details = stream->details;
        if (details.starts_with(' '))
            details.remove_prefix(1);
        details = details.substr(0, kEntryWindow - labelSize);
        details = details.substr(0, details.find(','));
        return std::string(details.substr(0, details.find(' ')));
    }
    return {};
}

// A number's text, empty when it holds a "-" (a negative, unknown value).
std::string UnlessNegative(const std::string& number, const char* unit)
{
    if (number.find('-') != std::string::npos)
        return {};
    return number + unit;
}

}  // namespace

std::string FrameRateNumber(int32_t numerator, int32_t denominator)
{
    if (denominator == 0 || numerator == 0)
        return {};
    const double rate = static_cast<double>(numerator) / denominator;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rate);
    std::string number = text;
    while (!number.empty() && number.back() == '0')
        number.pop_back();
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    if (number.starts_with("0."))
        number.erase(0, 1);
    else if (number.starts_with("-0."))
        number.erase(1, 1);
    if (number == "0" || number == "-0")
        return {};
    return number;
}

SourceInformation DescribeSource(std::string_view infoText, const TVideoStreamInfo& video,
                                 const TAudioStreamInfo& audio, std::string created)
{
    SourceInformation s;
    // The whole line: a name may hold commas, and a long path must not be cut.
    const std::string fileName(HeaderField(infoText, "File Name: ").value_or(std::string_view()));
    const size_t slash = fileName.rfind('/');
    s.name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    s.location = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    s.duration = HeaderValue(infoText, "Duration: ");
    s.fileSize = HeaderValue(infoText, "File Size: ");
    s.bitRate = FileBitRate(infoText);
    if (video.BitRate > kLowestStreamRate && video.BitRate < kHighestStreamRate)
        s.bitRate = std::to_string(video.BitRate / 1000) + " kbps";
    s.created = std::move(created);
    s.videoEncoder = EncoderWord(infoText, "Video");
    s.resolution = std::to_string(video.Width) + " X " + std::to_string(video.Height) + " pixels";
    s.frameRate = FrameRateNumber(video.FrameRateNum, video.FrameRateDen) + " fps";
    s.audioEncoder = EncoderWord(infoText, "Audio");
    s.audioBitRate = UnlessNegative(DecimalNumberText(audio.BitRate / 1000.0), " kbps");
    s.sampleRate = UnlessNegative(std::to_string(audio.SampleRate), " Hz");
    s.channels = UnlessNegative(std::to_string(audio.Channels), "");
    return s;
}

std::optional<SourceInformation> ReadSourceInformation(TFFDecoder& decoder, const std::string& path)
{
    if (!decoder.LoadFile(path)) {
        decoder.CloseFile();
        return std::nullopt;
    }
    // Without such a stream the decoder leaves -1 in its rates and sizes.
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    decoder.GetVideoInfo(video);
    decoder.GetAudioInfo(audio);
    SourceInformation info = DescribeSource(decoder.GetInfoText(), video, audio, CreationTimeText(path));
    decoder.CloseFile();
    return info;
}

std::string CreationTimeText(const std::string& path)
{
    struct statx facts {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &facts) != 0)
        return {};
    const time_t seconds = (facts.stx_mask & STATX_BTIME) != 0 ? static_cast<time_t>(facts.stx_btime.tv_sec)
                                                               : static_cast<time_t>(facts.stx_mtime.tv_sec);
    std::tm local {};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d,%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace orvanta
