#include "conversion/subtitle_markup.h"
#include "core/plain_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvanta {

namespace {

// Nested <font> tags deeper than this keep the colour they are in; their
// closing tags are still counted, so the colours outside come back in order.
constexpr size_t kDeepestFontNesting = 64;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ReadHex(std::string_view digits, uint32_t& value)
{
    if (digits.empty())
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return ec == std::errc() && end == digits.data() + digits.size();
}

// The alignment of one override block's text (between its braces).
int32_t BlockAlignment(std::string_view block)
{
    for (size_t at = block.find("\\a"); at != std::string_view::npos; at = block.find("\\a", at + 1)) {
        std::string_view rest = block.substr(at + 2);
        const bool numpad = !rest.empty() && rest.front() == 'n';
        if (numpad)
            rest.remove_prefix(1);
        size_t digits = 0;
        while (digits < rest.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        int value = 0;
        std::from_chars(rest.data(), rest.data() + digits, value);
        if (numpad && digits == 1 && value >= 1)
            return value;
        // The older SSA form: 1-3 bottom, 5-7 top, 9-11 middle.
        if (!numpad && digits > 0 && value >= 1 && value <= 11 && value % 4 != 0)
            return value <= 3 ? value : value <= 7 ? value + 2 : value - 5;
    }
    return 0;
}

// Where a scan for one of some bytes, started at or before a position,
// stopped: so that every "<" or "{" of a long line does not search the rest
// of it again.
class NextOf {
public:
    NextOf(std::string_view text, const char* bytes) : text_(text), bytes_(bytes) {}
    size_t From(size_t i)
    {
        if (at_ == kUnset || (at_ != std::string_view::npos && at_ < i))
            at_ = text_.find_first_of(bytes_, i);
        return at_;
    }

private:
    static constexpr size_t kUnset = std::string_view::npos - 1;
    std::string_view text_;
    const char* bytes_;
    size_t at_ = kUnset;
};

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::string_view attributes;
    size_t end = 0;  // just after the ">"
};

// A tag at text[at] == '<': "<", an optional "/", a name of letters and
// digits starting with a letter, then ">" or blanks and attributes up to
// the ">", all on one line.
bool ReadTag(std::string_view text, size_t at, size_t close, Tag& tag)
{
    if (close == std::string_view::npos || text[close] != '>')
        return false;
    size_t i = at + 1;
    tag.closing = i < close && text[i] == '/';
    if (tag.closing)
        ++i;
    if (i >= close || !IsAsciiLetter(text[i]))
        return false;
    const size_t nameStart = i;
    while (i < close && std::isalnum(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < close && text[i] != ' ' && text[i] != '\t' && text[i] != '/')
        return false;
    tag.name = LowerCase(text.substr(nameStart, i - nameStart));
    tag.attributes = text.substr(i, close - i);
    tag.end = close + 1;
    return true;
}

// The value of color=... in a <font> tag's attributes; empty when absent.
std::string ColourAttribute(std::string_view attributes)
{
    const std::string lower = LowerCase(attributes);
    size_t at = lower.find("color");
    while (at != std::string::npos && at > 0 && lower[at - 1] != ' ' && lower[at - 1] != '\t')
        at = lower.find("color", at + 1);
    if (at == std::string::npos)
        return {};
    size_t i = lower.find_first_not_of(" \t", at + 5);
    if (i == std::string::npos || lower[i] != '=')
        return {};
    i = lower.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos)
        return {};
    const char quote = lower[i] == '"' || lower[i] == '\'' ? lower[i] : '\0';
    if (quote != '\0')
        ++i;
    const size_t end = quote != '\0' ? lower.find(quote, i) : lower.find_first_of(" \t/", i);
    return std::string(attributes.substr(i, end == std::string::npos ? std::string::npos : end - i));
}

// The style that open tags give the text being read.
class TagStyle {
public:
    void Apply(const Tag& tag)
    {
        const int step = tag.closing ? -1 : 1;
        if (tag.name == "b")
            bold_ = std::max(0, bold_ + step);
        else if (tag.name == "i")
            italic_ = std::max(0, italic_ + step);
        else if (tag.name == "u")
            underline_ = std::max(0, underline_ + step);
        else if (tag.name == "font")
            tag.closing ? CloseFont() : OpenFont(SrtColour(ColourAttribute(tag.attributes)));
    }

