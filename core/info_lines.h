#pragma once
// The line structure of the prober's information text, shared by the
// readers of its fields. A field is read only from a line that starts with
// its own label; the file name, titles and tags sit on lines of their own
// (the prober one-lines them), so no text of the file can pose as a field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// The text's lines, without their CR LF.
std::vector<std::string_view> InfoLines(std::string_view info);

// The rest of the first line that starts with label ("Duration: ",
// "File Size: "); nothing when no line does.
std::optional<std::string_view> HeaderField(std::string_view info, std::string_view label);

// One "Stream #N(lng): Kind: details" line.
struct StreamLine {
    std::string number;        // digits of the stream's index in the file
    std::string language;      // the letters in parentheses, empty when none
    std::string kind;          // "Video", "Audio", "Subtitle", ...
    std::string_view details;  // after the kind and its ":"
    bool isDefault = false;
};

// Reads a line that starts with "Stream #"; nothing when it does not or
// breaks the layout.
std::optional<StreamLine> ParseStreamLine(std::string_view line);

// One stream line with the metadata lines under it.
struct StreamBlock {
    std::string_view line;
    std::vector<std::string_view> metadata;
};

std::vector<StreamBlock> StreamBlocks(std::string_view info);

}  // namespace orvanta
