// The prober's information text keeps its line structure whatever the file
// name and the tags hold: a name or a value stays on its own line, and a
// language tag shows only the letters a language code has.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ff_decoder.h"
#include "engine/info_text.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Splits on CR LF alone, so a bare CR or LF stays inside its entry. For "a\r\nb\r\n" it returns
// "a" and "b" with start at 6, the text's size. A tail without CR LF fails the check below and is
// left out of the result.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text ends in CR LF";
    return lines;
}

TEST(InfoTextHostile, NamesAndTagsStayOnTheirOwnLines)
{
    test::TempDir dir;
    // The name holds one CR LF and two bare LFs, the first two followed by text shaped like the
    // prober's own lines. Linux allows this, as a file name may hold any byte but '/' and NUL.
    const std::string name = dir.file("a\r\nStream #7: Audio: aac (LC) (default)\nDuration: 00:00:00.040\n.mkv");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=0.3", "-f", "lavfi", "-i",
                              "sine=sample_rate=8000:duration=0.3", "-f", "lavfi", "-i",
                              "sine=sample_rate=8000:duration=0.3", "-map", "0", "-map", "1", "-map", "2", "-c:v",
                              "libx264", "-preset", "ultrafast", "-c:a", "aac", "-metadata:s:a:0",
                              "language=eng): Subtitle: x", "-metadata:s:a:1", "language=en-US", "-metadata:s:a:1",
                              "title=t\r\nStream #9: Subtitle: y (default)", dir.file("tags.mkv")}));
    std::filesystem::rename(dir.file("tags.mkv"), name);
    const test::ProbedFile probed = test::Ffprobe(name);
    // ffprobe's count settles what is really in the file: the "Subtitle" words in the tags made no
    // stream.
    ASSERT_EQ(probed.count("audio"), 2);
    ASSERT_EQ(probed.count("subtitle"), 0);

    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(name));
    const std::vector<std::string> lines = Lines(decoder.GetInfoText());
    // Four lines about the file and one for each of the three streams. It is an ASSERT because the
    // fixed indexes below need these lines to exist.
    ASSERT_GE(lines.size(), 7u);
    // Each CR and each LF turns into one space, so the CR LF leaves two spaces after "a" and a
    // bare LF leaves one.
    EXPECT_EQ(lines[0], "File Name: " + dir.file("a  Stream #7: Audio: aac (LC) (default) Duration: 00:00:00.040 .mkv"));
    EXPECT_EQ(lines[1].rfind("Format: ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Duration: 00:00:00.", 0), 0u) << lines[2];
    // The clip lasts about 0.3 s, so 40 ms could only have come from the file name.
    EXPECT_EQ(lines[2].find("00:00:00.040"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("File Size: ", 0), 0u);

    std::vector<std::string> streamLines;
    // Had the title's line break survived, its "Stream #9" would start a line here and make the
    // count below four.
    for (size_t i = 4; i < lines.size(); ++i) {
        if (lines[i].rfind("Stream #", 0) == 0)
            streamLines.push_back(lines[i]);
        else
            EXPECT_EQ(lines[i].rfind("    ", 0), 0u) << "a metadata line is indented: " << lines[i];
    }
    ASSERT_EQ(streamLines.size(), 3u);
    EXPECT_EQ(streamLines[0].rfind("Stream #0: Video: ", 0), 0u) << streamLines[0];
    // The tag is cut at its first non-letter, not merely filtered: "eng): Subtitle: x" gives "eng"
    // and "en-US" gives "en".
    EXPECT_EQ(streamLines[1].rfind("Stream #1(eng): Audio: ", 0), 0u) << streamLines[1];
    EXPECT_EQ(streamLines[2].rfind("Stream #2(en): Audio: ", 0), 0u) << streamLines[2];
}

// A damaged stream's colour and field-order numbers past FFmpeg's enums (a
// transport stream read primaries 138) describe as unknown, and reading
// them is no undefined behaviour (the sanitizer build checks enum loads).
TEST(InfoTextHostile, ColourValuesPastTheEnumsReadAsUnknown)
{
    AVFormatContext* format = avformat_alloc_context();
    ASSERT_NE(format, nullptr);
    AVStream* stream = avformat_new_stream(format, nullptr);
    ASSERT_NE(stream, nullptr);
    AVCodecParameters* par = stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_H264;
    par->format = AV_PIX_FMT_YUV420P;
    par->width = 64;
    par->height = 48;
    // These go in through memcpy because converting an int outside an enum's range to that enum is
    // undefined in C++; copying the bytes is how a damaged value can be placed there.
    const int wild[] = {138, 200, 77, 1000, 99};
    std::memcpy(&par->color_primaries, &wild[0], sizeof(int));
    std::memcpy(&par->color_trc, &wild[1], sizeof(int));
    std::memcpy(&par->color_space, &wild[2], sizeof(int));
    std::memcpy(&par->color_range, &wild[3], sizeof(int));
    std::memcpy(&par->field_order, &wild[4], sizeof(int));
    const std::string details = StreamDetailsText(format, stream);
    // This frees the stream and its codec parameters too, so the text has to be made before it.
    avformat_free_context(format);
    // Finding the pixel format proves that the text was really filled in; the two absence checks
    // after it would also pass on an empty string.
    EXPECT_NE(details.find("yuv420p"), std::string::npos) << details;
    EXPECT_EQ(details.find("138"), std::string::npos) << details;
    EXPECT_EQ(details.find("(tv"), std::string::npos) << "a range of 1000 is no range: " << details;
}

}  // namespace
}  // namespace orvanta
