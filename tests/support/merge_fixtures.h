#pragma once
// Fixtures and checks of the merge tests: clips of their own size, frame
// rate and sound, and where a joined file's parts meet.

#include <string>
#include <vector>

#include "tests/support/media_tools.h"

namespace orvanta::test {

// An H.264 MP4 of the given size and frame rate; with AAC sound at
// sampleRate, or without sound when sampleRate is 0.
std::string MakeMergeClip(const TempDir& dir, const std::string& name, double seconds, int width, int height,
                          int fps, int sampleRate);

struct JointCheck {
    double videoEnd = 0;  // seconds: end of the last video packet before the joint
    double audioEnd = 0;  // the same for the sound
};

// For each joint (the parts' lengths added up, in seconds from the start),
// where the video and the sound before it end, read with ffprobe.
std::vector<JointCheck> EndsBeforeJoints(const std::string& file, const std::vector<double>& joints);

}  // namespace orvanta::test
