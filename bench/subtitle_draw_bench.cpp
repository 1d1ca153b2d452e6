// Burning one due two-line entry into a 1080p BGR frame, against copying
// that frame (the least any per-frame step costs). The entry's text is
// rendered once and then blended into each frame, so the steady cost is
// the blend over the text's area. Prints "subtitles draw_ratio=R" (target
// at most 2).

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_reader.h"

using namespace orvanta;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 15;
constexpr int kFramesPerRound = 40;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Step>
double MillisecondsPerFrame(Step&& step)
{
    const auto start = Clock::now();
    for (int i = 0; i < kFramesPerRound; ++i)
        step(i);
    return Milliseconds(Clock::now() - start) / kFramesPerRound;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    args.push_back(platformOption);
    args.push_back(platform);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QGuiApplication app(count, args.data());

    Bitmap source(1920, 1080);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.stride; ++x)
            source.row(y)[x] = static_cast<uint8_t>((x + y) & 0xFF);
    Bitmap frame = source;
    Bitmap copy = source;

    TDVDItem task;
    TMySub entry;
    entry.Font = DefaultSubtitleFont();
    entry.Start = 0;
    entry.End = 1000000000;
    entry.Text = "The first line of a subtitle entry\r\nand its second line, 字幕\r\n";
    task.SubtitleEntries = {entry};

    const auto firstStart = Clock::now();
    DrawSubtitles(frame, task, 0);
    const double firstMs = Milliseconds(Clock::now() - firstStart);

    std::vector<double> copyMs, drawMs;
    for (int round = 0; round < kRounds; ++round) {
        copyMs.push_back(MillisecondsPerFrame([&](int i) {
            std::memcpy(copy.pixels.data(), source.pixels.data(), source.pixels.size());
            copy.pixels[static_cast<size_t>(i)] ^= 1;  // keeps the copy from being dropped
        }));
        drawMs.push_back(MillisecondsPerFrame([&](int i) { DrawSubtitles(frame, task, i * 40000); }));
    }
    const double copyPerFrame = Median(copyMs);
    const double drawPerFrame = Median(drawMs);
    std::printf("1080p frame copy: %.3f ms, subtitle draw: %.3f ms (first frame, text rendered: %.2f ms)\n",
                copyPerFrame, drawPerFrame, firstMs);
    std::printf("subtitles draw_ratio=%.2f\n", drawPerFrame / copyPerFrame);
    return 0;
}
