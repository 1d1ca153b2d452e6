// Damaged or unusual inputs that must still end in bounded memory and time:
// a frame that lasts an hour under a constant-rate target, timestamps that
// jump, sources that are not regular files, names that look like URLs.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/ff_decoder.h"
#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// AddressSanitizer reserves terabytes of address space and keeps freed
// memory in quarantine: no address-space ceiling, and a looser bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
constexpr long PeakBoundMb = Sanitized ? 1200 : 400;

// Runs body in a forked child and returns its peak resident size in MB
// (-1 when the child did not exit with 0). The parent's own memory does not
// count, and a runaway child cannot take the test runner with it.
long ChildPeakMb(const std::function<bool()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // A hard ceiling well above the bound checked, so that a runaway
        // allocation ends the child instead of the machine.
        if (!Sanitized) {
            rlimit limit{size_t(4) << 30, size_t(4) << 30};
            setrlimit(RLIMIT_AS, &limit);
        }
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024;
}

// One converted task run in this process; true when it finished.
bool Converts(const std::string& input, const std::string& output, const std::string& options)
{
    EngineRun run;
    TInputOptions in;
    const int index = run.engine.AddTask(input, in);
    TOutputOptions record;
    record.Options = options;
    if (index < 0 || run.engine.SetOutput(index, output, record) < 0 || !run.engine.StartTask(1) ||
        !run.waitForEnd())
        return false;
    return run.endOf(index).Finished;
}

// Moves FLV tag timestamps at or after fromMs by addMs: every audio and
// video tag, or only the first of one kind (tag type 8 audio, 9 video).
void ShiftFlvTimestamps(const std::string& path, uint32_t fromMs, uint32_t addMs, int onlyFirstOfType)
{
    std::string data = ReadFile(path);
    auto byte = [&](size_t at) { return uint32_t(uint8_t(data[at])); };
    size_t at = ((byte(5) << 24) | (byte(6) << 16) | (byte(7) << 8) | byte(8)) + 4;
    bool shiftedOne = false;
    while (at + 11 <= data.size()) {
        const uint32_t type = byte(at);
        const uint32_t size = (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
        uint32_t ms = (byte(at + 7) << 24) | (byte(at + 4) << 16) | (byte(at + 5) << 8) | byte(at + 6);
        const bool media = type == 8 || type == 9;
        const bool chosen = onlyFirstOfType == 0 || (int(type) == onlyFirstOfType && !shiftedOne);
        if (media && ms >= fromMs && chosen) {
            ms += addMs;
            data[at + 4] = char(ms >> 16);
            data[at + 5] = char(ms >> 8);
            data[at + 6] = char(ms);
            data[at + 7] = char(ms >> 24);
            shiftedOne = true;
        }
        at += 11 + size + 4;
    }
    WriteFile(path, data);
}

class HostileInput : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(HostileInput, LongFrameUnderConstantRateIsRepeatedWithoutQueueing)
{
    // One picture that lasts long (the AVI's rate is one frame per that
    // many seconds) and a second of sound; the DVD target's 25 fps repeats
    // the picture. An hour cut to 3 s, and two minutes in whole, where every
    // repeated picture passes through.
    struct Case {
        int frameSeconds;
        const char* options;
        double seconds;
    };
    for (const Case& c : {Case{3600, "-target pal-dvd -t 3", 3.0}, Case{120, "-target pal-dvd", 120.0}}) {
        SCOPED_TRACE(c.options);
        const std::string rate = "1/" + std::to_string(c.frameSeconds);
        const std::string source = dir_.file("long" + std::to_string(c.frameSeconds) + ".avi");
        ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=" + rate, "-f", "lavfi", "-i", "sine=d=1",
                            "-frames:v", "1", "-c:v", "mpeg4", "-c:a", "pcm_s16le", "-r", rate, source}));
        ASSERT_NEAR(Ffprobe(source).duration, c.frameSeconds, 1);

        const std::string output = dir_.file("out" + std::to_string(c.frameSeconds) + ".mpg");
        const long peak = ChildPeakMb([&] { return Converts(source, output, c.options); });
        ASSERT_GT(peak, 0) << "the conversion failed or was killed";
        EXPECT_LT(peak, PeakBoundMb);
        const ProbedFile probe = Ffprobe(output);
        ASSERT_TRUE(probe.ok);
        EXPECT_NEAR(probe.duration, c.seconds, 0.5);
        ASSERT_TRUE(probe.first("video"));
        EXPECT_EQ(probe.first("video")->width, 720);
    }
}

