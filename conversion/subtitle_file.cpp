#include "conversion/subtitle_file.h"

#include <fstream>

#include "conversion/subtitle_reader.h"

namespace orvanta {

namespace {

// Subtitle files are text of a few megabytes at most; anything far larger
// is not one, and reading it would only hold the run up.
constexpr std::streamoff kLargestFile = 256LL * 1024 * 1024;

bool ReadWholeFile(const std::string& fileName, std::string& bytes)
{
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size)) || size == 0;
}

}  // namespace

bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task)
{
    task.SubtitleEntries.clear();
    task.SubtitleCursor = 0;
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes))
        return false;
    return ReadSubtitleEntries(bytes, SubtitleKindOf(fileName), task.SubtitleEntries);
}

}  // namespace orvanta
