// The effect chain's cost. Each effect runs on a whole 1920x1080 frame on
// one core and is compared with a plain copy of the same region (the floor);
// then a whole 1080p conversion with one effect is compared with the same
// conversion without it.
//
//   effects_bench [CLIP]   CLIP: a 1080p video; made here when absent
//
// Prints one line per effect and, last,
// "effects worst_lut_ratio=R conversion_ratio=C".

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sched.h>
#include <string>
#include <vector>

#include "core/task_record.h"
#include "editing/effect_chain.h"
#include "editing/effect_values.h"
#include "editing/output_effects.h"
#include "engine/ff_encoder.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvanta::Bitmap;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A busy picture: gradients and a pattern that moves with frame.
void Paint(uint8_t* bgr, int stride, int frame)
{
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* p = bgr + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < kWidth; ++x, p += 3) {
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>(((x + frame * 7) ^ (y + frame * 3)) & 0xFF);
        }
    }
}

// Seconds per call of work, the best of a few rounds of reps calls.
template <typename Work>
double SecondsPerCall(int reps, Work&& work)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < reps; ++i)
            work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / reps);
    }
    return best;
}

// Two seconds of raw 1080p YUV4MPEG2 in folder/source.y4m, which our engine
// then encodes into the clip the conversions read.
bool MakeRawSource(const std::string& folder)
{
    const std::string raw = folder + "/source.y4m";
    std::FILE* out = std::fopen(raw.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "YUV4MPEG2 W%d H%d F25:1 Ip A1:1 C420jpeg\n", kWidth, kHeight);
    std::vector<uint8_t> planes(static_cast<size_t>(kWidth * kHeight * 3 / 2));
    for (int f = 0; f < 50; ++f) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                planes[static_cast<size_t>(y * kWidth + x)] =
                    static_cast<uint8_t>(((x + f * 9) ^ (y + f * 4)) & 0xFF);
        std::memset(planes.data() + kWidth * kHeight, 128, static_cast<size_t>(kWidth * kHeight / 2));
        std::fputs("FRAME\n", out);
        std::fwrite(planes.data(), 1, planes.size(), out);
    }
    std::fclose(out);
    return true;
}

// Converts input to output with libx264; with hook, every output frame is
// handed to the video output hook, and with effects as well the chain draws
// into it. Seconds, or -1 on failure.
double Convert(const std::string& input, const std::string& output, bool hook, orvanta::OutputEffects* effects,
               const orvanta::TDVDItem& task)
{
    std::filesystem::remove(output);
    orvanta::TFFEncoder engine;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false, failed = false;
    engine.OnTerminate = [&](const orvanta::TTerminateInfo& info) {
        std::lock_guard lock(mutex);
        failed |= info.Failed;
        if (info.Failed)
            std::fprintf(stderr, "conversion failed: %s\n", info.FailMessage.c_str());
        if (info.TaskIndex == -1) {
            done = true;
            ended.notify_all();
        }
    };
    engine.OnVideoOutputHook = [&](orvanta::THookInfo& info) {
        if (effects)
            effects->Draw(*info.Frame, task);
    };
    const auto start = Clock::now();
    const int index = engine.AddTask(input, orvanta::TInputOptions{});
    orvanta::TOutputOptions options;
    options.Options = " -c:v libx264 -an";
    options.VideoOutputHook = hook;
    if (index < 0 || engine.SetOutput(index, output, options) < 0 || !engine.StartTask(1)) {
        std::fprintf(stderr, "%s\n", engine.LastError().c_str());
        return -1;
    }
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return done; });
    return failed ? -1 : std::chrono::duration<double>(Clock::now() - start).count();
}

// Holds the calling thread to the first core it may run on while alive and
// gives it back all of them after: the effects are timed on one core, the
// conversions with every core the machine lends the encoder.
class OneCore {
public:
    OneCore()
    {
        if (sched_getaffinity(0, sizeof(all_), &all_) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all_)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                held_ = sched_setaffinity(0, sizeof(one), &one) == 0;
                return;
            }
        }
    }
    ~OneCore()
    {
        if (held_)
            sched_setaffinity(0, sizeof(all_), &all_);
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t all_{};
    bool held_ = false;
};

