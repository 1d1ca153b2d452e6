#pragma once
// The preview player's stream choice for a task, from the texts of its
// track lists: the audio and subtitle numbers handed to the player, and
// whether the video hook draws an added subtitle file.

#include <optional>
#include <string>

#include "core/task_record.h"

namespace orvanta {

// The number at the end of a track item: its last two characters, trimmed,
// with a leading "," removed. Empty when that is no number.
std::optional<int> TrackItemNumber(const std::string& item);

struct PlayStreams {
    int audio = -1;     // for SetAudioStream; -1 none
    int subtitle = -1;  // for SetSubtitleStream; -1 none
    // Set when the subtitle item decides it: false for "None", true for
    // "Add subtitle" (the hook draws the added file).
    std::optional<bool> videoHook;
};

// The numbers of the task's chosen audio item and subtitle item, moved from
// the file's stream numbers to the player's (which count audio among the
// streams that are not subtitles, and subtitles among those that are not
// audio). Indices out of range count as "None".
PlayStreams ChoosePlayStreams(const TDVDItem& task);

}  // namespace orvanta
