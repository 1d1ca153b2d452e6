// Burning subtitles into 1080p BGR frames, two ratios:
// - one due two-line entry against copying the frame (the least any
//   per-frame step costs): "subtitles draw_ratio=R" (target at most 2). The
//   entry's text is rendered once and then blended into each frame, so the
//   steady cost is the blend over the text's area.
// - fifty two-line entries due at once against that one entry: "subtitles
//   many_ratio=R" (target at most 3). A band draws only the last
//   kMostSubtitlesInBand of the entries due together in it and renders each
//   once, so a file with a pile of simultaneous entries costs about what a
//   busy scene does.

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_reader.h"
#include "conversion/subtitle_sprites.h"

using namespace orvanta;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 15;
constexpr int kFramesPerRound = 40;
constexpr int kManyEntries = 50;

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

TMySub Entry(int number)
{
    TMySub entry;
    entry.Font = DefaultSubtitleFont();
    entry.Start = 0;
    entry.End = 1000000000;
    entry.Text = "The first line of subtitle entry " + std::to_string(number) + "\r\nand its second line, 字幕\r\n";
    return entry;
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
        for (int x = 0; x < source.rowBytes(); ++x)
            source.row(y)[x] = static_cast<uint8_t>((x + y) & 0xFF);
    Bitmap frame = source;
    Bitmap copy = source;

    TDVDItem one;
    one.SubtitleEntries = {Entry(kManyEntries)};
    TDVDItem many;
    for (int i = 1; i <= kManyEntries; ++i)
        many.SubtitleEntries.push_back(Entry(i));

    const auto firstStart = Clock::now();
    DrawSubtitles(frame, one, 0);
    const double firstMs = Milliseconds(Clock::now() - firstStart);
    const auto manyStart = Clock::now();
    DrawSubtitles(frame, many, 0);
    const double manyFirstMs = Milliseconds(Clock::now() - manyStart);
    const uint64_t rendered = SubtitleSpritesRendered();

    std::vector<double> copyMs, drawMs, manyMs;
    for (int round = 0; round < kRounds; ++round) {
        copyMs.push_back(MillisecondsPerFrame([&](int i) {
            std::memcpy(copy.pixels.data(), source.pixels.data(), source.pixels.size());
            copy.pixels[static_cast<size_t>(i)] ^= 1;  // keeps the copy from being dropped
        }));
        drawMs.push_back(MillisecondsPerFrame([&](int i) { DrawSubtitles(frame, one, i * 40000); }));
        manyMs.push_back(MillisecondsPerFrame([&](int i) { DrawSubtitles(frame, many, i * 40000); }));
    }
    const double copyPerFrame = Median(copyMs);
    const double drawPerFrame = Median(drawMs);
    const double manyPerFrame = Median(manyMs);
    std::printf("1080p frame copy: %.3f ms, subtitle draw: %.3f ms (first frame, text rendered: %.2f ms)\n",
                copyPerFrame, drawPerFrame, firstMs);
    std::printf("%d entries due at once: %.3f ms per frame (first frame: %.2f ms); %llu entries rendered in all, "
                "%llu since\n",
                kManyEntries, manyPerFrame, manyFirstMs, static_cast<unsigned long long>(rendered),
                static_cast<unsigned long long>(SubtitleSpritesRendered() - rendered));
    std::printf("subtitles draw_ratio=%.2f\n", drawPerFrame / copyPerFrame);
    std::printf("subtitles many_ratio=%.2f\n", manyPerFrame / drawPerFrame);
    return 0;
}