// Times every effect on one frame, on one core; prints a line for each and
// returns the worst ratio of the lookup-table effects to the copy.
double TimeEffects()
{
    const OneCore oneCore;
    Bitmap frame(kWidth, kHeight);
    Paint(frame.pixels.data(), frame.stride, 0);
    const Bitmap original = frame;
    Bitmap copy(kWidth, kHeight);
    const double copySeconds = SecondsPerCall(20, [&] {
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(copy.row(y), frame.row(y), static_cast<size_t>(kWidth) * 3);
    });
    const double mpix = static_cast<double>(kWidth) * kHeight / 1e6;
    std::printf("copy 1920x1080 mpix_per_s=%.1f\n", mpix / copySeconds);

    // A flat grey stand-in for the old-film clip, so Old film costs its
    // scaling and blend without decoding.
    struct GreyClip : orvanta::OverlayFrames {
        bool NextFrame(Bitmap& f) override
        {
            if (f.empty()) {
                f.allocate(160, 120);
                std::fill(f.pixels.begin(), f.pixels.end(), 230);
            }
            return true;
        }
    } clip;
    orvanta::EffectChain chain(&clip, 1);
    const std::vector<std::string> lookupEffects{"highlight", "darken", "grayscale", "bright"};
    double worstLut = 0;
    for (const std::string& name : orvanta::EffectNames()) {
        const orvanta::EffectValues values = *orvanta::EffectByName(name);
        const double seconds = SecondsPerCall(5, [&] {
            frame.pixels = original.pixels;
            chain.Apply(frame, values, {0, 0, kWidth, kHeight});
        }) - copySeconds;  // the restore above is one copy
        const double ratio = seconds / copySeconds;
        if (std::find(lookupEffects.begin(), lookupEffects.end(), name) != lookupEffects.end())
            worstLut = std::max(worstLut, ratio);
        std::printf("effect %s mpix_per_s=%.1f copy_ratio=%.2f\n", name.c_str(), mpix / seconds, ratio);
    }
    return worstLut;
}

}  // namespace

int main(int argc, char** argv)
{
    const double worstLut = TimeEffects();

    // A whole conversion with and without one effect.
    const std::string folder = (std::filesystem::temp_directory_path() / "orvanta_effects_bench").string();
    std::filesystem::create_directories(folder);
    std::string clipFile = argc > 1 ? argv[1] : folder + "/clip.mp4";
    if (argc <= 1) {
        orvanta::TDVDItem none;
        if (!MakeRawSource(folder) || Convert(folder + "/source.y4m", clipFile, false, nullptr, none) < 0)
            return 1;
    }
    orvanta::OutputEffects effects(folder);  // no old-film clip needed for grayscale
    orvanta::TDVDItem task;
    orvanta::StoreEffectValues(*orvanta::EffectByName("grayscale"), task);
    task.SourceWidth = kWidth;
    task.SourceHeight = kHeight;
    // The hook alone (frames converted to BGR and back by the engine) shows
    // how much of the difference is the chain's own.
    double plain = 1e9, hookOnly = 1e9, withEffect = 1e9;
    // The best of five interleaved rounds: one conversion of a 2 s clip is
    // short enough for a busy machine to blur the difference.
    for (int round = 0; round < 5; ++round) {
        plain = std::min(plain, Convert(clipFile, folder + "/plain.mp4", false, nullptr, task));
        hookOnly = std::min(hookOnly, Convert(clipFile, folder + "/hook.mp4", true, nullptr, task));
        withEffect = std::min(withEffect, Convert(clipFile, folder + "/effect.mp4", true, &effects, task));
    }
    if (plain <= 0 || hookOnly <= 0 || withEffect <= 0)
        return 1;
    std::printf("conversion 1080p plain_s=%.2f hook_only_s=%.2f grayscale_s=%.2f\n", plain, hookOnly, withEffect);
    std::printf("effects worst_lut_ratio=%.2f conversion_ratio=%.2f\n", worstLut, withEffect / plain);
    std::filesystem::remove_all(folder);
    return 0;
}
