// libFuzzer target for subtitle files from reading to drawing: any bytes,
// read both as ASS and as SRT (whatever their encoding), must give entries
// sorted by start time, and drawing them on small frames (odd sizes, 24 and
// 32 bits) at the times they are due must stay inside the frame, all
// without a crash, a hang or a sanitizer report.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_reader.h"

namespace {

// Entries whose times are drawn per input: a busy file's first few, which
// keeps each run short.
constexpr size_t kDrawnTimes = 6;

struct FrameSize {
    int32_t width, height, bits;
};

// Fixed small sizes, and one that follows the input so the fuzzer moves it
// over 2x2 .. 64x48.
std::vector<FrameSize> FrameSizes(std::string_view bytes)
{
    uint32_t hash = 2166136261u;
    for (const char c : bytes.substr(0, 64))
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return {{2, 2, 24}, {3, 5, 32}, {64, 48, 24},
            {2 + static_cast<int32_t>(hash % 63), 2 + static_cast<int32_t>((hash >> 8) % 47), hash & 0x10000 ? 32 : 24}};
}

// Draws the entries at the times their first ones start and end; the
// padding beyond each row (and after the last) must stay as it was.
void DrawOnSmallFrames(const std::vector<orvanta::TMySub>& entries, std::string_view bytes)
{
    std::vector<int64_t> times;
    for (size_t i = 0; i < entries.size() && times.size() < 2 * kDrawnTimes; ++i)
        times.insert(times.end(), {entries[i].Start, entries[i].End});
    for (const FrameSize& size : FrameSizes(bytes)) {
        orvanta::TDVDItem task;
        task.SubtitleEntries = entries;
        orvanta::Bitmap frame(size.width, size.height, size.bits);
        for (const int64_t t : times) {
            orvanta::DrawSubtitles(frame, task, t);
            if (task.SubtitleCursor < 0 || task.SubtitleCursor > static_cast<int32_t>(entries.size()))
                __builtin_trap();
        }
        for (int32_t y = 0; y < frame.height; ++y)
            for (int32_t x = frame.rowBytes(); x < frame.stride; ++x)
                if (frame.row(y)[x] != 0)
                    __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text is drawn by Qt's painter, which needs fonts and so an application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto kind : {orvanta::SubtitleKind::Ass, orvanta::SubtitleKind::Srt}) {
        std::vector<orvanta::TMySub> entries;
        orvanta::ReadSubtitleEntries(bytes, kind, entries);
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1].Start > entries[i].Start)
                __builtin_trap();
        DrawOnSmallFrames(entries, bytes);
    }
    return 0;
}
