// The field readers take each field from its own line of the information
// text only: the name line and metadata lines may hold the same labels.

#include <gtest/gtest.h>

#include <string>

#include "core/info_fields.h"
#include "core/info_lines.h"

namespace orvanta {
namespace {

// Builds an information text with one genuine line for each field and two places for foreign text:
// the name line ahead of them all, and a metadata line between the two streams.
std::string Text(const std::string& nameLine, const std::string& metadataLine)
{
    // The name comes first, so a reader that took the first match of a label anywhere in the text
    // would return the foreign value.
    return "File Name: " + nameLine + "\r\n" + "Format: matroska,webm\r\n" +
           "Duration: 00:00:05.000, start: 0.000000, bitrate: 800 kb/s\r\n" + "File Size: 488.28 KB\r\n" +
           "Stream #0: Video: h264 (High), yuv420p, 320x240, 25 fps\r\n" + "    title           : " + metadataLine +
           "\r\n" + "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp (default)\r\n";
}

TEST(InfoFields, LabelsInTheNameOrAMetadataLineAreNotFields)
{
    const char* const hostile[] = {
        "plain.mkv",
        "Duration: 00:00:00.040, start: 0.000000, bitrate: 1 kb/s",
        "File Size: 9.99 GB",
        "Stream #0: Video: hevc (Main), yuv420p, 16x16 Audio: mp3, 8000 Hz",
        "bitrate: 1 kbps,",
    };
    // Tries each text in both places, 25 pairs in all. The pair with "plain.mkv" twice shows that
    // the expected values hold without any misleading label.
    for (const char* name : hostile)
        for (const char* metadata : hostile) {
            SCOPED_TRACE(std::string(name) + " | " + metadata);
            const std::string info = Text(name, metadata);
            EXPECT_EQ(InfoDurationClock(info), "00:00:05.000");
            EXPECT_FALSE(IsStillPicture(info));
            EXPECT_EQ(InfoBitrateText(info), "800");
            // The text says 488.28 KB; the reader drops the decimals.
            EXPECT_EQ(InfoFileSizeText(info), "488 KB");
            // The codec ends at the first comma, which leaves out the pixel format and size.
            EXPECT_EQ(InfoCodecFirstForm(info, "Video"), "h264 (High)");
            EXPECT_EQ(InfoCodecFirstForm(info, "Audio"), "aac (LC)");
        }
}

TEST(InfoFields, StreamLinesHoldOnlyALanguageOfLetters)
{
    // A language is optional, but if present it must be two or three letters in closed brackets.
    // The line must also start with the word Stream and have a colon after the kind.
    const struct {
        const char* line;
        bool parses;
        const char* kind;
        const char* language;
    } cases[] = {
        {"Stream #1(eng): Audio: aac (LC), 48000 Hz", true, "Audio", "eng"},
        {"Stream #1: Subtitle: subrip", true, "Subtitle", ""},
        {"Stream #12(de): Audio: mp3", true, "Audio", "de"},
        {"Stream #1(en-US): Audio: aac", false, "", ""},   // the prober cuts such tags to letters
        {"Stream #1(engl): Audio: aac", false, "", ""},
        {"Stream #1(eng: Audio: aac", false, "", ""},
        {"Stream #1 junk: Audio: aac", false, "", ""},
        {"    Stream #1: Audio: aac", false, "", ""},
        {"Stream #1: Audio", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto stream = ParseStreamLine(c.line);
        ASSERT_EQ(stream.has_value(), c.parses);
        // A rejected line has no kind or language to compare, and reading an empty optional is
        // undefined.
        if (!stream)
            continue;
        EXPECT_EQ(stream->kind, c.kind);
        EXPECT_EQ(stream->language, c.language);
    }
}

}  // namespace
}  // namespace orvanta
