#pragma once
// A merge group's size text and output frame, both derived from its parts.

#include <cstdint>
#include <string>
#include <vector>

#include "core/task_record.h"

namespace orvanta {

// A size text read back in megabytes: the number before the first blank
// (0 when it does not read); "MB" keeps it, "GB" multiplies by 1024, any
// other unit ("KB") divides by 1024.
double SizeTextToMB(const std::string& text);

// Megabytes as a size text: from 1024 up in " GB" with one decimal, below
// as a whole number of " MB".
std::string MegabytesText(double megabytes);

// The sum of the parts' SizeText; fallback when the sum is 0.
std::string GroupSizeText(const TDVDItem& group, const std::string& fallback);

// The part's source has a picture: a frame of some size (a song has none).
bool PartHasPicture(const TDVDItem& part);

// The frame every part with a picture is converted to: h is the mean of
// their largest and smallest source heights, w keeps the largest width's
// proportion to the largest height, both rounded down to even and at least
// 2 (a picture of one pixel still gives a frame). Parts without a picture
// have no say. False (and nothing written) when no part has a picture.
bool CommonFrame(const std::vector<const TDVDItem*>& parts, int32_t& width, int32_t& height);
// The same over the group's parts.
bool CommonFrame(const TDVDItem& group, int32_t& width, int32_t& height);

}  // namespace orvanta