    SubtitleSpan Span(int32_t from) const
    {
        SubtitleSpan span;
        span.From = from;
        span.Bold = bold_ > 0;
        span.Italic = italic_ > 0;
        span.Underline = underline_ > 0;
        span.Color = colours_.empty() ? -1 : colours_.back();
        return span;
    }

private:
    void OpenFont(int64_t colour)
    {
        if (colours_.size() >= kDeepestFontNesting) {
            ++deeperFonts_;
            return;
        }
        // A font tag without a readable colour keeps the one it is in.
        colours_.push_back(colour >= 0 ? colour : colours_.empty() ? -1 : colours_.back());
    }
    void CloseFont()
    {
        if (deeperFonts_ > 0)
            --deeperFonts_;
        else if (!colours_.empty())
            colours_.pop_back();
    }

    int bold_ = 0, italic_ = 0, underline_ = 0;
    std::vector<int64_t> colours_;
    size_t deeperFonts_ = 0;
};

bool SameStyle(const SubtitleSpan& a, const SubtitleSpan& b)
{
    return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && a.Color == b.Color;
}

bool IsPlain(const SubtitleSpan& s)
{
    return !s.Bold && !s.Italic && !s.Underline && s.Color < 0;
}

// Appends one byte of text in the current style, growing the last span or
// starting a new one.
void AppendStyled(MarkedText& m, const TagStyle& style, char c)
{
    const auto at = static_cast<int32_t>(m.text.size());
    m.text += c;
    const SubtitleSpan current = style.Span(at);
    if (IsPlain(current))
        return;
    if (!m.spans.empty()) {
        SubtitleSpan& last = m.spans.back();
        if (last.From + last.Length == at && SameStyle(last, current)) {
            ++last.Length;
            return;
        }
    }
    m.spans.push_back(current);
    m.spans.back().Length = 1;
}

}  // namespace

int64_t SrtColour(std::string_view value)
{
    static const struct {
        const char* name;
        uint32_t rgb;
    } kNames[] = {
        {"white", 0xFFFFFF},  {"black", 0x000000},  {"red", 0xFF0000},    {"lime", 0x00FF00},
        {"green", 0x008000},  {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},
        {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
        {"grey", 0x808080},   {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"olive", 0x808000},
        {"navy", 0x000080},   {"purple", 0x800080}, {"teal", 0x008080},   {"orange", 0xFFA500},
        {"pink", 0xFFC0CB},   {"brown", 0xA52A2A},  {"gold", 0xFFD700},
    };
    const std::string lower = LowerCase(value);
    for (const auto& n : kNames)
        if (lower == n.name)
            return n.rgb;
    std::string_view v = lower;
    uint32_t rgb = 0;
    if (v.substr(0, 2) == "&h") {
        // ASS order: blue, green, red, read from the end.
        v.remove_prefix(2);
        if (!v.empty() && v.back() == '&')
            v.remove_suffix(1);
        if (v.size() < 6 || v.size() > 8 || !ReadHex(v, rgb))
            return -1;
        return static_cast<int64_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    }
    if (!v.empty() && v.front() == '#')
        v.remove_prefix(1);
    if (v.size() == 3 && ReadHex(v, rgb)) {
        // Each digit doubled: #F80 is #FF8800.
        const uint32_t r = (rgb >> 8) & 0xF, g = (rgb >> 4) & 0xF, b = rgb & 0xF;
        return static_cast<int64_t>((r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11);
    }
    if (v.size() == 6 && ReadHex(v, rgb))
        return rgb;
    return -1;
}

int32_t OverrideAlignment(std::string_view text)
{
    NextOf close(text, "}");
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t end = close.From(open);
        if (end == std::string_view::npos)
            return 0;
        if (const int32_t alignment = BlockAlignment(text.substr(open + 1, end - open - 1)))
            return alignment;
        open = end;
    }
    return 0;
}

MarkedText ReadSrtMarkup(std::string_view text)
{
    MarkedText m;
    m.text.reserve(text.size());
    TagStyle style;
    NextOf blockEnd(text, "}\n");
    NextOf tagEnd(text, "<>\n");
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '\\') {
            const size_t close = blockEnd.From(i);
            if (close != std::string_view::npos && text[close] == '}') {
                if (m.alignment == 0)
                    m.alignment = BlockAlignment(text.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        } else if (c == '<') {
            Tag tag;
            if (ReadTag(text, i, tagEnd.From(i + 1), tag)) {
                style.Apply(tag);
                i = tag.end;
                continue;
            }
        }
        AppendStyled(m, style, c);
        ++i;
    }
    return m;
}

}  // namespace orvanta
