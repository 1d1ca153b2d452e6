#include "tests/support/merge_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace orvanta::test {

namespace {

std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// While the flash lasts, as a filter's enable expression.
std::string DuringFlash(double seconds)
{
    return "gte(t," + Number(seconds - kFlashSeconds) + ")";
}

// A beep while the flash lasts, silence else.
std::string BeepSource(int sampleRate, double seconds)
{
    return "sine=frequency=1000:sample_rate=" + std::to_string(sampleRate) + ":duration=" + Number(seconds) +
           ",volume=volume=0:enable='not(" + DuringFlash(seconds) + ")'";
}

// Each "key=value" line of a metadata print after its "pts_time:" line,
// as (time, value) pairs.
std::vector<std::pair<double, double>> PrintedValues(const std::string& printed, const std::string& key)
{
    std::vector<std::pair<double, double>> values;
    std::istringstream lines(printed);
    double time = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("pts_time:");
        if (at != std::string::npos) {
            time = std::atof(line.c_str() + at + 9);
            continue;
        }
        if (line.rfind(key + "=", 0) == 0) {
            const std::string value = line.substr(key.size() + 1);
            values.emplace_back(time, value == "-inf" ? -1000.0 : std::atof(value.c_str()));
        }
    }
    return values;
}

std::string Printed(const std::string& file, const std::string& map, const std::string& filterOption,
                    const std::string& filters)
{
    return RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", file, "-map", map, filterOption,
                       filters, "-f", "null", "-"})
        .out;
}

// The frames of a file as ffprobe decodes them, timed from the file's
// start; a sound frame lasts as long as its samples, a picture whose
// duration the file does not give a frame, a frame the file gives no time
// (a program stream's last picture) follows the one before.
struct DecodedFrame {
    bool video = false;
    double start = 0, end = 0;
};

std::vector<DecodedFrame> DecodedFrames(const std::string& file)
{
    const ProbedFile facts = Ffprobe(file);
    const ProbedStream* sound = facts.first("audio");
    const double sampleRate = sound && sound->sampleRate > 0 ? sound->sampleRate : 0;
    const ProbedStream* picture = facts.first("video");
    const double frame = picture && picture->frameRateValue > 0 ? 1 / picture->frameRateValue : 0;
    const ProgramResult probed = RunProgram(
        {"ffprobe", "-v", "error", "-show_entries",
         "format=start_time:frame=media_type,best_effort_timestamp_time,pkt_duration_time,nb_samples", "-of",
         "compact=p=0", file});
    std::vector<DecodedFrame> frames;
    double fileStart = 0;
    std::istringstream lines(probed.out);
    for (std::string line; std::getline(lines, line);) {
        std::map<std::string, std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) {
            const size_t equals = field.find('=');
            if (equals != std::string::npos)
                fields[field.substr(0, equals)] = field.substr(equals + 1);
        }
        if (fields.count("media_type") == 0) {
            // The file's start comes last.
            fileStart = std::atof(fields["start_time"].c_str());
            continue;
        }
        DecodedFrame f;
        f.video = fields["media_type"] == "video";
        const std::string& at = fields["best_effort_timestamp_time"];
        const auto before =
            std::find_if(frames.rbegin(), frames.rend(), [&](const DecodedFrame& b) { return b.video == f.video; });
        if (!at.empty() && at != "N/A")
            f.start = std::atof(at.c_str());
        else if (before != frames.rend())
            f.start = before->end;
        else
            continue;
        const double samples = std::atof(fields["nb_samples"].c_str());
        const std::string& duration = fields["pkt_duration_time"];
        if (!f.video && samples > 0 && sampleRate > 0)
            f.end = f.start + samples / sampleRate;
        else
            f.end = f.start + (duration.empty() || duration == "N/A" ? frame : std::atof(duration.c_str()));
        frames.push_back(f);
    }
    for (DecodedFrame& f : frames) {
        f.start -= fileStart;
        f.end -= fileStart;
    }
    return frames;
}

}  // namespace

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

