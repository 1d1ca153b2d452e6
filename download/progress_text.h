#pragma once
// The texts a download row shows while its file arrives.

#include <cstdint>
#include <string>

namespace orvanta {

// received and expected bytes as "12.50 MB / 48.00 MB" (two decimals,
// thousands grouped with ",").
std::string DownloadAmountText(int64_t received, int64_t expected);
// round(received / expected x 100); 0 when nothing is expected.
int32_t DownloadPercentOf(int64_t received, int64_t expected);
// round(elapsed / percent x (100 - percent)); previous when percent is 0.
int64_t RemainingTimeUs(int64_t elapsedUs, int32_t percent, int64_t previousUs);
// "Remaining time: " + FormatClock of remaining.
std::string RemainingTimeText(int64_t remainingUs);

}  // namespace orvanta
