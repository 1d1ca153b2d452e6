/*
 * Reads a whole subtitle file into memory and passes its bytes to the subtitle reader, with the
 * kind worked out from the file name.
 */
#include "conversion/subtitle_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "conversion/subtitle_reader.h"

namespace orvanta {

namespace {

// Subtitle files are text of a few megabytes at most; anything far larger
// is not one, and reading it would only hold the run up.
constexpr std::streamoff kLargestFile = 256LL * 1024 * 1024;

bool ReadWholeFile(const std::string& fileName, std::string& bytes, std::string& error)
{
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        return error = "The file cannot be read: " + std::string(std::strerror(errno)) + ".", false;
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which the cast to size_t below would turn into a huge size.
    if (size < 0)
        return error = "The file cannot be read.", false;
    if (size > kLargestFile)
        return error = "The file is larger than 256 MB.", false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file is not a read error; its zero bytes go on to the reader.
    if (!in.read(bytes.data(), size) && size != 0)
        return error = "The file cannot be read.", false;
    return true;
}

}  // namespace

bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task, std::string& error)
{
    // Reset before the read, so a file that cannot be read leaves no entries of an earlier one
    // behind.
    task.SubtitleEntries.clear();
    task.SubtitleCursor = 0;
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes, error))
        return false;
    return ReadSubtitleEntries(bytes, SubtitleKindOf(fileName), task.SubtitleEntries, error);
}

bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task)
{
    std::string error;
    return LoadSubtitleFile(fileName, task, error);
}

std::string SubtitleLoadNotice(const std::string& reason)
{
    std::string text = "Subtitle is load failed.";
    // An empty reason leaves the first line alone, without a trailing break.
    if (!reason.empty())
        text += "\r" + reason;
    return text;
}

}  // namespace orvanta
