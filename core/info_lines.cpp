/*
 * Splits the prober's text into lines and picks fields and streams out of them by how a line
 * starts. HeaderField and StreamBlocks both walk the result of InfoLines, and the line of a
 * StreamBlock is in the form ParseStreamLine reads. Views handed out here, details and metadata
 * included, point into the caller's text, so that text must outlive them.
 */
#include "core/info_lines.h"

#include <cctype>

namespace orvanta {

namespace {

constexpr std::string_view kStreamMark = "Stream #";
constexpr size_t kMaxLanguageLetters = 3;

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::vector<std::string_view> InfoLines(std::string_view info)
{
    std::vector<std::string_view> lines;
    while (!info.empty()) {
        const size_t end = info.find('\n');
        std::string_view line = info.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        // The line break goes with its line, so "a\n" gives the one line "a" and no empty line
        // after it.
        info.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<std::string_view> HeaderField(std::string_view info, std::string_view label)
{
    for (const std::string_view line : InfoLines(info))
        if (line.starts_with(label))
            return line.substr(label.size());
    return std::nullopt;
}

std::optional<StreamLine> ParseStreamLine(std::string_view line)
{
    if (!line.starts_with(kStreamMark))
        return std::nullopt;
    StreamLine s;
    line.remove_prefix(kStreamMark.size());
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    // A mark with no digits after it counts as stream "1".
    s.number = digits ? std::string(line.substr(0, digits)) : std::string("1");
    line.remove_prefix(digits);
    if (line.starts_with('(')) {
        // A language code is letters; anything else in the parentheses is
        // not a stream line the prober wrote.
        size_t letters = 1;
        while (letters < line.size() && IsLetter(line[letters]))
            ++letters;
        // letters also counts the opening parenthesis: "(eng)" stops at 4, which makes 3 letters
        // and passes. "()" passes too and leaves the language empty.
        if (letters >= line.size() || line[letters] != ')' || letters - 1 > kMaxLanguageLetters)
            return std::nullopt;
        s.language = std::string(line.substr(1, letters - 1));
        line.remove_prefix(letters + 1);
    }
    if (!line.starts_with(": "))
        return std::nullopt;
    line.remove_prefix(2);
    const size_t kindEnd = line.find(':');
    if (kindEnd == std::string_view::npos)
        return std::nullopt;
    s.kind = std::string(line.substr(0, kindEnd));
    // The blank after the colon stays: "Video: h264" gives kind "Video" and details " h264".
    s.details = line.substr(kindEnd + 1);
    s.isDefault = s.details.find("(default)") != std::string_view::npos;
    return s;
}

std::vector<StreamBlock> StreamBlocks(std::string_view info)
{
    // Only lines that start with the mark begin a stream: metadata lines
    // are indented.
    std::vector<StreamBlock> blocks;
    // Lines before the first stream line belong to no block and are dropped.
    for (const std::string_view line : InfoLines(info)) {
        if (line.starts_with(kStreamMark))
            blocks.push_back({line, {}});
        else if (!blocks.empty())
            blocks.back().metadata.push_back(line);
    }
    return blocks;
}

}  // namespace orvanta
