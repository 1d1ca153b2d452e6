/*
 * Sets each task's SubtitleIndex from the command's subtitle options. A subtitle file comes before
 * a track number when both are given, and with neither the index stays as it was. The first
 * failure ends the loop with error set; tasks before it keep their new choice.
 */
#include "cli/subtitle_choice.h"

#include "conversion/subtitle_file.h"
#include "core/track_names.h"

namespace orvanta::cli {

namespace {

// The entry of SubtitleTracks naming stream n: between "None" and "Add subtitle".
int TrackEntryOf(const TDVDItem& t, int stream)
{
    // Skips the first and last entries: a list of 5 is searched from 1 to 3. Writing i + 1 < size
    // also keeps an empty list from underflowing.
    for (size_t i = 1; i + 1 < t.SubtitleTracks.size(); ++i)
        if (TrackStreamNumber(t.SubtitleTracks[i]) == stream)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

bool ChooseSubtitles(TaskList& tasks, const ConvertOptions& options, std::string& error)
{
    for (int i = 0; i < tasks.Count(); ++i) {
        TDVDItem& t = tasks[i];
        if (t.SubtitleTracks.empty() || t.SubtitleTracks.back() != "Add subtitle")
            continue;  // not a probed source (a merge group)
        if (options.subtitleFile) {
            if (std::string why; !LoadSubtitleFile(*options.subtitleFile, t, why))
                return error = "Subtitle is load failed.: " + *options.subtitleFile + ": " + why, false;
            // The size is read after loading; a list of 4 entries gives index 3.
            t.SubtitleIndex = static_cast<int32_t>(t.SubtitleTracks.size()) - 1;
        } else if (options.subtitleTrack) {
            // A source that is not MKV is refused like a missing stream.
            const int entry = t.SourceFormat == "MKV" ? TrackEntryOf(t, *options.subtitleTrack) : -1;
            if (entry < 0)
                return error = t.SourceFile + " has no Matroska subtitle stream " +
                               std::to_string(*options.subtitleTrack),
                       false;
            t.SubtitleIndex = entry;
        }
    }
    return true;
}

}  // namespace orvanta::cli
