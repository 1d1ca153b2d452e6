#pragma once
// The texts a download row shows while its file arrives, and when it fails.

#include <cstdint>
#include <string>

namespace orvanta {

inline constexpr const char* kDownloadFailed = "Download failed!";

// bytes as megabytes in the form "#,#0.00": 12.50, 1,536.00.
std::string MegabytesText(int64_t bytes);
// bytes with its thousands grouped: "31,973 bytes".
std::string BytesText(int64_t bytes);
// received and expected bytes as "12.50 MB / 48.00 MB" (two decimals,
// thousands grouped with ",").
std::string DownloadAmountText(int64_t received, int64_t expected);
// round(received / expected x 100), never below 0 nor above 100; 0 when
// nothing is expected.
int32_t DownloadPercentOf(int64_t received, int64_t expected);
// round(elapsed / percent x (100 - percent)), never below 0; previous when
// percent is 0.
int64_t RemainingTimeUs(int64_t elapsedUs, int32_t percent, int64_t previousUs);
// "Remaining time: " + FormatClock of remaining (a negative time shows as 0).
std::string RemainingTimeText(int64_t remainingUs);
// "Download failed!", then the reason when there is one.
std::string DownloadFailedText(const std::string& reason);

}  // namespace orvanta
