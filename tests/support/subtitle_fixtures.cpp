/*
 * Builds the clips for burnt-in subtitle tests and measures the result by counting bright pixels
 * where the text belongs. The clip is dark, so bright pixels in the lower band point to drawn
 * text.
 */
#include "tests/support/subtitle_fixtures.h"

#include <sstream>

namespace orvanta::test {

namespace {
std::string File(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}
}  // namespace

std::string MakeSubtitleSrt(const std::string& folder, const std::string& name)
{
    const std::string file = File(folder, name);
    WriteFile(file, "1\r\n00:00:01,000 --> 00:00:02,000\r\nSUBTITLE\r\n");
    return file;
}

std::string MakeBlackClip(const std::string& folder, const std::string& name, bool withSubtitleTrack)
{
    const std::string out = File(folder, name);
    std::vector<std::string> args{"-f", "lavfi", "-i", "color=c=black:size=640x360:rate=10:duration=3,noise=alls=24:allf=t+u",
                                  "-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo:d=3"};
    // With explicit maps ffmpeg takes only the streams named, in this order, which makes the
    // subtitle stream 2.
    if (withSubtitleTrack)
        args.insert(args.end(), {"-i", MakeSubtitleSrt(folder, name + ".srt"), "-map", "0:v", "-map", "1:a", "-map",
                                 "2:s", "-c:s", "srt"});
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                             out});
    return Ffmpeg(args) ? out : std::string();
}

int BrightSubtitlePixels(const std::string& folder, const std::string& video, double second)
{
    std::ostringstream at;
    at << second;
    const std::string raw = File(folder, "band.gray");
    // For a height of 360 the crop starts at trunc(316.44) = 316 and keeps 44 rows, so a 640 wide
    // frame gives 28160 bytes, one per pixel.
    const ProgramResult r = RunProgram({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-ss", at.str(), "-i",
                                        video, "-frames:v", "1", "-vf", "crop=iw:ih-trunc(ih*0.879):0:trunc(ih*0.879)",
                                        "-f", "rawvideo", "-pix_fmt", "gray", raw});
    if (r.exitCode != 0)
        return -1;
    const std::string pixels = ReadFile(raw);
    // ffmpeg can succeed without writing a frame, as for a time past the end.
    if (pixels.empty())
        return -1;
    int bright = 0;
    for (char c : pixels)
        bright += static_cast<unsigned char>(c) > 128 ? 1 : 0;
    return bright;
}

}  // namespace orvanta::test
