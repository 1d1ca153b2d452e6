// libFuzzer target for the subtitle reader: any bytes, read both as ASS and
// as SRT, must give entries sorted by start time without a crash, a hang or
// a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion/subtitle_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto kind : {orvanta::SubtitleKind::Ass, orvanta::SubtitleKind::Srt}) {
        std::vector<orvanta::TMySub> entries;
        orvanta::ReadSubtitleEntries(bytes, kind, entries);
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1].Start > entries[i].Start)
                __builtin_trap();
    }
    return 0;
}
