/*
 * Feeds information texts to ParseTrackNames and compares the audio and subtitle names it builds
 * from their stream lines, then checks the language lookup on its own. An audio name is a label, a
 * space, the codec details, a comma and the stream number, while a subtitle name leaves the
 * details out. The label comes from the language, then from the title, then from a default. Whole
 * lists are compared, so the order of the tracks is part of the result, with the default audio
 * stream first.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/track_names.h"

namespace orvanta {
namespace {

using Names = std::vector<std::string>;

// An information text as the prober writes it: CR LF separated lines.
std::string Info(std::initializer_list<const char*> lines)
{
    // The last line ends in CR LF as well, so the parser never meets an unfinished line here.
    // Without arguments the result is an empty text.
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// File-level lines that come before the first stream. They contain colons and commas too, so the
// parser has to skip them by their start and not by their punctuation.
const char* const kHead[] = {
    "File Name: /videos/tracks.mkv",
    "Format: matroska,webm",
    "Duration: 00:00:02.023, start: 0.000000, bitrate: 956 kb/s",
    "File Size: 236.11 KB",
};

std::string WithHead(std::initializer_list<const char*> streams)
{
    // The head is built with the same line ends as Info, so the two parts join into one text.
    std::string text;
    for (const char* line : kHead)
        text += std::string(line) + "\r\n";
    return text + Info(streams);
}

TEST(TrackNames, NamesTracksByLanguageWithTheirStreamNumbers)
{
    // The video stream gets no entry but still uses up number 0, which is why the first audio name
    // ends in 1. The number is read from the stream line and not counted within the list.
    const TrackNames names = ParseTrackNames(WithHead({
        "Stream #0: Video: h264 (Constrained Baseline), yuv420p(progressive), 320x240 [SAR 1:1 DAR 4:3], 25 fps",
        "    ENCODER         : Lavc59.37.100 libx264",
        "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp (default)",
        "    title           : Commentary",
        "    DURATION        : 00:00:02.023000000",
        "Stream #2(fre): Audio: aac (LC), 44100 Hz, stereo, fltp",
        "Stream #3(eng): Subtitle: subrip",
        "    DURATION        : 00:00:01.023000000",
    }));
    // The language code wins over the title; the details end before the third comma.
    EXPECT_EQ(names.Audio, (Names{"English aac (LC), 48000 Hz, stereo,1", "French aac (LC), 44100 Hz, stereo,2"}));
    // Subtitles carry no codec details, so subrip does not appear in the name.
    EXPECT_EQ(names.Subtitles, (Names{"English,3"}));
}

TEST(TrackNames, DefaultAudioStreamMovesToTheFront)
{
    const TrackNames names = ParseTrackNames(WithHead({
        "Stream #0: Video: h264 (High), yuv420p, 320x240, 25 fps (default)",
        "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp",
        "Stream #2(fre): Audio: ac3, 48000 Hz, 5.1(side), fltp, 384 kb/s (default)",
        "Stream #3(ger): Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s",
    }));
    // The "(default)" on the video stream has no influence. French moves ahead because of its own
    // mark, and English and German keep their order behind it.
    EXPECT_EQ(names.Audio, (Names{"French ac3, 48000 Hz, 5.1(side),2", "English aac (LC), 48000 Hz, stereo,1",
                                  "German mp3, 44100 Hz, stereo,3"}));
}

TEST(TrackNames, DefaultStreamIsFoundByItsNumberNotItsPlace)
{
    // Audio-only file: the streams start at 0, and a subtitle sits between.
    const TrackNames names = ParseTrackNames(WithHead({
        "Stream #0(eng): Audio: aac (LC), 48000 Hz, stereo, fltp",
        "Stream #1(eng): Subtitle: subrip",
        "Stream #2(jpn): Audio: aac (LC), 48000 Hz, stereo, fltp (default)",
    }));
    // The default stream has number 2 but is only the second audio entry. Used as an index, its
    // number would point past the end of this two-entry list.
    EXPECT_EQ(names.Audio,
              (Names{"Japanese aac (LC), 48000 Hz, stereo,2", "English aac (LC), 48000 Hz, stereo,0"}));
}

TEST(TrackNames, AStreamWithoutLanguageIsNamedAfterItsTitle)
{
    const TrackNames names = ParseTrackNames(WithHead({
        "Stream #0: Video: h264 (High), yuv420p, 320x240, 25 fps",
        "Stream #1: Audio: aac (LC), 48000 Hz, stereo, fltp (default)",
        "    ENCODER         : Lavc59.37.100 aac",
        "    title           :   Director's cut: uncut  ",
        "Stream #2: Subtitle: ass",
        "    title           : Signs",
    }));
    // Trimmed, and only the first ":" separates the key from the value.
    EXPECT_EQ(names.Audio, (Names{"Director's cut: uncut aac (LC), 48000 Hz, stereo,1"}));
    // The title search runs separately for each stream, so the subtitle does not inherit the audio
    // title.
    EXPECT_EQ(names.Subtitles, (Names{"Signs,2"}));
}

TEST(TrackNames, WithoutLanguageOrTitleAudioGetsABlankAndSubtitlesDefault)
{
    const TrackNames names = ParseTrackNames(WithHead({
        "Stream #0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s",
        "    encoder         : Lavc59.37",
        // The next stream's title belongs to that stream only.
        "Stream #1: Subtitle: subrip",
        "Stream #2: Audio: flac, 96000 Hz, stereo, s32 (24 bit)",
        "    title           : Music",
    }));
    // The two leading spaces are the blank label and the space that always separates label and
    // details. Trimming the result would break the expected text.
    EXPECT_EQ(names.Audio, (Names{"  mp3, 44100 Hz, stereo,0", "Music flac, 96000 Hz, stereo,2"}));
    // The title Music follows stream 2, so stream 1 has neither language nor title by the time it
    // ends.
    EXPECT_EQ(names.Subtitles, (Names{"Default,1"}));
}

TEST(TrackNames, OnlyLinesThatStartWithTheMarkAreStreams)
{
    // The mark also occurs inside a file name and inside an indented value. A search anywhere in
    // the line would add tracks 7 and 8. Data and attachment streams are real streams but go into
    // neither list.
    const TrackNames names = ParseTrackNames(Info({
        "File Name: /videos/Stream #7: Audio: fake, 1 Hz, mono, s16.mkv",
        "Duration: 00:00:02.000, start: 0.000000, bitrate: 300 kb/s",
        "Stream #0(und): Video: h264 (High), yuv420p(progressive), 320x240, 25 fps (default)",
        "    handler_name    : Stream #8: Subtitle: fake",
        "Stream #1: Data: bin_data (text / 0x74786574)",
        "Stream #2: Attachment: ttf",
        "    filename        : font.ttf",
        "Stream #12(kor): Audio: opus, 48000 Hz, stereo, fltp (default)",
        "Stream #13(chi): Subtitle: mov_text (tx3g / 0x67337874), 0 kb/s",
        "    handler_name    : SubtitleHandler",
    }));
    // Stream numbers can have two digits, so the parser must read up to the end of the number and
    // not just one character.
    EXPECT_EQ(names.Audio, (Names{"Korean opus, 48000 Hz, stereo,12"}));
    EXPECT_EQ(names.Subtitles, (Names{"Chinese,13"}));
}

TEST(TrackNames, TextWithoutStreamsGivesEmptyLists)
{
    // Two ways of having no streams: no text at all, and a head with nothing after it.
    for (const std::string& text : {std::string(), Info({"File Name: x", "Duration: N/A, start: 0.000000"})}) {
        const TrackNames names = ParseTrackNames(text);
        EXPECT_TRUE(names.Audio.empty());
        EXPECT_TRUE(names.Subtitles.empty());
    }
}

TEST(TrackNames, LanguageTextsMapByTheirFirstTwoLettersOrTheirCode)
{
    // The first two letters decide for codes such as "fre" and "deu". Codes like "ger", "spa" or
    // "jpn" do not begin with the short form and have to match as a whole, which is why "spanish"
    // stays as it is. Matching is case-sensitive, so "ENG" is not found, and a text without a
    // match, even an empty or one-letter one, is returned unchanged.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"en", "English"},  {"fr", "French"},   {"es", "Spanish"}, {"de", "German"},     {"da", "Danish"},
        {"fi", "Finnish"},  {"it", "Italian"},  {"ja", "Japanese"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"ar", "Arabic"},   {"no", "Norwegian"}, {"tr", "Turkish"}, {"zh", "Chinese"},    {"ko", "Korean"},
        {"eng", "English"}, {"fre", "French"},  {"fra", "French"}, {"spa", "Spanish"},   {"ger", "German"},
        {"deu", "German"},  {"jpn", "Japanese"}, {"por", "Portuguese"}, {"tur", "Turkish"}, {"chi", "Chinese"},
        {"en-US", "English"}, {"english", "English"},  // only the first two letters count
        {"und", "und"},     {"e", "e"},         {"", ""},          {"spanish", "spanish"}, {"ENG", "ENG"},
        {"Commentary", "Commentary"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageName(c.text), c.name) << c.text;
}

}  // namespace
}  // namespace orvanta
