#include "conversion/rate_options.h"

#include <charconv>
#include <string>

#include "platform/number_text.h"

namespace orvanta {

namespace {

// The value after the first option named by key ("-b:v " and the like) up to
// the next blank. Only a key at the start of a token counts, so "-r " is
// never found inside another option.
std::string_view ValueAfter(std::string_view options, std::string_view key)
{
    size_t at = 0;
    while ((at = options.find(key, at)) != std::string_view::npos) {
        if (at == 0 || options[at - 1] == ' ')
            break;
        ++at;
    }
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = options.substr(at + key.size());
    return rest.substr(0, rest.find(' '));
}

template <typename Int>
Int ReadInteger(std::string_view text)
{
    Int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A bit rate written as "128k": the number without its unit letter.
int64_t ReadKiloRate(std::string_view text)
{
    if (text.empty())
        return 0;
    text.remove_suffix(1);
    return ReadInteger<int64_t>(text);
}

// A decimal number, or a fraction such as "15000/1001" as ffmpeg writes
// frame rates.
double ReadRate(std::string_view text)
{
    const size_t slash = text.find('/');
    double value = 0;
    if (slash == std::string_view::npos)
        return ReadDecimalNumber(text, value) ? value : 0;
    double denominator = 0;
    if (!ReadDecimalNumber(text.substr(0, slash), value) || !ReadDecimalNumber(text.substr(slash + 1), denominator) ||
        denominator == 0)
        return 0;
    return value / denominator;
}

}  // namespace

RateOptions ParseRateOptions(std::string_view options)
{
    RateOptions rates;
    rates.videoBitrate = ReadKiloRate(ValueAfter(options, "-b:v "));
    rates.audioBitrate = ReadKiloRate(ValueAfter(options, "-b:a "));
    rates.channels = ReadInteger<int32_t>(ValueAfter(options, "-ac "));
    rates.sampleRate = ReadInteger<int32_t>(ValueAfter(options, "-ar "));
    rates.frameRate = ReadRate(ValueAfter(options, "-r "));
    return rates;
}

}  // namespace orvanta
