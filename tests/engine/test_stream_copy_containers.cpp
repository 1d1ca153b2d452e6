// Copying H.264 and HEVC as MP4 files hold them (length-prefixed, with
// B-frames) into containers that store start codes or count frames: the
// copy must be accepted and play back without one error.

#include <gtest/gtest.h>

#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

class StreamCopyContainers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        // veryfast writes B-frames: decode order differs from display order.
        for (const char* codec : {"libx264", "libx265"}) {
            const std::string file = dir_->file(std::string(codec) + ".mp4");
            ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=30", "-t", "1", "-c:v", codec,
                                "-preset", "veryfast", "-pix_fmt", "yuv420p", "-x265-params", "log-level=error",
                                file}));
        }
        // Matroska keeps times in milliseconds, which 60 fps does not divide.
        ASSERT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=60", "-t", "1", "-c:v", "libx264",
                            "-preset", "veryfast", "-pix_fmt", "yuv420p", dir_->file("libx264.mkv")}));
    }
    static void TearDownTestSuite() { delete dir_; }
    static TempDir* dir_;
    TempDir work_;
};

TempDir* StreamCopyContainers::dir_ = nullptr;

TEST_F(StreamCopyContainers, CopiesPlayBackWithoutErrors)
{
    struct Case {
        const char* encoder;
        const char* codec;  // as ffprobe names it
        const char* output;
        const char* source = ".mp4";
        const char* extra = "";
    };
    for (const Case& c : {Case{"libx264", "h264", "copy.avi"}, Case{"libx264", "h264", "copy.ts"},
                          Case{"libx264", "h264", "copy.h264"}, Case{"libx264", "h264", "copy.mkv"},
                          Case{"libx264", "h264", "copy.flv"}, Case{"libx265", "hevc", "copy.ts"},
                          Case{"libx265", "hevc", "copy.hevc"}, Case{"libx265", "hevc", "copy.mkv"},
                          Case{"libx264", "h264", "sixty.avi", ".mkv", " -t 1.024"}}) {
        SCOPED_TRACE(std::string(c.encoder) + " into " + c.output);
        const std::string source = dir_->file(std::string(c.encoder) + c.source);
        const std::string file = work_.file(std::string(c.codec) + "_" + c.output);
        EngineRun run;
        run.convert(source, "", file, std::string("-an -c:v copy") + c.extra);
        const ProbedFile probe = Ffprobe(file, true);
        ASSERT_TRUE(probe.ok);
        const ProbedStream* video = probe.first("video");
        ASSERT_TRUE(video);
        EXPECT_EQ(video->codecName, c.codec);
        EXPECT_EQ(video->frames, c.source == std::string(".mkv") ? 60 : 30);  // 1 s
        const ProgramResult decoded = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-f", "null", "-"});
        EXPECT_EQ(decoded.exitCode, 0);
        EXPECT_EQ(decoded.err, "");
    }
}

// A copy the container cannot hold is encoded with the container's codec.
TEST_F(StreamCopyContainers, ACopyTheContainerCannotHoldIsEncoded)
{
    const std::string file = work_.file("hevc.flv");
    EngineRun run;
    run.convert(dir_->file("libx265.mp4"), "", file, "-an -c:v copy");
    const ProbedFile probe = Ffprobe(file, true);
    ASSERT_TRUE(probe.ok);
    const ProbedStream* video = probe.first("video");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->codecName, "flv1");
    EXPECT_EQ(video->frames, 30);
}

}  // namespace
}  // namespace orvanta::test
