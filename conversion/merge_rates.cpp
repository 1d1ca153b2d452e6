/*
 * Settles one set of rates for a group and writes it into each part's options. CommonRates reduces
 * the parts' parsed rates to a single set, CommonRateText turns that into option text, and
 * ReplaceRateOptions puts the text before a part's options after removing the ones it names. Zero
 * means "not set" throughout, and such a rate yields no text.
 */
#include "conversion/merge_rates.h"

#include <algorithm>

#include "core/task_record.h"

namespace orvanta {

RateOptions CommonRates(const std::vector<PartRates>& parts)
{
    RateOptions common;
    if (parts.empty())
        return common;
    int64_t videoSum = 0;
    int64_t pictures = 0;
    double sourceFrameRate = 0;
    int32_t sourceSampleRate = 0;
    int32_t sourceChannels = 0;
    for (const PartRates& part : parts) {
        const RateOptions& r = part.options;
        if (part.hasPicture) {
            videoSum += r.videoBitrate;
            ++pictures;
            common.frameRate = std::max(common.frameRate, r.frameRate);
            sourceFrameRate = std::max(sourceFrameRate, part.sourceFrameRate);
        }
        common.audioBitrate = std::max(common.audioBitrate, r.audioBitrate);
        common.sampleRate = std::max(common.sampleRate, r.sampleRate);
        common.channels = std::max(common.channels, r.channels);
        sourceSampleRate = std::max(sourceSampleRate, part.sourceSampleRate);
        sourceChannels = std::max(sourceChannels, part.sourceChannels);
    }
    // Bit rates of 1500 and 1001 give 1250; a group without pictures must not divide by zero.
    common.videoBitrate = pictures > 0 ? videoSum / pictures : 0;
    // Source facts count only when no part names the rate: a named 25 stands even beside a source
    // at 30.
    if (common.frameRate <= 0)
        common.frameRate = sourceFrameRate;
    if (common.sampleRate <= 0)
        common.sampleRate = sourceSampleRate;
    if (common.channels <= 0)
        common.channels = sourceChannels;
    // Capped after the fallback, so a six-channel source also ends at 2.
    common.channels = std::min(common.channels, 2);
    return common;
}

std::string CommonRateText(const RateOptions& rates)
{
    // Every option ends in a blank, which lets ReplaceRateOptions append the rest directly.
    std::string text;
    if (rates.videoBitrate > 0)
        text += "-b:v " + std::to_string(rates.videoBitrate) + "k ";
    if (rates.audioBitrate > 0)
        text += "-b:a " + std::to_string(rates.audioBitrate) + "k ";
    if (rates.channels > 0)
        text += "-ac " + std::to_string(rates.channels) + " ";
    if (rates.sampleRate > 0)
        text += "-ar " + std::to_string(rates.sampleRate) + " ";
    if (rates.frameRate > 0)
        text += "-r " + DecimalText(rates.frameRate) + " ";
    return text;
}

namespace {

// Removes every option named key (with its value): from the key up to the
// next option. Only a key at the start of a token counts.
void RemoveOption(std::string& options, const std::string& key)
{
    size_t at = 0;
    while ((at = options.find(key, at)) != std::string::npos) {
        if (at != 0 && options[at - 1] != ' ') {
            at += key.size();
            continue;
        }
        // A value never starts an option: the next " -" ends this one.
        const size_t next = options.find(" -", at + key.size());
        // The blank before the next option goes too, leaving that option at position at, where the
        // search resumes. "-b:v 900k -ac 2" becomes "-ac 2".
        options.erase(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    }
}

}  // namespace

std::string ReplaceRateOptions(const std::string& options, const std::string& common)
{
    std::string rest = options;
    // A key counts as named at the very start of common or after a blank. With common "-b:v 1000k
    // ", the options "-b:v 900k -ac 2" become "-b:v 1000k -ac 2".
    for (const char* key : {"-b:v ", "-b:a ", "-ac ", "-ar ", "-r "})
        if (common.rfind(key, 0) == 0 || common.find(std::string(" ") + key) != std::string::npos)
            RemoveOption(rest, key);
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(rest.begin());
    return common + rest;
}

}  // namespace orvanta
