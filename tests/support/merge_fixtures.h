#pragma once
// Fixtures and checks of the merge tests: clips of their own size, frame
// rate and sound, clips that flash and beep as they begin, and where a
// joined file's parts meet.

#include <string>
#include <vector>

#include "tests/support/media_tools.h"

namespace orvanta::test {

// An H.264 MP4 of the given size and frame rate; with AAC sound at
// sampleRate, or without sound when sampleRate is 0.
std::string MakeMergeClip(const TempDir& dir, const std::string& name, double seconds, int width, int height,
                          int fps, int sampleRate);

// How long a flash clip flashes and beeps: over its last kFlashSeconds,
// so that where each part of a joined file ends shows in its picture and
// in its sound.
constexpr double kFlashSeconds = 0.12;

// An H.264 MP4 of a dim moving picture but for a white one over its last
// kFlashSeconds, its sound (AAC at sampleRate with channels, none when
// sampleRate is 0) silent but for a beep over the same time.
std::string MakeFlashClip(const TempDir& dir, const std::string& name, double seconds, int width, int height,
                          int fps, int sampleRate, int channels);

// A sound file (its container and codec by the name's extension) silent
// but for a beep over its last kFlashSeconds.
std::string MakeBeepTone(const TempDir& dir, const std::string& name, double seconds, int sampleRate,
                         int channels);

// The flashes and the beeps of a file, in seconds from its start as the
// ffmpeg program decodes it: pictures well above the file's darkest (a
// flash boxed into a wider frame included), each flash ending a frame
// after its last picture; sound louder than -40 dB, each beep ending where
// it falls below -50 dB for 50 ms.
struct Span {
    double start = 0;
    double end = 0;
};
struct FlashesAndBeeps {
    std::vector<Span> flashes;
    std::vector<Span> beeps;
    double frame = 0;  // seconds a picture lasts: a flash's edges read to it
};
FlashesAndBeeps FindFlashesAndBeeps(const std::string& file);

struct JointCheck {
    double videoEnd = 0;  // seconds: end of the last video packet before the joint
    double audioEnd = 0;  // the same for the sound
};

// For each joint (the parts' lengths added up, in seconds from the start),
// where the video and the sound before it end, as ffprobe decodes the
// file: the frames' times from the file's start, a sound frame lasting
// as long as its samples.
std::vector<JointCheck> EndsBeforeJoints(const std::string& file, const std::vector<double>& joints);

// How long a file plays as ffprobe decodes it: from its first frame's
// start to its last frame's end, picture or sound (the container's own
// duration may count a preroll, or be missing).
double PlayedSeconds(const std::string& file);

}  // namespace orvanta::test
