/*
 * Computes the numbers and texts of a download's progress. The percentage from DownloadPercentOf
 * suits RemainingTimeUs, whose result RemainingTimeText can show.
 */
#include "download/progress_text.h"

#include <cmath>

#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

// "#,#0.00" of megabytes.
std::string Megabytes(int64_t bytes)
{
    const std::string fixed = FixedText(double(bytes) / 1048576.0, 2);
    const size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: "1234.50" becomes "1,234.50".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return grouped + (point == std::string::npos ? ".00" : fixed.substr(point));
}

}  // namespace

std::string DownloadAmountText(int64_t received, int64_t expected)
{
    return Megabytes(received) + " MB / " + Megabytes(expected) + " MB";
}

int32_t DownloadPercentOf(int64_t received, int64_t expected)
{
    if (expected <= 0)
        return 0;
    // Halves round up, so 1 of 8 bytes gives 13. The result is not capped at 100.
    return static_cast<int32_t>(std::llround(double(received) / double(expected) * 100.0));
}

int64_t RemainingTimeUs(int64_t elapsedUs, int32_t percent, int64_t previousUs)
{
    // Avoids dividing by zero while under half a percent has arrived. Later, 20 s at 25 percent
    // give 60 s remaining.
    if (percent == 0)
        return previousUs;
    return std::llround(double(elapsedUs) / double(percent) * double(100 - percent));
}

std::string RemainingTimeText(int64_t remainingUs)
{
    return "Remaining time: " + FormatClock(remainingUs);
}

}  // namespace orvanta
