/*
 * Expands a disc target name into option fields from a constant table. ApplyTarget runs while
 * options are parsed and overwrites what they held; with a norm prefix it also fills in frame,
 * rate and GOP. A bare name leaves those three unset, and ResolveTargetNorm must complete them
 * once the source's rate is known. TargetMuxerOptions then turns the stored muxer numbers into a
 * dictionary.
 */
#include "engine/target_presets.h"

#include <array>

namespace orvanta {

namespace {

enum class Disc { Vcd, Svcd, Dvd };

struct Preset {
    Disc disc;
    const char* name;
    const char* videoCodec;
    const char* audioCodec;
    int palWidth, palHeight, ntscWidth, ntscHeight;
    int64_t videoBitRate, maxRate, minRate, bufferSize;
    int64_t audioBitRate;
    int sampleRate;
    int channels;  // -1: as the source
    int packetSize, muxRate, preloadUs;
    bool yuv420p, scanOffset;
};

constexpr std::array<Preset, 3> Presets{{
    {Disc::Vcd, "vcd", "mpeg1video", "mp2", 352, 288, 352, 240, 1150000, 1150000, 1150000, 327680, 224000, 44100, 2,
     2324, 1411200, 440000, false, false},
    {Disc::Svcd, "svcd", "mpeg2video", "mp2", 480, 576, 480, 480, 2040000, 2516000, 0, 1835008, 224000, 44100, -1,
     2324, -1, -1, true, true},
    {Disc::Dvd, "dvd", "mpeg2video", "ac3", 720, 576, 720, 480, 6000000, 9000000, 0, 1835008, 448000, 48000, -1, 2048,
     10080000, -1, true, false},
}};

const Preset* FindPreset(const std::string& name)
{
    for (const Preset& p : Presets)
        if (name == p.name)
            return &p;
    return nullptr;
}

// Film shares the NTSC frame size and GOP of 18 and differs only in its rate, 24000/1001. With
// onlyUnset, values already present stay; width alone decides for both dimensions.
void ApplyNorm(const Preset& p, TargetNorm norm, ParsedOptions& o, bool onlyUnset)
{
    const bool pal = norm == TargetNorm::Pal;
    if (!onlyUnset || o.width <= 0) {
        o.width = pal ? p.palWidth : p.ntscWidth;
        o.height = pal ? p.palHeight : p.ntscHeight;
    }
    if (!onlyUnset || o.frameRate.num <= 0)
        o.frameRate = pal ? AVRational{25, 1} : norm == TargetNorm::Film ? AVRational{24000, 1001}
                                                                         : AVRational{30000, 1001};
    if (!onlyUnset || o.gopSize < 0)
        o.gopSize = pal ? 15 : 18;
}

}  // namespace

bool ApplyTarget(const std::string& value, ParsedOptions& o, std::string& error)
{
    TargetNorm norm = TargetNorm::Unknown;
    std::string name = value;
    for (auto [prefix, n] : {std::pair{"pal-", TargetNorm::Pal}, std::pair{"ntsc-", TargetNorm::Ntsc},
                             std::pair{"film-", TargetNorm::Film}}) {
        // Matches at the start only: "pal-dvd" gives Pal and "dvd". A second prefix stays in the
        // name, which then matches no preset.
        if (value.rfind(prefix, 0) == 0) {
            norm = n;
            name = value.substr(std::char_traits<char>::length(prefix));
        }
    }
    const Preset* p = FindPreset(name);
    // Checked before the first write to o, so an unknown name leaves the options unchanged.
    if (!p) {
        error = "Unknown target: " + value;
        return false;
    }

    o.target = p->name;
    o.targetNorm = norm;
    o.format = p->name;
    o.videoCodec = p->videoCodec;
    o.audioCodec = p->audioCodec;
    o.videoBitRate = p->videoBitRate;
    o.videoMaxRate = p->maxRate;
    o.videoMinRate = p->minRate;
    o.videoBufferSize = p->bufferSize;
    o.audioBitRate = p->audioBitRate;
    o.sampleRate = p->sampleRate;
    // A preset with -1 here keeps a channel count given earlier.
    if (p->channels > 0)
        o.channels = p->channels;
    if (p->yuv420p)
        o.pixelFormat = "yuv420p";
    o.scanOffset = p->scanOffset;
    o.packetSize = p->packetSize;
    o.muxRate = p->muxRate;
    o.muxPreloadUs = p->preloadUs;
    if (norm != TargetNorm::Unknown) {
        ApplyNorm(*p, norm, o, false);
    } else {
        // Decided from the source when the task runs.
        o.width = o.height = 0;
        o.frameRate = {0, 0};
        o.gopSize = -1;
    }
    return true;
}

bool ResolveTargetNorm(ParsedOptions& o, AVRational sourceRate, std::string& error)
{
    if (o.target.empty() || o.targetNorm != TargetNorm::Unknown)
        return true;
    // Integer division truncates, so 30000/1001 gives 29970 and 24000/1001 gives 23976, while
    // exactly 30 fps gives 30000 and is refused. A zero denominator gives 0, refused too.
    const int64_t milliFps = sourceRate.den > 0 ? int64_t(sourceRate.num) * 1000 / sourceRate.den : 0;
    if (milliFps == 25000)
        o.targetNorm = TargetNorm::Pal;
    else if (milliFps == 29970 || milliFps == 23976)
        o.targetNorm = TargetNorm::Ntsc;
    else {
        error = "Could not determine norm (PAL/NTSC) for target " + o.target;
        return false;
    }
    // The lookup succeeds because ApplyTarget stored the preset's own name in target. A 23.976
    // source resolves to Ntsc, so an unset rate becomes 30000/1001.
    ApplyNorm(*FindPreset(o.target), o.targetNorm, o, true);
    return true;
}

AVDictionary* TargetMuxerOptions(const ParsedOptions& o)
{
    AVDictionary* options = nullptr;
    if (o.packetSize > 0)
        av_dict_set_int(&options, "packetsize", o.packetSize, 0);
    if (o.muxRate > 0)
        av_dict_set_int(&options, "muxrate", o.muxRate, 0);
    // Zero is passed on as a real preload; only the negative unset value is skipped. For svcd just
    // the packet size, 2324, gets in.
    if (o.muxPreloadUs >= 0)
        av_dict_set_int(&options, "preload", o.muxPreloadUs, 0);
    return options;
}

}  // namespace orvanta