TEST_F(HostileInput, TimestampsThatJumpAreDiscontinuitiesNotHoursOfOutput)
{
    // 4 s of FLV whose tags from 2 s on are moved 67,109 s on: all of them,
    // one video tag alone, one audio tag alone. The output's -t only stops
    // a run that would otherwise fill the gap.
    const std::string clean = dir_.file("clean.flv");
    ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=4", "-f", "lavfi", "-i", "sine=d=4",
                        "-c:v", "flv1", "-c:a", "mp3", "-ar", "44100", clean}));
    const std::string original = ReadFile(clean);
    struct Case {
        const char* name;
        int onlyFirstOfType;
    };
    for (const Case& c : {Case{"all", 0}, Case{"video", 9}, Case{"audio", 8}}) {
        SCOPED_TRACE(c.name);
        const std::string source = dir_.file(std::string("jump-") + c.name + ".flv");
        WriteFile(source, original);
        ShiftFlvTimestamps(source, 2000, 67109000, c.onlyFirstOfType);
        const std::string output = dir_.file(std::string("jump-") + c.name + ".mp4");
        EngineRun run;
        run.convert(source, "", output, "-t 20 -b:v 200k");
        const ProbedFile probe = Ffprobe(output, true);
        ASSERT_TRUE(probe.ok);
        EXPECT_NEAR(probe.duration, 4.0, 0.25);
        ASSERT_TRUE(probe.first("video") && probe.first("audio"));
        EXPECT_NEAR(double(probe.first("video")->frames), 100, 2);
        EXPECT_NEAR(probe.first("audio")->duration, 4.0, 0.25);
    }
}

TEST_F(HostileInput, SourcesThatAreNotRegularFilesAreRefusedAtOnce)
{
    const std::string clip = MakeMp4(dir_, "clip.mp4", 1.0);
    const std::string fifo = dir_.file("fifo.mp4");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody ever writes: opening it would block
    const std::string folder = dir_.file("folder.mp4");
    std::filesystem::create_directory(folder);
    const std::string link = dir_.file("link.mp4");
    std::filesystem::create_symlink(clip, link);
    struct Case {
        std::string name;
        const char* reason;  // empty: accepted
    };
    for (const Case& c : {Case{fifo, "is a FIFO, not a regular file"}, Case{folder, "is a folder, not a regular file"},
                          Case{"/dev/null", "is a device, not a regular file"},
                          Case{dir_.file("missing.mp4"), "No such file or directory"}, Case{link, ""}}) {
        SCOPED_TRACE(c.name);
        TFFEncoder engine;
        const int index = engine.AddTask(c.name, TInputOptions{});
        TFFDecoder decoder;
        const bool loaded = decoder.LoadFile(c.name);
        if (*c.reason == 0) {
            EXPECT_GE(index, 0) << engine.LastError();
            EXPECT_TRUE(loaded) << decoder.LastError();
            continue;
        }
        EXPECT_LT(index, 0);
        EXPECT_EQ(engine.LastError(), c.name + ": " + c.reason);
        EXPECT_FALSE(loaded);
        EXPECT_NE(decoder.LastError().find(c.reason), std::string::npos) << decoder.LastError();
    }
}

// Runs the test's body in folder as the working folder.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

