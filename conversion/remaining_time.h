#pragma once

#include <cstdint>
#include <string>

namespace orvanta {

// The remaining time after elapsedUs at percent done: "hh:mm:ss" (hours not
// wrapped), or "??:??:??" when it cannot be told or exceeds 24 hours.
std::string RemainingTimeText(int64_t elapsedUs, int percent);
// The same estimate in microseconds; -1 when it cannot be told or exceeds
// 24 hours.
int64_t RemainingTime(int64_t elapsedUs, int percent);

// The run's per-task progress line: "Remaining time: hh:mm:ss".
std::string RemainingTimeProgressText(int64_t elapsedUs, int percent);

}  // namespace orvanta
