/*
 * Turns a chosen section into the values a task keeps, and the task's chosen tracks into stream
 * numbers. StoreSection is the writing path: it sets the times, derives TrimSet from them and the
 * task's Duration, then gets the size text from TaskSectionSizeText, which settles the rates
 * before SectionSizeText does the arithmetic. The stream functions only read the task: EntryAt
 * checks the index and TrackStreamNumber parses the entry.
 */
#include "editing/trim_section.h"

#include <cstdio>

#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta {

namespace {

constexpr double kMicroseconds = 1000000.0;

// The result points into the list itself, so it holds only until the list is changed.
const std::string* EntryAt(const std::vector<std::string>& list, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

bool SectionIsSet(int64_t start, int64_t end, int64_t duration)
{
    if (start != 0)
        return true;
    return end != duration;
}

std::string SectionSizeText(int64_t videoBitrate, int64_t audioBitrate, int64_t sectionUs)
{
    const double video = videoBitrate > 0 ? static_cast<double>(videoBitrate) : 0;
    const double audio = audioBitrate > 0 ? static_cast<double>(audioBitrate) : 0;
    // Units are decimal: 8,000,000 bit/s of video without audio is 1000 kB/s, so 60,000,000 us
    // come to 60 MB.
    const double kilobytesPerSecond = video / 1000 / 8 + audio / 1000 / 8;
    const double seconds = static_cast<double>(sectionUs) / kMicroseconds;
    const double megabytes = kilobytesPerSecond * seconds / 1000;
    char text[64];
    if (megabytes >= 1000)
        std::snprintf(text, sizeof text, "%.1f GB", megabytes / 1000);
    else
        std::snprintf(text, sizeof text, "%.0f MB", megabytes);
    return text;
}

std::string TaskSectionSizeText(const TDVDItem& task, int64_t sectionUs)
{
    const int64_t video = task.VideoBitrate == -1 ? task.SourceVideoBitrate : task.VideoBitrate;
    const int64_t audio = task.AudioBitrate == -1 ? task.SourceAudioBitrate : task.AudioBitrate;
    return SectionSizeText(video, audio, sectionUs);
}

void StoreSection(TDVDItem& task, int64_t start, int64_t end)
{
    task.TrimStart = start;
    task.TrimEnd = end;
    task.TrimSet = SectionIsSet(start, end, task.Duration);
    task.SizeText = TaskSectionSizeText(task, end - start);
    task.Status = "Ready";
}

int TrackStreamNumber(const std::string* entry)
{
    if (entry == nullptr || *entry == "None")
        return -1;
    const size_t blank = entry->find(' ');
    int32_t number = 0;
    // The npos test must come first: npos + 1 wraps to 0, and the whole entry would be parsed.
    if (blank == std::string::npos || !ReadInt32Text(std::string_view(*entry).substr(blank + 1), number))
        return 1;
    return number;
}

int TaskAudioStream(const TDVDItem& task)
{
    return TrackStreamNumber(EntryAt(task.AudioTracks, task.AudioTrackIndex));
}

int TaskSubtitleStream(const TDVDItem& task)
{
    const std::string* entry = EntryAt(task.SubtitleTracks, task.SubtitleIndex);
    return entry == nullptr ? -1 : TrackStreamNumber(entry);
}

}  // namespace orvanta
