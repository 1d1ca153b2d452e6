#pragma once
// The fields a new source task reads from the prober's information text:
// the duration clock, the size text, the first codec names and the bit rate.
// Each is read from its own line only (see core/info_lines.h).

#include <string>
#include <string_view>

namespace orvanta {

// The 12 characters of the clock after "Duration: ", e.g. "00:01:02.500".
std::string InfoDurationClock(std::string_view info);
// A single picture reads as one frame of 40 ms.
bool IsStillPicture(std::string_view info);
// "File Size: 102.83 KB" gives "102 KB": the point and two decimals are
// dropped, the rest upper-cased.
std::string InfoFileSizeText(std::string_view info);
// The codec of the first stream of kind ("Video" or "Audio"): "h264 (High)".
std::string InfoCodecFirstForm(std::string_view info, std::string_view kind);
// The duration line's text after "bitrate: ", up to its comma ("353 kb/s").
std::string_view FileBitrateField(std::string_view info);
// The number of the file's "bitrate: N kb/s", as text; empty when there is none.
std::string InfoBitrateText(std::string_view info);

}  // namespace orvanta
