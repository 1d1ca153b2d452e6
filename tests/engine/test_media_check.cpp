// Telling a media file from anything else before a task runs: the quick
// check from the header answers as the full opening does, for files whose
// header names their streams and for those found only by reading packets.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media_file.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

TEST(MediaCheck, TheQuickCheckAgreesWithTheFullOpening)
{
    test::TempDir dir;
    const std::string mp4 = test::MakeMp4(dir, "clip.mp4", 0.5, 174, 98);
    const std::string ts = dir.file("clip.ts");
    const std::string raw = dir.file("clip.h264");
    const std::string adts = dir.file("tone.aac");
    ASSERT_TRUE(test::Ffmpeg({"-i", mp4, "-c", "copy", ts}));
    ASSERT_TRUE(test::Ffmpeg({"-i", mp4, "-an", "-c:v", "copy", "-bsf:v", "h264_mp4toannexb", raw}));
    ASSERT_TRUE(test::Ffmpeg({"-i", mp4, "-vn", "-c:a", "copy", adts}));
    const std::string text = dir.file("notes.txt");
    test::WriteFile(text, "Not a video at all, only a line of text.\n");
    const std::string empty = dir.file("empty.mp4");
    test::WriteFile(empty, "");
    std::filesystem::create_directory(dir.file("folder.mp4"));
    struct Case {
        std::string file;
        std::string format;
        bool media;
    } cases[] = {
        {mp4, "", true},
        {ts, "", true},
        {raw, "", true},
        {adts, "", true},
        {mp4, "mpegts", false},  // a demuxer that does not fit
        {mp4, "nosuchformat", false},
        {text, "", false},
        {test::MakeRandomBytes(dir), "", false},
        {empty, "", false},
        {dir.file("folder.mp4"), "", false},
        {dir.file("missing.mp4"), "", false},
    };
    for (const Case& c : cases) {
        std::string checkError, openError;
        const bool checked = CheckMediaFile(c.file, c.format, checkError);
        const bool opened = OpenMediaFile(c.file, c.format, openError) != nullptr;
        EXPECT_EQ(checked, c.media) << c.file << " " << c.format << ": " << checkError;
        EXPECT_EQ(opened, c.media) << c.file << " " << c.format << ": " << openError;
        EXPECT_EQ(checkError, openError) << c.file << " " << c.format;
    }
}

}  // namespace
}  // namespace orvanta
