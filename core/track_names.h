#pragma once
// The names of a source's audio and subtitle tracks, read from the prober's
// information text. They are display text for the track lists; each ends in
// "," and the stream's number in the file, which is all the conversion
// takes from them.

#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

struct TrackNames {
    // "English aac (LC), 48000 Hz, stereo,1": language (or title), the first
    // three details of the codec, the stream number. The default audio
    // stream comes first.
    std::vector<std::string> Audio;
    // "English,3"; "Default,3" when the stream has neither language nor title.
    std::vector<std::string> Subtitles;
};

TrackNames ParseTrackNames(std::string_view info);

// The stream number a track entry ends in ("...,12" or "Language 12"): its
// trailing digits, 0 when it ends in none. The rest of an entry is media
// metadata and is never read for options.
int TrackStreamNumber(std::string_view entry);

// "English" for a text starting with "en" or the code "eng", and so on for
// the languages the program names; the text itself otherwise.
std::string LanguageName(const std::string& languageText);

}  // namespace orvanta
