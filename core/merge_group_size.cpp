/*
 * Works out two things for a merge group: its total size as text, and one frame size for parts of
 * different sizes. Part sizes are read from their texts and summed in megabytes, while the frame
 * is derived only from parts that have a picture.
 */
#include "core/merge_group_size.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"

namespace orvanta {

double SizeTextToMB(const std::string& text)
{
    const size_t blank = text.find(' ');
    const std::string number = text.substr(0, blank);
    const std::string unit = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    double value = 0;
    if (!ReadDecimalNumber(number, value))
        value = 0;
    if (unit == "MB")
        return value;
    if (unit == "GB")
        return value * 1024;
    // KB lands here, and so does a missing or unknown unit: "512 KB" gives 0.5.
    return value / 1024;
}

std::string MegabytesText(double megabytes)
{
    if (megabytes >= 1024)
        return FixedText(megabytes / 1024, 1) + " GB";
    return FixedText(std::round(megabytes), 0) + " MB";
}

std::string GroupSizeText(const TDVDItem& group, const std::string& fallback)
{
    double sum = 0;
    for (const auto& part : group.MergeParts)
        sum += SizeTextToMB(part->SizeText);
    // A zero sum means no part had a readable size.
    return sum == 0 ? fallback : MegabytesText(sum);
}

bool PartHasPicture(const TDVDItem& part)
{
    return part.SourceWidth > 0 && part.SourceHeight > 0;
}

bool CommonFrame(const std::vector<const TDVDItem*>& parts, int32_t& width, int32_t& height)
{
    int32_t widest = 0;
    int32_t tallest = 0;
    int32_t lowest = 0;
    for (const TDVDItem* part : parts) {
        if (!PartHasPicture(*part))
            continue;
        widest = std::max(widest, part->SourceWidth);
        // tallest is 0 only until the first picture is met, so it has to be updated after this
        // line.
        lowest = tallest == 0 ? part->SourceHeight : std::min(lowest, part->SourceHeight);
        tallest = std::max(tallest, part->SourceHeight);
    }
    if (tallest <= 0)
        return false;
    const double h = std::round((tallest + lowest) / 2.0);
    // The widest width is scaled like the tallest height. Parts of 1920x1080 and 640x480 give h =
    // 780 and w = 1387, which becomes 1386 below.
    const double w = std::round(widest * h / tallest);
    // Encoders want even frame sizes, and some picture.
    height = std::max(static_cast<int32_t>(h) / 2 * 2, 2);
    width = std::max(static_cast<int32_t>(w) / 2 * 2, 2);
    return true;
}

bool CommonFrame(const TDVDItem& group, int32_t& width, int32_t& height)
{
    std::vector<const TDVDItem*> parts;
    for (const auto& part : group.MergeParts)
        parts.push_back(part.get());
    return CommonFrame(parts, width, height);
}

}  // namespace orvanta
