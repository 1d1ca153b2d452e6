#include "core/profile_bounds.h"

#include <algorithm>
#include <cmath>

#include "core/profile_catalog.h"

namespace orvanta {

namespace {

// -1 for any negative value, 0 kept, a positive one clamped into [lo, hi].
template <typename T>
T Bounded(T value, T lo, T hi)
{
    if (value < 0)
        return T(-1);
    if (value == 0)
        return value;
    return std::clamp(value, lo, hi);
}

}  // namespace

bool IsOutputExtension(std::string_view ext)
{
    if (ext.size() < 2 || ext.front() != '.')
        return false;
    return std::all_of(ext.begin() + 1, ext.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

void BoundProfileValues(TFormat& f)
{
    f.Width = Bounded<int32_t>(f.Width, 16, kMaxPictureSide);
    f.Height = Bounded<int32_t>(f.Height, 16, kMaxPictureSide);
    f.VideoBitrate = Bounded<int64_t>(f.VideoBitrate, 8'000, kMaxVideoBitrate);
    // A rate that is no number reads as "as the source".
    f.FrameRate = std::isfinite(f.FrameRate) ? Bounded(f.FrameRate, 1.0, kMaxFrameRate) : -1;
    f.SampleRate = Bounded<int64_t>(f.SampleRate, 8'000, kMaxSampleRate);
    f.AudioBitrate = Bounded<int64_t>(f.AudioBitrate, 4'000, kMaxAudioBitrate);
    f.Channels = Bounded<int32_t>(f.Channels, 1, kMaxChannels);
    f.Norm = std::clamp<int32_t>(f.Norm, -1, kMaxNormItem);
}

}  // namespace orvanta