std::string MakeFlashClip(const TempDir& dir, const std::string& name, double seconds, int width, int height,
                          int fps, int sampleRate, int channels)
{
    const std::string out = dir.file(name);
    std::vector<std::string> args = {
        "-f", "lavfi", "-i",
        "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) + ":rate=" + std::to_string(fps) +
            ":duration=" + Number(seconds) + ",lutyuv=y=val/4,drawbox=color=white:thickness=fill:enable='" +
            DuringFlash(seconds) + "'"};
    if (sampleRate > 0)
        args.insert(args.end(), {"-f", "lavfi", "-i", BeepSource(sampleRate, seconds), "-c:a", "aac", "-ac",
                                 std::to_string(channels)});
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", out});
    return Ffmpeg(args) ? out : std::string();
}

std::string MakeBeepTone(const TempDir& dir, const std::string& name, double seconds, int sampleRate, int channels)
{
    const std::string out = dir.file(name);
    return Ffmpeg({"-f", "lavfi", "-i", BeepSource(sampleRate, seconds), "-ac", std::to_string(channels), out})
               ? out
               : std::string();
}

FlashesAndBeeps FindFlashesAndBeeps(const std::string& file)
{
    FlashesAndBeeps found;
    const auto pictures =
        PrintedValues(Printed(file, "0:v:0", "-vf", "signalstats,metadata=mode=print:key=lavfi.signalstats.YAVG:file=-"),
                      "lavfi.signalstats.YAVG");
    // Brightness in the picture's own depth (10-bit ProRes counts to 1023):
    // a flash is a quarter of the way from the darkest picture to the
    // brightest or more, so that a flash boxed into a wider frame counts.
    double darkest = 1e9, brightest = -1e9;
    for (const auto& picture : pictures) {
        darkest = std::min(darkest, picture.second);
        brightest = std::max(brightest, picture.second);
    }
    const double threshold = darkest + (brightest - darkest) / 4;
    const ProbedStream* video = Ffprobe(file).first("video");
    const double frame = video && video->frameRateValue > 0 ? 1 / video->frameRateValue : 0;
    found.frame = frame;
    bool lit = false;
    for (const auto& [time, brightness] : pictures) {
        const bool flash = brightness > threshold;
        if (flash && !lit)
            found.flashes.push_back(Span{time, time});
        if (flash)
            found.flashes.back().end = time + frame;
        lit = flash;
    }
    // Sound in 5 ms pieces.
    constexpr double kPiece = 0.005;
    double quietSince = -1;
    bool sounding = false;
    for (const auto& [time, level] : PrintedValues(
             Printed(file, "0:a:0", "-af",
                     "aresample=8000,aformat=channel_layouts=mono,asetnsamples=n=40:p=0,astats=metadata=1:reset=1,"
                     "ametadata=mode=print:key=lavfi.astats.Overall.RMS_level:file=-"),
             "lavfi.astats.Overall.RMS_level")) {
        if (level > -40) {
            if (!sounding && (found.beeps.empty() || time - quietSince >= 0.05))
                found.beeps.push_back(Span{time, time});
            found.beeps.back().end = time + kPiece;
            sounding = true;
        } else if (level < -50 && sounding) {
            sounding = false;
            quietSince = time;
        }
    }
    return found;
}

std::vector<JointCheck> EndsBeforeJoints(const std::string& file, const std::vector<double>& joints)
{
    std::vector<JointCheck> checks(joints.size());
    for (const DecodedFrame& f : DecodedFrames(file)) {
        for (size_t k = 0; k < joints.size(); ++k) {
            // Frames that start before the joint (a little slack for the
            // sound's frame edges) belong to the part before it.
            if (f.start >= joints[k] - 0.01)
                continue;
            double& end = f.video ? checks[k].videoEnd : checks[k].audioEnd;
            end = std::max(end, f.end);
        }
    }
    return checks;
}

double PlayedSeconds(const std::string& file)
{
    double first = 1e9, last = 0;
    for (const DecodedFrame& f : DecodedFrames(file)) {
        first = std::min(first, f.start);
        last = std::max(last, f.end);
    }
    return last > first ? last - first : 0;
}

}  // namespace orvanta::test
