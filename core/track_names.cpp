#include "core/track_names.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/plain_text.h"

namespace orvanta {

namespace {

constexpr std::string_view kStreamMark = "Stream #";

struct Language {
    std::string_view prefix;  // the two-letter code
    std::string_view codes;   // its three-letter codes, blank-separated
    std::string_view name;
};

// Containers mostly tag streams with three-letter codes, and for half of
// these languages those do not begin with the two-letter code ("jpn",
// "spa", "ger"), so both forms are known.
constexpr Language kLanguages[] = {
    {"en", "eng", "English"},    {"fr", "fre fra", "French"}, {"es", "spa", "Spanish"},
    {"de", "ger deu", "German"}, {"da", "dan", "Danish"},      {"fi", "fin", "Finnish"},
    {"it", "ita", "Italian"},    {"ja", "jpn", "Japanese"},   {"pt", "por", "Portuguese"},
    {"ru", "rus", "Russian"},    {"ar", "ara", "Arabic"},     {"no", "nor nob nno", "Norwegian"},
    {"tr", "tur", "Turkish"},    {"zh", "chi zho", "Chinese"}, {"ko", "kor", "Korean"},
};

bool IsOneOf(std::string_view word, std::string_view words)
{
    while (!words.empty()) {
        const size_t blank = words.find(' ');
        if (words.substr(0, blank) == word)
            return true;
        words.remove_prefix(blank == std::string_view::npos ? words.size() : blank + 1);
    }
    return false;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// One "Stream #..." line with the metadata lines under it.
struct StreamBlock {
    std::string_view line;
    std::vector<std::string_view> metadata;
};

std::vector<StreamBlock> StreamBlocks(std::string_view info)
{
    // Only lines that start with the mark begin a stream: a file name or a
    // metadata value may hold the same characters.
    std::vector<StreamBlock> blocks;
    for (const std::string_view line : Lines(info)) {
        if (line.starts_with(kStreamMark))
            blocks.push_back({line, {}});
        else if (!blocks.empty())
            blocks.back().metadata.push_back(line);
    }
    return blocks;
}

struct StreamLine {
    std::string number;    // digits of the stream's index in the file
    std::string language;  // the code in parentheses, empty when none
    std::string kind;      // "Video", "Audio", "Subtitle", ...
    std::string_view details;  // after the kind and its ":"
    bool isDefault = false;
};

std::optional<StreamLine> ParseStreamLine(std::string_view line)
{
    StreamLine s;
    line.remove_prefix(kStreamMark.size());
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    s.number = digits ? std::string(line.substr(0, digits)) : std::string("1");
    line.remove_prefix(digits);
    if (line.starts_with('(')) {
        const size_t close = line.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        s.language = std::string(line.substr(1, close - 1));
        line.remove_prefix(close + 1);
    }
    const size_t kindStart = line.find(": ");
    if (kindStart == std::string_view::npos)
        return std::nullopt;
    line.remove_prefix(kindStart + 2);
    const size_t kindEnd = line.find(':');
    if (kindEnd == std::string_view::npos)
        return std::nullopt;
    s.kind = std::string(line.substr(0, kindEnd));
    s.details = line.substr(kindEnd + 1);
    s.isDefault = s.details.find("(default)") != std::string_view::npos;
    return s;
}

// The value of the stream's "title" metadata line, empty when it has none.
std::string TitleOf(const StreamBlock& block)
{
    for (const std::string_view line : block.metadata) {
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == "title")
            return std::string(Trimmed(line.substr(colon + 1)));
    }
    return {};
}

// The codec description up to its third detail: " aac (LC), 48000 Hz, stereo".
std::string FirstThreeDetails(std::string_view details)
{
    size_t end = 0;
    for (int comma = 0; comma < 3 && end != std::string_view::npos; ++comma)
        end = details.find(',', comma ? end + 1 : 0);
    return std::string(details.substr(0, end));
}

}  // namespace

std::string LanguageName(const std::string& languageText)
{
    const std::string_view prefix = std::string_view(languageText).substr(0, 2);
    for (const Language& language : kLanguages)
        if (prefix == language.prefix || (languageText.size() == 3 && IsOneOf(languageText, language.codes)))
            return std::string(language.name);
    return languageText;
}

TrackNames ParseTrackNames(std::string_view info)
{
    TrackNames names;
    std::vector<std::string> audioNumbers;  // stream number of each audio entry
    std::optional<std::string> defaultAudio;
    for (const StreamBlock& block : StreamBlocks(info)) {
        const std::optional<StreamLine> stream = ParseStreamLine(block.line);
        if (!stream || (stream->kind != "Audio" && stream->kind != "Subtitle"))
            continue;
        // A stream without a language code is known by its title, if any.
        const std::string language = LanguageName(stream->language.empty() ? TitleOf(block) : stream->language);
        if (stream->kind == "Audio") {
            if (stream->isDefault)
                defaultAudio = stream->number;
            names.Audio.push_back((language.empty() ? " " : language) + FirstThreeDetails(stream->details) + "," +
                                  stream->number);
            audioNumbers.push_back(stream->number);
        } else {
            names.Subtitles.push_back((language.empty() ? "Default" : language) + "," + stream->number);
        }
    }
    // The default audio stream is offered first, so that a new task plays it.
    if (defaultAudio) {
        const auto found = std::find(audioNumbers.begin(), audioNumbers.end(), *defaultAudio);
        const auto entry = names.Audio.begin() + (found - audioNumbers.begin());
        std::rotate(names.Audio.begin(), entry, entry + 1);
    }
    return names;
}

int TrackStreamNumber(std::string_view entry)
{
    size_t start = entry.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(entry[start - 1])))
        --start;
    // Nine digits at most: a longer run is no stream number of a real file.
    const std::string_view digits = entry.substr(start);
    if (digits.empty() || digits.size() > 9)
        return 0;
    return std::stoi(std::string(digits));
}

}  // namespace orvanta
