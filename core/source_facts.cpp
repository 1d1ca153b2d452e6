#include "core/source_facts.h"

#include <algorithm>
#include <cmath>

#include "core/plain_text.h"
#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

constexpr int64_t kMaxSourceVideoBitrate = 10000000;

}  // namespace

std::string FileNameWithoutFolder(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string OutputNameFor(const std::string& fileName, int taskNumber)
{
    std::string base = FileNameWithoutFolder(fileName);
    std::replace(base.begin(), base.end(), '.', '_');
    return base + "_Output_" + std::to_string(taskNumber);
}

std::string FileExtension(const std::string& fileName)
{
    const std::string name = FileNameWithoutFolder(fileName);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string SourceFormatOf(const std::string& fileName)
{
    const std::string ext = FileExtension(fileName);
    return ext.empty() ? ext : UpperCase(std::string_view(ext).substr(1));
}

std::string SourceAspectText(double displayAspect, int width, int height)
{
    std::string text = DecimalText(displayAspect);
    if (text == "-1")
        text = "0";
    if (text == "0" && height > 0)
        text = DecimalText(double(width) / height);
    return text;
}

int64_t SourceVideoBitrateFrom(const std::string& fileBitrateText, int64_t videoStreamBitrate)
{
    // The stream's own rate is the better figure when the container gives a
    // believable one; Matroska, for one, gives none.
    std::string text = fileBitrateText;
    if (videoStreamBitrate > 1000 && videoStreamBitrate < kMaxSourceVideoBitrate)
        text = std::to_string(videoStreamBitrate / 1000);
    // A rate that does not read ("N/A" of a raw stream) is unknown: 0.
    int32_t kilobits = 0;
    if (!ReadInt32Text(text, kilobits) || kilobits < 0)
        kilobits = 0;
    return std::min<int64_t>(int64_t(kilobits) * 1000, kMaxSourceVideoBitrate);
}

int64_t DurationCheckBitrate(int64_t videoBitrate, int64_t audioBitrate, bool hasVideo, bool hasAudio)
{
    // A picture's rate at the cap is not its real rate (raw video runs far
    // above it); an audio-only file's capped rate is the lie the check is for.
    if (videoBitrate <= 0 || (hasVideo && videoBitrate >= kMaxSourceVideoBitrate))
        return 0;
    if (hasAudio && audioBitrate <= 0)
        return 0;
    return videoBitrate + (hasAudio ? audioBitrate : 0);
}

int64_t CheckedDuration(int64_t duration, int64_t fileSize, int64_t totalBitrate)
{
    if (totalBitrate <= 0 || duration <= 0)
        return duration;
    const double megabytes = double(fileSize) / 1024 / 1024;
    const double estimate = double(std::llround(megabytes / (double(totalBitrate) / 1000 / 10000))) * 1000000;
    return estimate / double(duration) > 6 ? int64_t(estimate) : duration;
}

}  // namespace orvanta
