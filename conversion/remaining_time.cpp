/*
 * Extrapolates the time left linearly from the time spent and the percentage reached, and formats
 * it for display. RemainingTime marks an unusable estimate with -1, which RemainingTimeText turns
 * into question marks.
 */
#include "conversion/remaining_time.h"

#include <cmath>
#include <cstdio>

namespace orvanta {

int64_t RemainingTime(int64_t elapsedUs, int percent)
{
    constexpr int64_t kDay = 86400000000LL;
    if (percent <= 0)
        return -1;
    // 60 seconds at 25 percent leave 60 / 25 * 75 = 180 seconds, shown as "00:03:00". A percent
    // above 100 turns negative and yields -1.
    const int64_t remaining = std::llround(static_cast<double>(elapsedUs) / percent * (100 - percent));
    return remaining < 0 || remaining > kDay ? -1 : remaining;
}

std::string RemainingTimeText(int64_t elapsedUs, int percent)
{
    const int64_t remaining = RemainingTime(elapsedUs, percent);
    if (remaining < 0)
        return "??:??:??";
    const int64_t seconds = remaining / 1000000;
    char text[32];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string RemainingTimeProgressText(int64_t elapsedUs, int percent)
{
    return "Remaining time: " + RemainingTimeText(elapsedUs, percent);
}

}  // namespace orvanta
