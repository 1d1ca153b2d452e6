// The watch command's own logic: the names it leaves alone, a file still
// open for writing, its record read back whatever the names hold, and the
// --done move that never replaces a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/done_folder.h"
#include "cli/watch_record.h"
#include "cli/watch_sources.h"
#include "tests/support/media_tools.h"

namespace orvanta::cli {
namespace {

using test::TempDir;

// A name is ignored when it starts with a dot or ends in .part, .crdownload or .tmp, in upper or
// lower case. Only the very end counts: x.tmp.mp4 is taken, and so is a file named just "part" or
// "tmp", which has no dot.
TEST(WatchSources, HiddenAndUnfinishedNamesAreLeftAlone)
{
    struct Case {
        const char* name;
        bool ignored;
    };
    const Case cases[] = {
        {"clip.mp4", false},          {".clip.mp4", true},         {".orvanta-watch.ini", true},
        {"clip.mp4.part", true},      {"clip.mp4.PART", true},     {"video.crdownload", true},
        {"x.tmp", true},              {"x.TMP", true},             {"part", false},
        {".part", true},              {"tmp", false},              {"clip.partial.mp4", false},
        {"caf\xe9 1.mp4", false},     {"a b (1).mkv", false},      {"x.tmp.mp4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IgnoredSourceName(c.name), c.ignored) << c.name;
}

TEST(WatchSources, AFileOpenForWritingIsSeenAsSuch)
{
    TempDir dir;
    const std::string path = dir.file("growing.mp4");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    EXPECT_TRUE(OpenForWriting(path));
    // Readers do not count.
    const int reader = ::open(path.c_str(), O_RDONLY);
    ::close(fd);
    // The reader was opened before the writer closed, so it is the one descriptor left on the file
    // at this check.
    EXPECT_FALSE(OpenForWriting(path));
    ::close(reader);
    // A missing file is reported as not open, so a false result does not prove that the file
    // exists.
    EXPECT_FALSE(OpenForWriting(dir.file("missing.mp4")));
}

// A stamp pairs the size with the modification time in nanoseconds, and a difference in either one
// makes it another version.
TEST(WatchSources, AStampIsOneVersionOfAFile)
{
    TempDir dir;
    const std::string path = dir.file("a.mp4");
    test::WriteFile(path, "12345");
    const auto first = StampOf(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 5);
    // Same size, another time: another version.
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 5}};
    // UTIME_OMIT leaves the access time as it is; only the modification time is set, and the size
    // stays at 5 bytes.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const auto touched = StampOf(path);
    ASSERT_TRUE(touched);
    EXPECT_FALSE(*touched == *first);
    // The 5 left over after the whole seconds shows that the stamp keeps single nanoseconds. The
    // LL suffix makes the product 64-bit, as it would overflow an int.
    EXPECT_EQ(touched->modifiedNs, 1700000000LL * 1000000000 + 5);
    // A directory has no stamp, and neither has a path that does not exist.
    EXPECT_FALSE(StampOf(dir.path()));
    EXPECT_FALSE(StampOf(dir.file("missing")));
}

// The names hold what an ini-like text could easily spoil: a leading blank, the characters = [ ]
// and ;, bytes outside ASCII, two names that differ only in case, and one of 304 characters. They
// are only recorded, so no such files need to exist.
TEST(WatchRecord, EntriesComeBackWhateverTheNamesHold)
{
    TempDir dir;
    const std::string path = dir.file(kWatchRecordName);
    const std::vector<std::string> names = {"plain.mp4", "caf\xe9 n\xb0 1.mp4", " lead.mp4", "a=b[c];d,e.mp4",
                                            "Upper.MP4", "upper.mp4", std::string(300, 'n') + ".mkv"};
    {
        // The writing record lives in its own block and is gone before the second one loads, so
        // the entries checked below can only have come from the file.
        WatchRecord record(path);
        std::string error;
        int i = 0;
        for (const std::string& name : names) {
            const WatchResult result = i % 3 == 0 ? WatchResult::Converted
                                       : i % 3 == 1 ? WatchResult::Failed
                                                    : WatchResult::Converting;
            // Each entry gets values of its own: the name at i = 1 has size 101, result Failed and
            // a reason with carriage returns and quotes, which must survive a format made of
            // lines.
            ASSERT_TRUE(record.Set(name, {{100 + i, 1700000000000000000 + i}, result, "/out/" + name,
                                          i % 3 == 1 ? "Title x\r\rcan not be convert\r\"why\"" : ""},
                                   error))
                << error;
            ++i;
        }
        ASSERT_TRUE(record.Forget("plain.mp4", error));
    }
    WatchRecord back(path);
    back.Load();
    // Seven names were set and one forgotten, so six remain. The loop below starts at 1 to skip
    // plain.mp4, the forgotten one.
    ASSERT_EQ(back.Entries().size(), names.size() - 1);
    EXPECT_EQ(back.Find("plain.mp4"), nullptr);
    for (size_t i = 1; i < names.size(); ++i) {
        const WatchEntry* e = back.Find(names[i]);
        ASSERT_NE(e, nullptr) << names[i];
        EXPECT_EQ(e->stamp.size, int64_t(100 + i));
        EXPECT_EQ(e->stamp.modifiedNs, 1700000000000000000 + int64_t(i));
        EXPECT_EQ(e->output, "/out/" + names[i]);
        // The numbers fix the values of the enum: Converting is 0, Converted 1 and Failed 2.
        // Reordering WatchResult breaks this check.
        EXPECT_EQ(static_cast<int>(e->result), int(i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 0));
        EXPECT_EQ(e->reason, i % 3 == 1 ? "Title x\r\rcan not be convert\r\"why\"" : "");
    }
    // A record damaged by hand loses only the entries that do not read.
    test::WriteFile(path, test::ReadFile(path) + "\r\n[Source 99]\r\nName=half.mp4\r\nSize=x\r\n");
    // The added section has a name but a size that is no number, so it is skipped and the six good
    // entries are read again.
    back.Load();
    EXPECT_EQ(back.Entries().size(), names.size() - 1);
}

// Both clip.mp4 and clip_(new_1).mp4 are taken, so the counter goes on to the first free name,
// clip_(new_2).mp4, which comes back in moved.
TEST(DoneFolder, AMoveNeverReplacesAFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("in"));
    std::filesystem::create_directory(dir.file("done"));
    const std::string done = dir.file("done") + "/";
    test::WriteFile(done + "clip.mp4", "older");
    test::WriteFile(done + "clip_(new_1).mp4", "older too");
    test::WriteFile(dir.file("in/clip.mp4"), "new");
    std::string moved;
    std::string error;
    ASSERT_TRUE(MoveIntoFolder(dir.file("in/clip.mp4"), done, moved, error)) << error;
    EXPECT_EQ(moved, done + "clip_(new_2).mp4");
    EXPECT_EQ(test::ReadFile(moved), "new");
    EXPECT_EQ(test::ReadFile(done + "clip.mp4"), "older");
    EXPECT_FALSE(test::FileExists(dir.file("in/clip.mp4")));

    // A source that is not there makes the move return false with a reason in error.
    EXPECT_FALSE(MoveIntoFolder(dir.file("in/gone.mp4"), done, moved, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvanta::cli
