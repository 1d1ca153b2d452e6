// The engine's join of a merge: parts of every kind of container joined by
// stream copy into one file whose timestamps run on across the parts, and
// parts that cannot be joined refused with the reason.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sstream>

#include "engine/ff_encoder.h"
#include "engine/flac_frames.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::TempDir;

struct Joined {
    bool finished = false;
    std::string failure;
};

// Joins inputs into output as the merge's join step does, waiting for it.
Joined Join(const std::vector<std::string>& inputs, const std::string& output, const std::string& options = {})
{
    TFFEncoder engine;
    std::mutex mutex;
    std::condition_variable ended;
    bool allEnded = false;
    Joined result;
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        std::lock_guard lock(mutex);
        if (info.TaskIndex >= 0) {
            result.finished = info.Finished;
            result.failure = info.FailMessage;
        } else {
            allEnded = true;
        }
        ended.notify_all();
    };
    TInputOptions first;
    first.FileName = inputs.front();
    const int task = engine.AddTask(inputs.front(), first);
    bool queued = task >= 0;
    for (size_t i = 1; queued && i < inputs.size(); ++i) {
        TInputOptions more;
        more.FileName = inputs[i];
        queued = engine.AddInput(task, inputs[i], more) >= 0;
    }
    TOutputOptions out;
    out.FileName = output;
    out.Options = options + " -c:v copy -c:a copy";
    out.Join = true;
    queued = queued && engine.SetOutput(task, output, out) >= 0 && engine.StartTask(1);
    if (!queued) {
        result.failure = engine.LastError();
        return result;
    }
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return allEnded; });
    return result;
}

// Each stream's packet timestamps (showing, else decoding) in file order
// must rise: the ffmpeg program decodes them to a null output without a word.
void ExpectCleanDecode(const std::string& file)
{
    const test::ProgramResult decoded =
        test::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", file, "-f", "null", "-"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
}

std::vector<std::string> Lavfi(const std::string& video, const std::string& audio)
{
    std::vector<std::string> args;
    if (!video.empty())
        args.insert(args.end(), {"-f", "lavfi", "-i", video});
    if (!audio.empty())
        args.insert(args.end(), {"-f", "lavfi", "-i", audio});
    return args;
}

struct Kind {
    const char* name;
    const char* ext;
    std::vector<std::string> codecs;  // the ffmpeg program's options for the parts
    bool video;
    // A sound frame's seconds: a part's last frame, padded, is heard whole.
    double soundFrame;
};

TEST(MergeJoin, EveryContainersPartsJoinWithTimestampsRunningOn)
{
    const Kind kinds[] = {
        // Matroska gives a B-frame stream's first pictures no decoding time.
        {"mkv", ".mkv", {"-c:v", "libx264", "-preset", "veryfast", "-bf", "2", "-c:a", "ac3"}, true, 0.032},
        // H.263 codes its own pixel aspect (12:11), the container another.
        {"3gp", ".3gp", {"-c:v", "h263", "-s", "176x144", "-c:a", "aac", "-ar", "8000", "-ac", "1"}, true, 0.128},
        {"mpeg-ps", ".mpg", {"-c:v", "mpeg2video", "-c:a", "ac3"}, true, 0.032},
        {"realmedia", ".rm", {"-c:v", "rv10", "-c:a", "ac3"}, true, 0.032},
        {"avi ac3", ".avi", {"-c:v", "mpeg4", "-c:a", "ac3"}, true, 0.032},
        // Ogg times the sound by its granules; Opus starts with priming.
        {"opus", ".opus", {"-c:a", "libopus"}, false, 0.02},
        {"vorbis", ".ogg", {"-c:a", "libvorbis"}, false, 0.043},
        // FLAC frames carry their own numbers.
        {"flac", ".flac", {"-c:a", "flac"}, false, 0},
        {"aac in mp4", ".m4a", {"-c:a", "aac"}, false, 0.021},
    };
    TempDir dir;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> parts;
        double total = 0;
        for (const double seconds : {0.4, 0.6}) {
            const std::string length = std::to_string(seconds);
            const std::string part = dir.file(std::string(kind.name) + "-" + length + kind.ext);
            std::vector<std::string> args =
                Lavfi(kind.video ? "testsrc2=size=176x144:rate=25:duration=" + length : "",
                      "sine=frequency=500:sample_rate=48000:duration=" + length);
            args.insert(args.end(), kind.codecs.begin(), kind.codecs.end());
            args.insert(args.end(), {"-t", length, part});
            ASSERT_TRUE(test::Ffmpeg(args)) << part;
            parts.push_back(part);
            total += test::Ffprobe(part).duration;
        }
        parts.push_back(parts.front());  // a part given twice is joined twice
        total += test::Ffprobe(parts.front()).duration;
        const std::string out = dir.file(std::string(kind.name) + "-joined" + kind.ext);
        const Joined joined = Join(parts, out);
        ASSERT_TRUE(joined.finished) << joined.failure;
        const test::ProbedFile probed = test::Ffprobe(out);
        EXPECT_EQ(probed.count("video"), kind.video ? 1 : 0);
        EXPECT_EQ(probed.count("audio"), 1);
        // Each of the two joints may keep a sound frame of padding.
        EXPECT_NEAR(probed.duration, total + kind.soundFrame, kind.soundFrame + 0.05);
        ExpectCleanDecode(out);
    }
}

