/*
 * Turns one option string into a ParsedOptions record. Parse cuts the text into tokens, looks up
 * each "-name" in a static table filtered by side (input or output), takes the next token as its
 * value when the entry wants one, and lets the entry's function check and store it. Options apply
 * from left to right, so a repeated option overwrites its earlier value, while "-map" adds to a
 * list. The record is built aside and handed over only when every token was accepted, so a failed
 * parse leaves the caller's record as it was.
 */
#include "engine/option_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "engine/target_presets.h"

extern "C" {
#include <libavutil/eval.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta {

// Quotes may open and close inside a token: a"b c"d gives the single token ab cd. There is no
// escape character, and a quote left open runs to the end of the text.
std::vector<std::string> TokeniseOptions(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string current;
    bool inToken = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a token even when nothing stands between the quotes, so "" yields an empty
            // token instead of vanishing.
            inToken = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inToken)
                tokens.push_back(current);
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    // The last token has no blank after it to push it.
    if (inToken)
        tokens.push_back(current);
    return tokens;
}

namespace {

// Number readers; each is false when the whole text is not a value.
bool ReadInteger(const std::string& s, int64_t& out)
{
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The empty text needs its own test: strtoll stops at the terminator there, just as after a
    // complete number. "12x" fails because the stop is at the x. A number too large for the type
    // comes back as the nearest limit, so callers check ranges.
    if (s.empty() || *end)
        return false;
    out = v;
    return true;
}

// "128k", "12.2k", "2M", "1150000": ffmpeg's suffixed numbers.
bool ReadSiNumber(const std::string& s, double& out)
{
    char* end = nullptr;
    double v = av_strtod(s.c_str(), &end);
    // The parser also accepts infinities and NaN; they are refused here so that callers can
    // compare and round the result.
    if (s.empty() || *end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// "12.2k" becomes 12200. The upper bound also keeps the rounding within int64_t.
bool ReadBitRate(const std::string& s, int64_t& out)
{
    double v = 0;
    if (!ReadSiNumber(s, v) || v < 0 || v > 1e12)
        return false;
    out = std::llround(v);
    return true;
}

// Whole numbers only, though a suffix may produce them: "48k" is 48000, "2.5" is refused. The
// range is tested while the value is still a double, because converting one that does not fit an
// int is undefined.
bool ReadCount(const std::string& s, int& out, int minimum, int maximum)
{
    double v = 0;
    if (!ReadSiNumber(s, v) || v != std::floor(v) || v < minimum || v > maximum)
        return false;
    out = int(v);
    return true;
}

// "-r": a rate as av_parse_video_rate reads it, except that the rounded
// texts of the NTSC rates mean the exact ones (24000/1001, not 2997/125).
bool ReadFrameRate(const std::string& s, AVRational& out)
{
    static constexpr struct {
        const char* text;
        AVRational rate;
    } ntsc[] = {{"23.976", {24000, 1001}}, {"29.97", {30000, 1001}}, {"59.94", {60000, 1001}}};
    // The match is on the exact text: "29.97" gives 30000/1001, but "29.970" goes on to the
    // general parser.
    for (const auto& n : ntsc) {
        if (s == n.text) {
            out = n.rate;
            return true;
        }
    }
    return av_parse_video_rate(&out, s.c_str()) >= 0 && out.num > 0 && out.den > 0;
}

// The last argument 1 asks for a duration rather than a date: "00:01:30" gives 90000000
// microseconds. Negative durations read successfully, so the callers test the sign.
bool ReadDuration(const std::string& s, int64_t& out)
{
    return av_parse_time(&out, s.c_str(), 1) >= 0;
}

// Takes one of the names or a number from -2 to 2; "experimental" and "-2" give the same value.
bool ReadStrictness(const std::string& s, int& out)
{
    static constexpr std::pair<std::string_view, int> names[] = {
        {"very", 2}, {"strict", 1}, {"normal", 0}, {"unofficial", -1}, {"experimental", -2}};
    for (auto [name, value] : names) {
        if (s == name) {
            out = value;
            return true;
        }
    }
    int64_t v = 0;
    if (!ReadInteger(s, v) || v < -2 || v > 2)
        return false;
    out = int(v);
    return true;
}

// "0", "0:1", "0:v", "0:a:1", optionally followed by "?".
bool ReadMap(std::string s, StreamMap& out)
{
    // The mark is removed first, so that the last part is a plain kind or number when it is read
    // below.
    if (!s.empty() && s.back() == '?') {
        out.optional = true;
        s.pop_back();
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon; (colon = s.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(s.substr(start, colon - start));
    // Adds what follows the last colon, or the whole text if there is none, so parts[0] exists
    // even for an empty text. "0:" leaves an empty second part, which fails as an index.
    parts.push_back(s.substr(start));
    int64_t file = 0, index = -1;
    if (parts.size() > 3 || !ReadInteger(parts[0], file) || file < 0 || file > 255)
        return false;
    out.file = int(file);
    size_t next = 1;
    // The kind may be left out, so next moves only when one was found. "0:a:1" gives file 0, kind
    // 'a', index 1; "0:1" gives kind 0, index 1; "0" keeps index at -1.
    if (next < parts.size() && (parts[next] == "v" || parts[next] == "a" || parts[next] == "s")) {
        out.kind = parts[next][0];
        ++next;
    }
    if (next < parts.size()) {
        if (!ReadInteger(parts[next], index) || index < 0 || index > 65535)
            return false;
        ++next;
    }
    out.index = int(index);
    // A part left over makes the text invalid: in "0:1:2" the 1 is taken as the index and the 2
    // remains.
    return next == parts.size();
}

// A fourcc text ("DIVX") or a number.
bool ReadTag(const std::string& s, uint32_t& out)
{
    char* end = nullptr;
    // Base 0 accepts decimal, 0x and leading-zero octal forms. Numbers are tried first, so "1234"
    // is the number 1234 and not four characters.
    unsigned long v = std::strtoul(s.c_str(), &end, 0);
    if (!s.empty() && !*end) {
        out = uint32_t(v);
        return true;
    }
    if (s.size() != 4)
        return false;
    // The first character goes to the lowest byte: "DIVX" becomes 0x58564944.
    out = AV_RL32(s.data());
    return true;
}

// Bit flags: FindOption tests them with &, so Both matches either side.
enum Where { Input = 1, Output = 2, Both = 3 };

// One table row; the names are synonyms that share the same function.
struct Option {
    std::vector<std::string_view> names;
    int where;
    bool hasValue;
    // Stores the value; false when it does not read (the caller names it).
    std::function<bool(ParsedOptions&, const std::string&, std::string& detail)> apply;
};

// Built on the first call and kept for the life of the program, so pointers into it stay valid.
// The functions return whether the value was accepted; those for plain flags return the true they
// have just assigned.
const std::vector<Option>& Options()
{
    using P = ParsedOptions;
    using S = const std::string&;
    static const std::vector<Option> table{
        {{"f"}, Both, true, [](P& o, S v, std::string&) { o.format = v; return !v.empty(); }},
        {{"vn"}, Both, false, [](P& o, S, std::string&) { return o.noVideo = true; }},
        {{"an"}, Both, false, [](P& o, S, std::string&) { return o.noAudio = true; }},
        {{"sn"}, Both, false, [](P& o, S, std::string&) { return o.noSubtitle = true; }},
        {{"ss"}, Both, true, [](P& o, S v, std::string&) { return ReadDuration(v, o.startUs) && o.startUs >= 0; }},
        {{"t"}, Both, true, [](P& o, S v, std::string&) { return ReadDuration(v, o.durationUs) && o.durationUs > 0; }},
        {{"ar"}, Both, true, [](P& o, S v, std::string&) { return ReadCount(v, o.sampleRate, 1, 1000000); }},
        {{"ac"}, Both, true, [](P& o, S v, std::string&) { return ReadCount(v, o.channels, 1, 64); }},
        {{"sample_fmt"}, Both, true,
         [](P& o, S v, std::string&) { return (o.sampleFormat = av_get_sample_fmt(v.c_str())) != AV_SAMPLE_FMT_NONE; }},
        // More threads than this only cost memory; a larger count is cut to it.
        {{"threads"}, Both, true,
         [](P& o, S v, std::string&) {
             if (v == "auto")
                 return o.threads = 0, true;
             int64_t count = 0;
             if (!ReadInteger(v, count) || count < 0)
                 return false;
             // Cut to the limit before narrowing, so a huge count cannot wrap in the int: 100
             // becomes 64.
             o.threads = int(std::min<int64_t>(count, MaxThreads));
             return true;
         }},
        {{"b:v", "vb"}, Output, true, [](P& o, S v, std::string&) { return ReadBitRate(v, o.videoBitRate); }},
        {{"b:a", "ab"}, Output, true, [](P& o, S v, std::string&) { return ReadBitRate(v, o.audioBitRate); }},
        {{"qscale", "qscale:v", "q", "q:v"}, Output, true,
         [](P& o, S v, std::string&) { return ReadSiNumber(v, o.qscale) && o.qscale >= 0; }},
        // A rate no encoder means: a million frames a second would only
        // repeat pictures for hours.
        {{"r"}, Output, true,
         [](P& o, S v, std::string&) {
             // The limit itself passes: 1000 is accepted and 1001 refused. ReadFrameRate has
             // already made sure that both terms are positive.
             return ReadFrameRate(v, o.frameRate) && av_cmp_q(o.frameRate, {MaxFrameRate, 1}) <= 0;
         }},
        // "0" is how the task records write an unknown aspect: keep the source's.
        {{"aspect"}, Output, true,
         [](P& o, S v, std::string&) {
             // Each term is held to at most 255. "16:9" gives 16/9; a zero denominator, as in
             // "4:0", is refused.
             if (av_parse_ratio(&o.aspect, v.c_str(), 255, 0, nullptr) < 0 || o.aspect.num < 0 || o.aspect.den <= 0)
                 return false;
             // Zero is stored as 0/0, the record's default, so this also clears an aspect set by
             // an earlier option.
             if (o.aspect.num == 0)
                 o.aspect = {0, 0};
             return true;
         }},
        {{"s"}, Output, true,
         [](P& o, S v, std::string&) {
             return av_parse_video_size(&o.width, &o.height, v.c_str()) >= 0 && o.width > 0 && o.height > 0;
         }},
        {{"pix_fmt"}, Output, true,
         [](P& o, S v, std::string&) { return av_get_pix_fmt((o.pixelFormat = v).c_str()) != AV_PIX_FMT_NONE; }},
        {{"c:v", "vcodec", "codec:v"}, Output, true, [](P& o, S v, std::string&) { o.videoCodec = v; return !v.empty(); }},
        {{"c:a", "acodec", "codec:a"}, Output, true, [](P& o, S v, std::string&) { o.audioCodec = v; return !v.empty(); }},
        {{"c:s", "scodec", "codec:s"}, Output, true,
         [](P& o, S v, std::string&) { o.subtitleCodec = v; return !v.empty(); }},
        {{"vol"}, Output, true,
         [](P& o, S v, std::string&) {
             int64_t n = 0;
             // The comma expression stores the volume only after the range test has passed, then
             // yields true.
             return ReadInteger(v, n) && n >= 0 && n <= 65536 && ((o.volume = int(n)), true);
         }},
        {{"astrict", "strict:a"}, Output, true, [](P& o, S v, std::string&) { return ReadStrictness(v, o.audioStrict); }},
        {{"vstrict", "strict:v"}, Output, true, [](P& o, S v, std::string&) { return ReadStrictness(v, o.videoStrict); }},
        {{"tag:v", "vtag"}, Output, true, [](P& o, S v, std::string&) { return ReadTag(v, o.videoTag); }},
        {{"g"}, Output, true, [](P& o, S v, std::string&) { return ReadCount(v, o.gopSize, 0, 100000); }},
        {{"target"}, Output, true, [](P& o, S v, std::string& detail) { return ApplyTarget(v, o, detail); }},
        {{"map"}, Output, true,
         [](P& o, S v, std::string&) {
             StreamMap m;
             // A map is added only once it has been read completely; maps keep the order in which
             // they were given.
             return ReadMap(v, m) && (o.maps.push_back(m), true);
         }},
        {{"vf", "filter:v"}, Output, true,
         [](P& o, S v, std::string&) { o.videoFilters = v; return !v.empty(); }},
    };
    return table;
}

// An option that exists only for the other side is not found, so the user sees it reported as
// unrecognized.
const Option* FindOption(std::string_view name, int where)
{
    for (const Option& option : Options())
        for (std::string_view n : option.names)
            if (n == name && (option.where & where))
                return &option;
    return nullptr;
}

// An empty text succeeds and gives the defaults. In "-ss 10 -vn", the first pass consumes two
// tokens and the second starts at "-vn".
bool Parse(const std::string& text, int where, ParsedOptions& out, std::string& error)
{
    ParsedOptions parsed;
    const std::vector<std::string> tokens = TokeniseOptions(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // Refuses a stray value, an empty token and a lone "-".
        if (token.size() < 2 || token[0] != '-') {
            error = "Unable to parse option value '" + token + "': an option name was expected";
            return false;
        }
        const std::string name = token.substr(1);
        const Option* option = FindOption(name, where);
        if (!option) {
            error = "Unrecognized option '" + name + "'";
            return false;
        }
        std::string value;
        if (option->hasValue) {
            if (i + 1 >= tokens.size()) {
                error = "Missing argument for option '" + name + "'";
                return false;
            }
            // The next token is the value even if it begins with "-", so "-ss -5" fails as an
            // invalid value, not as a missing one.
            value = tokens[++i];
        }
        std::string detail;
        if (!option->apply(parsed, value, detail)) {
            error = "Invalid value '" + value + "' for option '-" + name + "'";
            if (!detail.empty())
                error += ": " + detail;
            return false;
        }
    }
    out = std::move(parsed);
    return true;
}

}  // namespace

// Output-only options are errors here: "-b:v 1M" is reported as unrecognized.
bool ParseInputOptions(const std::string& text, ParsedOptions& out, std::string& error)
{
    return Parse(text, Input, out, error);
}

// Accepts every option in the table, since each entry includes the output side.
bool ParseOutputOptions(const std::string& text, ParsedOptions& out, std::string& error)
{
    return Parse(text, Output, out, error);
}

}  // namespace orvanta
