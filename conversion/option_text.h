#pragma once
// Building ffmpeg-syntax option strings one option at a time.

#include <string>
#include <string_view>

namespace orvanta {

// Appends one blank and option to options.
void AppendOption(std::string& options, std::string_view option);
// Appends filter to a comma-joined video filter chain; an empty filter adds
// nothing.
void AppendFilter(std::string& chain, std::string_view filter);

// True when text can stand as one option value (a codec or format name):
// letters, digits, "_", "-" and "." only. Anything else could split into
// further options once the string is parsed.
bool IsOptionToken(std::string_view text);

}  // namespace orvanta
