#pragma once
// MakeSilentWave: the silent track a merge part without sound is converted
// with, so that every part of a group has the same streams.

#include <cstdint>
#include <string>

namespace orvanta {

// The length of a part's silent track: two seconds longer than the part.
double SilentWaveSeconds(int64_t partDurationUs);

// Writes a stereo 44100 Hz 16-bit wave file of the given length with its
// own engine and a wave-input adapter, and returns when it is written.
// False with error when the file could not be made (nothing is left under
// its name then).
bool MakeSilentWave(const std::string& file, double seconds, std::string& error);

}  // namespace orvanta
