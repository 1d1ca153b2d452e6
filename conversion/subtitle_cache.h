#pragma once
// Where a run keeps the subtitle track it extracted from a Matroska source,
// so that later runs reuse it.

#include <string>

namespace orvanta {

// programDir + "Subtitle/" + the source's name, a key of its full path and
// the subtitle entry's index + ".ass": two sources of one name in different
// folders never share a file.
std::string ExtractedSubtitlePath(const std::string& programDir, const std::string& sourceFile, int subtitleIndex);

}  // namespace orvanta