TEST_F(HostileInput, RelativeNamesThatLookLikeUrlsAreLocalFiles)
{
    const std::string clip = ReadFile(MakeMp4(dir_, "clip.mp4", 1.0));
    WorkingFolder here(dir_.path());
    struct Case {
        const char* input;
        const char* output;
        const char* options;
    };
    // "concat:" would read a.mp4 and b.mp4, "pipe:" standard input or output.
    WriteFile("a.mp4", "not this one");
    WriteFile("b.mp4", "nor this one");
    for (const Case& c : {Case{"10:30.mkv", "11:45.mkv", ""}, Case{"Track1:intro.mkv", "Track2:outro.mp4", ""},
                          Case{"concat:a.mp4|b.mp4", "concat:c.mp4|d.mp4", ""}, Case{"pipe:0", "pipe:", "-f mp4"},
                          Case{"file:x.mp4", "file:y.mp4", ""}}) {
        SCOPED_TRACE(c.input);
        WriteFile(c.input, clip);
        EngineRun run;
        run.convert(c.input, "", c.output, c.options);
        const ProbedFile probe = Ffprobe(dir_.file(c.output));
        ASSERT_TRUE(probe.ok);
        EXPECT_NEAR(probe.duration, 1.0, 0.1);
        EXPECT_TRUE(probe.first("video") && probe.first("audio"));
    }
}

TEST_F(HostileInput, AnOutputWithoutTheVideoItsSourceHasFails)
{
    // The video ends after 1 s, the sound goes on to 3 s: a part from 2 s
    // holds no picture.
    const std::string source = dir_.file("short-video.ts");
    ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=1", "-f", "lavfi", "-i", "sine=d=3", "-c:v",
                        "mpeg2video", "-c:a", "mp2", source}));
    EngineRun run;
    const std::string output = dir_.file("no-video.mp4");
    const int index = run.add(source, "-ss 2", output, "");
    ASSERT_TRUE(run.run());
    const TTerminateInfo end = run.endOf(index);
    EXPECT_TRUE(end.Failed);
    EXPECT_FALSE(end.Finished);
    EXPECT_NE(end.FailMessage.find("No video frame"), std::string::npos) << end.FailMessage;
    EXPECT_FALSE(FileExists(output));

    // The same part without video asked for is a sound file.
    EngineRun audioOnly;
    audioOnly.convert(source, "-ss 2", dir_.file("sound.mp4"), "-vn");
    EXPECT_NEAR(Ffprobe(dir_.file("sound.mp4")).duration, 1.0, 0.1);
}

TEST_F(HostileInput, PicturesLargerThanAnyEncoderTakesAreRefusedBeforeTheFirstFrame)
{
    const std::string clip = MakeMp4(dir_, "clip.mp4", 1.0);
    struct Case {
        const char* options;
        const char* size;
    };
    // A pad that a scale takes back down still makes its giant frames first;
    // sizes given as numbers or as expressions.
    for (const Case& c : {Case{"-vf pad=320:1560000,scale=320:240", "320x1560000"},
                          Case{"-vf pad=iw:ih*6500,scale=320:240", "320x1560000"},
                          Case{"-vf pad=1048736:240", "1048736x240"}, Case{"-s 16000x16000", "16000x16000"}}) {
        SCOPED_TRACE(c.options);
        EngineRun run;
        const std::string output = dir_.file("giant.mp4");
        const int index = run.add(clip, "", output, c.options);
        ASSERT_TRUE(run.run());
        const TTerminateInfo end = run.endOf(index);
        EXPECT_TRUE(end.Failed);
        EXPECT_NE(end.FailMessage.find(std::string("makes pictures of ") + c.size + ", larger than the engine allows"),
                  std::string::npos)
            << end.FailMessage;
        EXPECT_FALSE(FileExists(output));
    }
}

}  // namespace
}  // namespace orvanta::test
