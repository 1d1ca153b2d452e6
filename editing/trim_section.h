#pragma once
// What the trim window writes into a task: the section's times with the
// TrimSet rule, the estimated output size of the section and the status;
// and the Reset of the section. Also the stream numbers the window gives the
// player for the task's chosen audio and subtitle tracks.

#include <cstdint>
#include <string>

namespace orvanta {

struct TDVDItem;

// TrimSet for a section of a source of duration: set when the section
// starts after 0, or starts at 0 and ends before the duration.
bool SectionIsSet(int64_t start, int64_t end, int64_t duration);

// The estimated size of a section of sectionUs microseconds at the given
// video and audio rates (bits per second): "1.5 GB" from 1000 MB on (one
// decimal), "999 MB" below (whole MB, so 999.6 MB reads "1000 MB"). A
// negative rate (unknown) counts as 0.
std::string SectionSizeText(int64_t videoBitrate, int64_t audioBitrate, int64_t sectionUs);
// The same with the task's rates: its output rates, or the source's where
// they are -1 (same as source).
std::string TaskSectionSizeText(const TDVDItem& task, int64_t sectionUs);

// OK: TrimStart and TrimEnd, TrimSet by the rule above, SizeText for the
// section and Status "Ready".
void StoreSection(TDVDItem& task, int64_t start, int64_t end);

// The player's stream number for the chosen entry of a track list made
// from "Language %d" / "Subtitle %d": "None" (or no entry) gives -1,
// otherwise the text after the entry's first blank as an integer, 1 when it
// is not one.
int TrackStreamNumber(const std::string* entry);
int TaskAudioStream(const TDVDItem& task);
int TaskSubtitleStream(const TDVDItem& task);

}  // namespace orvanta
