/*
 * Turns the bytes of an ASS or SRT file into timed entries: the bytes become UTF-8, the UTF-8
 * becomes lines, and one of two line scanners turns the lines into entries, which are then sorted
 * by start time. The ASS scanner learns column positions from the "Format:" lines and collects the
 * styles before the dialogues that refer to them. The SRT scanner finds an entry by its counter
 * and timing line and leaves the tags to the markup reader. The small field helpers answer with an
 * empty view, a fallback or -1 instead of failing, so a damaged field costs its own value and not
 * the entry.
 */
#include "conversion/subtitle_reader.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>

#include "conversion/subtitle_encoding.h"
#include "conversion/subtitle_markup.h"

namespace orvanta {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Override removal gives up on blocks after this many, and stops altogether
// after this many rounds, so a line of braces cannot keep the reader busy.
constexpr int kBlockRemovals = 5000;
constexpr int kRemovalRounds = 6000;

// Splits at CR LF, LF or a lone CR, as a text file's lines are read.
std::vector<std::string> SplitLines(std::string_view text)
{
    // The break itself is never kept, and a break at the very end adds no empty line: "a\r\nb\n"
    // gives "a" and "b", while "a\n\nb" keeps the blank line between them, which ReadSrt needs to
    // see.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> FileLines(std::string_view text)
{
    std::vector<std::string> lines = SplitLines(text);
    // The "?" that a byte order mark becomes when a file went through a
    // narrow code page.
    if (!lines.empty() && lines.front().rfind('?', 0) == 0)
        lines.front().erase(0, 1);
    return lines;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The text from character n on; empty for a shorter line (a bare "Style:").
std::string_view From(std::string_view s, size_t n)
{
    return n < s.size() ? s.substr(n) : std::string_view();
}

// from_chars takes neither blanks nor a leading "+", so both are removed first. The whole text has
// to be used up: "12a" fails, though value may then already hold 12, so callers look at it only
// after true.
bool ReadInt(std::string_view text, int64_t& value)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int32_t IntOr(std::string_view text, int32_t fallback)
{
    int64_t v = 0;
    if (!ReadInt(text, v) || v < INT32_MIN || v > INT32_MAX)
        return fallback;
    return static_cast<int32_t>(v);
}

bool ReadNumber(std::string_view text, double& value)
{
    text = Trimmed(text);
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which would slip through into sizes and times without
    // the isfinite test.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The columns a "Format:" line names: the column of a name is the number of
// commas before it.
struct Columns {
    std::vector<std::string> names;
    // The first of two equal names wins, and case counts. The -1 for an unknown name can go
    // straight into Field, which answers it with an empty view.
    int Of(std::string_view name) const
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return -1;
    }
};

// The line must start with "Format:", as the callers check; a shorter one would make substr throw.
// "Format: Name, Fontname, Fontsize" puts Fontsize in column 2.
Columns ReadColumns(std::string_view formatLine)
{
    Columns columns;
    std::string_view rest = formatLine.substr(std::string_view("Format:").size());
    for (;;) {
        const size_t comma = rest.find(',');
        columns.names.emplace_back(Trimmed(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return columns;
}

// The text after the n-th comma up to the next one; the last column
// ("Text") runs to the end of the line.
std::string_view Field(std::string_view line, int column, bool toEnd = false)
{
    if (column < 0)
        return {};
    size_t start = 0;
    for (int i = 0; i < column; ++i) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    if (toEnd)
        return line.substr(start);
    const size_t end = line.find(',', start);
    return Trimmed(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Anything but two hex digits that read in full counts as 255, so a missing or unreadable colour
// part comes out at full strength.
int HexByte(std::string_view two)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    return two.size() == 2 && ec == std::errc() && end == two.data() + 2 ? value : 255;
}

// "&HAABBGGRR" read from its end: red, then green, then blue.
uint32_t AssColour(std::string_view text)
{
    const auto byteFromEnd = [&](size_t k) {
        const size_t last = 2 * (k + 1);
        return text.size() >= last ? HexByte(text.substr(text.size() - last, 2)) : 255;
    };
    const auto red = static_cast<uint32_t>(byteFromEnd(0));
    const auto green = static_cast<uint32_t>(byteFromEnd(1));
    const auto blue = static_cast<uint32_t>(byteFromEnd(2));
    return (red << 16) | (green << 8) | blue;
}

TMySubStyle ReadStyle(std::string_view line, const Columns& c)
{
    TMySubStyle style;
    // The default font comes first so that a column that is absent or unreadable leaves a usable
    // face and size behind.
    style.Font = DefaultSubtitleFont();
    style.Name = std::string(Field(line, c.Of("Name")));
    const std::string_view fontName = Field(line, c.Of("Fontname"));
    if (!fontName.empty())
        style.Font.Name = std::string(fontName);
    double size = 0;
    // The bound keeps the rounded size well inside int32_t before the cast.
    if (ReadNumber(Field(line, c.Of("Fontsize")), size) && std::fabs(size) < 1e6)
        style.Font.Size = static_cast<int32_t>(std::lround(size));
    style.Font.Color = AssColour(Field(line, c.Of("PrimaryColour")));
    style.Font.Bold = Field(line, c.Of("Bold")) == "-1";
    style.Font.Italic = Field(line, c.Of("Italic")) == "-1";
    style.Font.Underline = Field(line, c.Of("Underline")) == "-1";
    style.Alignment = IntOr(Field(line, c.Of("Alignment")), 2);
    return style;
}

// Removes override blocks "{...}" in one pass; past kBlockRemovals a block
// runs from "{" to the first byte above 127 instead.
std::string WithoutOverrides(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    int rounds = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        if (open == std::string_view::npos || rounds >= kRemovalRounds)
            break;
        size_t resume = 0;
        if (rounds < kBlockRemovals) {
            const size_t close = text.find('}', open);
            if (close == std::string_view::npos)
                break;
            resume = close + 1;
        } else {
            resume = open + 1;
            while (resume < text.size() && static_cast<uint8_t>(text[resume]) <= 127)
                ++resume;
        }
        out.append(text.substr(at, open - at));
        at = resume;
        ++rounds;
    }
    if (at < text.size())
        out.append(text.substr(at));
    return out;
}

std::string DialogueText(std::string_view raw)
{
    if (raw.size() >= 5 && raw.substr(raw.size() - 5) == "{\\p0}")
        return {};  // a drawing, not text
    // Blocks go before the line breaks are turned, so a "\N" inside a block vanishes with it.
    // Outside, "\N" and "\n" each trade two characters for two, and the result never outgrows the
    // reserved space.
    const std::string text = WithoutOverrides(raw);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'N' || text[i + 1] == 'n')) {
            out += kLineBreak;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TMySub ReadDialogue(std::string_view line, const Columns& c, const std::vector<TMySubStyle>& styles,
                    int32_t scriptHeight)
{
    TMySub sub;
    sub.Font = DefaultSubtitleFont();
    sub.Start = SubtitleTime(Field(line, c.Of("Start")));
    sub.End = SubtitleTime(Field(line, c.Of("End")));
    std::string_view styleName = Field(line, c.Of("Style"));
    if (!styleName.empty() && styleName.front() == '*')
        styleName.remove_prefix(1);
    sub.StyleName = std::string(styleName);
    // The first style of that name wins. Without a match the entry keeps the default font and the
    // alignment it was created with.
    for (const TMySubStyle& style : styles) {
        if (style.Name == sub.StyleName) {
            sub.Font = style.Font;
            sub.Alignment = style.Alignment;
            break;
        }
    }
    const int textColumn = c.Of("Text");
    if (textColumn >= 0) {
        const std::string_view raw = Field(line, textColumn, true);
        sub.Text = DialogueText(raw);
        // Read from the raw field, since sub.Text has already lost its blocks, and after the style
        // lookup, so that an override beats the style's alignment.
        if (const int32_t alignment = OverrideAlignment(raw))
            sub.Alignment = alignment;
    }
    sub.ScriptHeight = scriptHeight;
    return sub;
}

bool ReadAss(const std::vector<std::string>& lines, std::vector<TMySub>& entries)
{
    if (lines.empty() || Trimmed(lines.front()) != "[Script Info]")
        return false;
    size_t i = 1;
    int32_t scriptHeight = 0;
    // Matches the end of a heading such as "[V4+ Styles]" or "[V4 Styles]". The script height is
    // taken only from lines above it; a negative or unreadable one becomes 0.
    for (; i < lines.size() && lines[i].find(" Styles]") == std::string::npos; ++i)
        if (lines[i].starts_with("PlayResY:"))
            scriptHeight = std::max(IntOr(From(lines[i], 9), 0), 0);
    if (i == lines.size())
        return false;

    std::vector<TMySubStyle> styles;
    Columns styleColumns;
    // A "Format:" line applies to the lines below it. Styles that come before any have no columns,
    // so their names stay empty and their other fields fall back.
    for (++i; i < lines.size() && lines[i].find("[Events]") == std::string::npos; ++i) {
        if (lines[i].starts_with("Format:"))
            styleColumns = ReadColumns(lines[i]);
        else if (lines[i].starts_with("Style:"))
            styles.push_back(ReadStyle(From(lines[i], 7), styleColumns));
    }
    if (i == lines.size())
        return false;

    Columns eventColumns;
    // Runs to the end of the file, and a script without dialogues still succeeds with no entries.
    for (++i; i < lines.size(); ++i) {
        if (lines[i].starts_with("Format:"))
            eventColumns = ReadColumns(lines[i]);
        else if (lines[i].starts_with("Dialogue:"))
            entries.push_back(ReadDialogue(From(lines[i], 10), eventColumns, styles, scriptHeight));
    }
    return true;
}

// Only the shape matters, not the value or the sequence, so misnumbered files still read. A blank
// line is no counter.
bool IsCounter(std::string_view line)
{
    int64_t value = 0;
    return ReadInt(line, value);
}

bool ReadSrt(const std::vector<std::string>& lines, std::vector<TMySub>& entries)
{
    size_t i = 0;
    const size_t n = lines.size();
    for (;;) {
        while (i < n && !IsCounter(lines[i]))
            ++i;
        if (i == n)
            break;
        for (++i; i < n && lines[i].find("-->") == std::string::npos; ++i) {
        }
        // The timing line and at least one text line.
        if (n - i < 2)
            break;
        std::string timing = lines[i];
        // SRT writes "00:00:01,500", but ReadNumber knows only the point as decimal sign.
        std::replace(timing.begin(), timing.end(), ',', '.');
        const size_t arrow = timing.find("-->");
        TMySub sub;
        sub.Font = DefaultSubtitleFont();
        sub.Start = SubtitleTime(Trimmed(std::string_view(timing).substr(0, arrow)));
        // The end time, without any position text that may follow it.
        std::string_view end = Trimmed(std::string_view(timing).substr(arrow + 3));
        sub.End = SubtitleTime(end.substr(0, end.find_first_of(" \t")));

        // The text runs up to a blank line followed by a counter, or the end.
        size_t last = ++i;
        // A blank line alone does not end the text, so an entry may hold empty lines; it takes a
        // counter right after it.
        while (last < n && !(Trimmed(lines[last]).empty() && last + 1 < n && IsCounter(lines[last + 1])))
            ++last;
        size_t textEnd = last;
        while (textEnd > i && Trimmed(lines[textEnd - 1]).empty())
            --textEnd;
        // The lines are joined, breaks included, before the markup is read: a tag may then span
        // lines, and the spans' byte positions fit the text they are stored with.
        std::string text;
        for (size_t k = i; k < textEnd; ++k) {
            text += lines[k];
            text += kLineBreak;
        }
        // Tags style the text and override blocks may move it to the top.
        MarkedText marked = ReadSrtMarkup(text);
        sub.Text = std::move(marked.text);
        sub.Spans = std::move(marked.spans);
        if (marked.alignment != 0)
            sub.Alignment = marked.alignment;
        entries.push_back(std::move(sub));
        // Points at the blank line before the next counter, or at n, which ends the outer loop.
        i = last;
    }
    return !entries.empty();
}

}  // namespace

SubtitleKind SubtitleKindOf(const std::string& fileName)
{
    // Looking for the slash too keeps a dot in a folder name from passing as an extension:
    // "a.b/movie" has none and counts as ASS.
    const size_t dot = fileName.find_last_of("./");
    if (dot == std::string::npos || fileName[dot] != '.')
        return SubtitleKind::Ass;
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".SRT" ? SubtitleKind::Srt : SubtitleKind::Ass;
}

int64_t SubtitleTime(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() < 8)
        return -1;
    // Exactly two colons are required. "1:02:03.5" is 3600 + 120 + 3.5 seconds, so 3723500000;
    // rounding absorbs the error of fractions that a double cannot hold exactly.
    const size_t first = text.find(':');
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos)
        return -1;
    double h = 0, m = 0, s = 0;
    if (!ReadNumber(text.substr(0, first), h) || !ReadNumber(text.substr(first + 1, second - first - 1), m) ||
        !ReadNumber(text.substr(second + 1), s))
        return -1;
    const double us = std::round((h * 3600 + m * 60 + s) * 1000000.0);
    // Times beyond a few centuries are not times.
    if (!std::isfinite(us) || std::fabs(us) > 1e16)
        return -1;
    return static_cast<int64_t>(us);
}

SubtitleFont DefaultSubtitleFont()
{
    SubtitleFont font;
    font.Name = "Microsoft YaHei";
    font.Size = 20;
    font.Color = 0xFFFFFF;
    return font;
}

bool ReadSubtitleEntries(std::string_view bytes, SubtitleKind kind, std::vector<TMySub>& entries, std::string& error)
{
    // Cleared first, so entries of an earlier call never survive a failure to decode.
    entries.clear();
    std::string text;
    if (!SubtitleTextAsUtf8(bytes, text, error))
        return false;
    const std::vector<std::string> lines = FileLines(text);
    const bool ok = kind == SubtitleKind::Srt ? ReadSrt(lines, entries) : ReadAss(lines, entries);
    // Stable, so entries that start together keep their file order. Those whose start could not be
    // read carry -1 and come before any that start at 0 or later.
    std::stable_sort(entries.begin(), entries.end(), [](const TMySub& a, const TMySub& b) { return a.Start < b.Start; });
    if (!ok)
        error = kind == SubtitleKind::Srt ? "The file holds no SRT entry."
                                          : "The file is not an ASS script ([Script Info], styles and events).";
    return ok;
}

bool ReadSubtitleEntries(std::string_view bytes, SubtitleKind kind, std::vector<TMySub>& entries)
{
    std::string error;
    return ReadSubtitleEntries(bytes, kind, entries, error);
}

}  // namespace orvanta
