/*
 * Makes any text fit one INI value, and packs lists of such texts into one value. Writing and
 * reading share one table, searched by byte one way and by letter the other, so the two stay in
 * step. A list escapes each text first and puts bare separators between them, so a split can cut
 * at every comma or semicolon before it unescapes anything.
 */
#include "core/stored_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvanta {

namespace {

// Each byte that is written as a backslash and a letter, with its letter.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\r', 'r'}, {'\n', 'n'}, {'\t', 't'},
                                              {'"', 'q'},   {'\'', 'a'}, {',', 'c'},  {';', 'p'}};

}  // namespace

std::string StoredText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto* escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& e) { return e.first == c; });
        if (escape != std::end(kEscapes))
            out.append({'\\', escape->second});
        else if (c == ' ' && (i == 0 || i + 1 == text.size()))
            out += "\\s";  // a blank an INI reader would drop
        else
            out += c;
    }
    return out;
}

// A backslash is taken together with the letter after it, from left to right. Two backslashes and
// an n therefore give one backslash and an n, not a line feed.
std::string TextFromStored(const std::string& stored)
{
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // A backslash at the very end has no letter to pair with and is kept.
        if (stored[i] != '\\' || i + 1 == stored.size()) {
            out += stored[i];
            continue;
        }
        const char code = stored[++i];
        const auto* escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [code](const auto& e) { return e.second == code; });
        if (escape != std::end(kEscapes))
            out += escape->first;
        else if (code == 's')
            out += ' ';
        else if (code != 'e')  // "\e": an empty text in a list
            out += code;
    }
    return out;
}

std::string JoinStoredTexts(const std::vector<std::string>& texts, char separator)
{
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += texts[i].empty() ? std::string("\\e") : StoredText(texts[i]);
    }
    return out;
}

std::vector<std::string> SplitStoredTexts(const std::string& joined, char separator)
{
    std::vector<std::string> texts;
    // Without this the loop would return one empty text for an empty list.
    if (joined.empty())
        return texts;
    size_t start = 0;
    for (;;) {
        const size_t at = joined.find(separator, start);
        texts.push_back(TextFromStored(joined.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos)
            return texts;
        start = at + 1;
    }
}

}  // namespace orvanta