TEST(MergeJoin, PartsThatDoNotMatchAreRefusedWithTheReason)
{
    TempDir dir;
    const auto clip = [&](const std::string& name, const std::string& size, bool sound, bool picture = true) {
        std::vector<std::string> args = Lavfi(picture ? "testsrc2=size=" + size + ":rate=25:duration=0.3" : "",
                                              sound ? "sine=sample_rate=44100:duration=0.3" : "");
        if (picture)
            args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
        if (sound)
            args.insert(args.end(), {"-c:a", "aac"});
        args.push_back(dir.file(name));
        EXPECT_TRUE(test::Ffmpeg(args));
        return dir.file(name);
    };
    const std::string small = clip("small.mp4", "160x120", true);
    struct Case {
        std::vector<std::string> parts;
        const char* reason;
    } cases[] = {
        {{small, clip("large.mp4", "320x240", true)}, "its video (h264 320x240) differs from the first part's (h264 160x120)"},
        {{small, clip("mute.mp4", "160x120", false)}, "it has no audio stream, as the parts before it have"},
        {{clip("song.m4a", "", true, false), small}, "it has a video stream, which the parts before it have not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string out = dir.file("refused.mp4");
        const Joined joined = Join(c.parts, out);
        EXPECT_FALSE(joined.finished);
        EXPECT_NE(joined.failure.find(c.reason), std::string::npos) << joined.failure;
        EXPECT_FALSE(test::FileExists(out));
    }
}

TEST(MergeJoin, FlacFramesAreNumberedByTheirFirstSample)
{
    TempDir dir;
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "sine=sample_rate=44100:duration=0.5", "-c:a", "flac",
                              dir.file("tone.flac")}));
    // The joined STREAMINFO: its lengths summed, its block sizes from 16.
    const test::ProgramResult info = test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "stream=duration_ts", "-of", "csv=p=0", dir.file("tone.flac")});
    const Joined joined = Join({dir.file("tone.flac"), dir.file("tone.flac")}, dir.file("twice.flac"));
    ASSERT_TRUE(joined.finished) << joined.failure;
    const test::ProgramResult twice = test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "stream=duration_ts", "-of", "csv=p=0", dir.file("twice.flac")});
    EXPECT_EQ(std::stoll(twice.out), 2 * std::stoll(info.out));
    // Every frame's time, read from its own header, follows the one before.
    const test::ProgramResult packets = test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "packet=pts,duration", "-of", "csv=p=0", dir.file("twice.flac")});
    std::istringstream lines(packets.out);
    int64_t expected = 0;
    int frames = 0;
    for (std::string line; std::getline(lines, line); ++frames) {
        const size_t comma = line.find(',');
        EXPECT_EQ(std::stoll(line.substr(0, comma)), expected) << "frame " << frames;
        expected += std::stoll(line.substr(comma + 1));
    }
    EXPECT_GT(frames, 4);
    EXPECT_EQ(expected, 2 * std::stoll(info.out));

    // A packet holding no FLAC frame is left as it is.
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 16), 0);
    std::fill(packet->data, packet->data + 16, uint8_t{0x55});
    int samples = 0;
    EXPECT_FALSE(RenumberFlacFrame(packet, 4096, samples));
    EXPECT_EQ(packet->size, 16);
    av_packet_free(&packet);
    EXPECT_TRUE(JoinedFlacStreamInfo({{1, 2, 3}}).empty());
}

}  // namespace
}  // namespace orvanta
