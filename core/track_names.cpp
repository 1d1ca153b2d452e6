#include "core/track_names.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/info_lines.h"
#include "core/plain_text.h"

namespace orvanta {

namespace {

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
