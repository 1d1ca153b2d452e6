/*
 * Formats byte counts, percentages and times for a download row. Amounts are turned into digits
 * first and grouped afterwards, and the percentage is the input from which the remaining time is
 * estimated.
 */
#include "download/progress_text.h"

#include <algorithm>
#include <cmath>

#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

// Digits with "," between each group of three: 1536 -> "1,536".
std::string Grouped(const std::string& digits)
{
    std::string grouped;
    // A leading minus is not a digit: without this, -100 would become "-,100".
    const size_t sign = !digits.empty() && digits.front() == '-' ? 1 : 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string MegabytesText(int64_t bytes)
{
    // Only the digits before the point are grouped: 1536.00 is split into 1536 and .00 and joined
    // again as 1,536.00.
    const std::string fixed = FixedText(double(bytes) / 1048576.0, 2);
    const size_t point = fixed.find('.');
    return Grouped(fixed.substr(0, point)) + (point == std::string::npos ? ".00" : fixed.substr(point));
}

std::string BytesText(int64_t bytes)
{
    return Grouped(std::to_string(bytes)) + " bytes";
}

std::string DownloadAmountText(int64_t received, int64_t expected)
{
    return MegabytesText(received) + " MB / " + MegabytesText(expected) + " MB";
}

int32_t DownloadPercentOf(int64_t received, int64_t expected)
{
    if (expected <= 0 || received <= 0)
        return 0;
    // A server may send more than it announced; the row never shows more
    // than the whole.
    if (received >= expected)
        return 100;
    // Rounding can reach 100 before the last byte is in: 999 of 1000 bytes is 99.9 and shows as
    // 100.
    return static_cast<int32_t>(std::llround(double(received) / double(expected) * 100.0));
}

int64_t RemainingTimeUs(int64_t elapsedUs, int32_t percent, int64_t previousUs)
{
    // No rate can be reckoned at 0 percent, and the division below would be by zero, so the last
    // estimate stays.
    if (percent == 0)
        return previousUs;
    if (percent < 0 || percent >= 100)
        return 0;
    // 30 seconds spent on 25 percent give 30 / 25 x 75 = 90 seconds to go.
    return std::llround(double(elapsedUs) / double(percent) * double(100 - percent));
}

std::string RemainingTimeText(int64_t remainingUs)
{
    return "Remaining time: " + FormatClock(std::max<int64_t>(remainingUs, 0));
}

std::string DownloadFailedText(const std::string& reason)
{
    return reason.empty() ? std::string(kDownloadFailed) : std::string(kDownloadFailed) + " " + reason;
}

}  // namespace orvanta
