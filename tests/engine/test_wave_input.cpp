// The "waveinput" input: samples handed over by a TWaveInputAdapter.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "engine/wave_input_adapter.h"
#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

// Samples reach the encoder from a callback instead of a file: the adapter's number, as text,
// takes the place of the file name, and the engine calls OnData until it returns false or the
// output is long enough. The adapter must therefore outlive the conversion. Bare samples carry no
// header, so these options describe them: 44100 samples of 2 channels and 2 bytes make 176400
// bytes a second.
constexpr const char* WaveOptions = "-f waveinput -ar 44100 -ac 2 -sample_fmt s16";

TEST(WaveInput, AdaptersHaveDistinctNumericHandles)
{
    TWaveInputAdapter a, b;
    EXPECT_GT(a.Handle(), 0);
    EXPECT_NE(a.Handle(), b.Handle());
    EXPECT_EQ(a.HandleText(), std::to_string(a.Handle()));
}

TEST(WaveInput, SilenceOfTheGivenLengthBecomesAWaveFile)
{
    TempDir dir;
    TWaveInputAdapter adapter;
    std::atomic<int> requests{0};
    // Samples of value 1 in every channel, more than the output wants.
    adapter.OnData = [&](uint8_t* buffer, int size) {
        // Each sample is two bytes with the low one first, so 1 followed by 0 is the value 1.
        for (int i = 0; i + 1 < size; i += 2) {
            buffer[i] = 1;
            buffer[i + 1] = 0;
        }
        // The cap ends the data if reading does not stop by itself, so the count below fails
        // instead of the test running forever.
        return ++requests <= 550000;
    };
    EngineRun run;
    const std::string out = dir.file("temp0.wav");
    run.convert(adapter.HandleText(), WaveOptions, out, "-t 3");
    const ProbedFile probe = Ffprobe(out);
    ASSERT_TRUE(probe.ok);
    const ProbedStream* audio = probe.first("audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->codecName, "pcm_s16le");
    EXPECT_EQ(audio->channels, 2);
    EXPECT_EQ(audio->sampleRate, 44100);
    EXPECT_NEAR(probe.duration, 3.0, 0.001);
    EXPECT_LT(requests, 1000);  // reading stops at the output's end

    const std::string bytes = ReadFile(out);
    ASSERT_GT(bytes.size(), 1000u);
    // The last byte but one is the low byte of the last sample.
    EXPECT_EQ(bytes[bytes.size() - 2], 1);  // the samples themselves arrive
}

TEST(WaveInput, TheEndOfTheDataEndsTheOutput)
{
    TempDir dir;
    TWaveInputAdapter adapter;
    int64_t delivered = 0;
    adapter.OnData = [&](uint8_t* buffer, int size) {
        if (delivered >= 44100 * 4)  // one second of stereo s16
            return false;
        std::memset(buffer, 0, size_t(size));
        delivered += size;
        return true;
    };
    EngineRun run;
    const std::string out = dir.file("short.wav");
    run.convert(adapter.HandleText(), WaveOptions, out, "");
    // Whole buffers are delivered, so the total may pass one second; the length is compared with
    // what was really handed over.
    EXPECT_NEAR(Ffprobe(out).duration, double(delivered) / (44100 * 4), 0.001);
}

TEST(WaveInput, AHandleWithoutAdapterIsRefused)
{
    std::string stale;
    {
        // Destroyed at the end of the block, leaving a number that once was a valid handle.
        TWaveInputAdapter gone;
        stale = gone.HandleText();
    }
    for (const std::string& name : {stale, std::string("0"), std::string("not-a-number")}) {
        TFFEncoder engine;
        TInputOptions in;
        in.Options = WaveOptions;
        EXPECT_LT(engine.AddTask(name, in), 0) << name;
        EXPECT_NE(engine.LastError().find("wave input"), std::string::npos) << engine.LastError();
    }
}

}  // namespace
}  // namespace orvanta::test
