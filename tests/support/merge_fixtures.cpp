/*
 * Makes small clips from ffmpeg's generated sources and measures how closely the parts of a joined
 * file meet. The measuring takes packet times from ffprobe and keeps, for each joint, the latest
 * end of picture and sound before it. The two functions share no state.
 */
#include "tests/support/merge_fixtures.h"

#include <algorithm>
#include <sstream>

namespace orvanta::test {

std::string MakeMergeClip(const TempDir& dir, const std::string& name, double seconds, int width, int height,
                          int fps, int sampleRate)
{
    const std::string out = dir.file(name);
    const std::string length = std::to_string(seconds);
    std::vector<std::string> args = {"-f", "lavfi", "-i",
                                     "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) +
                                         ":rate=" + std::to_string(fps) + ":duration=" + length};
    // A rate of 0 adds no second input, so the file gets a picture only.
    if (sampleRate > 0) {
        args.insert(args.end(), {"-f", "lavfi", "-i",
                                 "sine=frequency=440:sample_rate=" + std::to_string(sampleRate) + ":duration=" + length,
                                 "-c:a", "aac", "-ac", "2"});
    }
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-t", length, out});
    Ffmpeg(args);
    return out;
}

std::vector<JointCheck> EndsBeforeJoints(const std::string& file, const std::vector<double>& joints)
{
    const ProgramResult probed =
        RunProgram({"ffprobe", "-v", "error", "-show_entries", "packet=codec_type,pts_time,duration_time", "-of",
                    "csv=p=0", file});
    std::vector<JointCheck> checks(joints.size());
    std::istringstream lines(probed.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string type, pts, duration;
        std::getline(fields, type, ',');
        std::getline(fields, pts, ',');
        std::getline(fields, duration, ',');
        // A packet without a time cannot be placed, and std::stod would throw on "N/A".
        if (pts.empty() || pts == "N/A")
            continue;
        const double start = std::stod(pts);
        const double end = start + (duration.empty() || duration == "N/A" ? 0 : std::stod(duration));
        for (size_t k = 0; k < joints.size(); ++k) {
            // Packets that start before the joint (a little slack for the
            // sound's frame edges) belong to the part before it.
            if (start >= joints[k] - 0.01)
                continue;
            double& at = type == "video" ? checks[k].videoEnd : checks[k].audioEnd;
            // Packets can come out of display order, so the latest end counts, not the last one
            // read. With joints 2 and 4, a video packet at 1.96 lasting 0.04 gives 2.0 for both;
            // one at 2.0 counts for the second only.
            at = std::max(at, end);
        }
    }
    return checks;
}

}  // namespace orvanta::test
