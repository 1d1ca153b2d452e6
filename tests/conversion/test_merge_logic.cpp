// The merge window's missions, OK's merge groups, the common rates and
// frame a group's parts are converted with, a song's stand-in picture and
// the container of the join.

#include <gtest/gtest.h>

#include "conversion/merge_groups.h"
#include "conversion/merge_join_options.h"
#include "conversion/merge_list.h"
#include "conversion/merge_missions.h"
#include "conversion/merge_picture.h"
#include "conversion/merge_rates.h"
#include "core/merge_group_size.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Builds a task from bare facts, with no file probed. The seconds become microseconds, so 10 gives
// a Duration of 10000000. A width of 0 makes a song: the task then counts no video stream.
TaskPtr Source(const std::string& file, int32_t width, int32_t height, int64_t seconds, const std::string& size)
{
    TaskPtr t = NewTask();
    t->SourceFile = file;
    t->SourceWidth = width;
    t->SourceHeight = height;
    t->Duration = seconds * 1000000;
    t->FileSizeText = size;
    t->SizeText = size;
    t->Checked = true;
    t->VideoStreamCount = width > 0 ? 1 : 0;
    return t;
}

TEST(MergeRatesTest, CommonRatesTable)
{
    struct Case {
        const char* name;
        // The inner braces hold what a part's options name (video and audio kilobits, frame rate,
        // sample rate, channels); the three numbers after them are the source's own frame rate,
        // sample rate and channels, used where the options hold 0.
        std::vector<PartRates> parts;
        const char* expected;
    } cases[] = {
        {"average video, largest audio",
         {{{1000, 96, 25, 44100, 2}, 25, 44100, 2}, {{3000, 128, 25, 44100, 2}, 25, 44100, 2}},
         "-b:v 2000k -b:a 128k -ac 2 -ar 44100 -r 25 "},
        {"integer division of the average",
         {{{1000, 64, 24, 22050, 1}, 24, 22050, 1}, {{1001, 64, 30, 48000, 1}, 30, 48000, 1}},
         "-b:v 1000k -b:a 64k -ac 1 -ar 48000 -r 30 "},
        {"channels at most two", {{{800, 192, 25, 48000, 6}, 25, 48000, 6}, {{800, 96, 25, 44100, 2}, 25, 44100, 2}},
         "-b:v 800k -b:a 192k -ac 2 -ar 48000 -r 25 "},
        {"rates the options leave out come from the sources",
         {{{500, 64, 0, 0, 0}, 25, 44100, 1}, {{500, 64, 0, 0, 0}, 29.97, 48000, 2}},
         "-b:v 500k -b:a 64k -ac 2 -ar 48000 -r 29.97 "},
        {"a rate nobody has is left out", {{{0, 0, 0, 0, 0}, 0, 0, 0}, {{0, 0, 0, 0, 0}, 0, 0, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trailing space is part of the expected text, for ReplaceRateOptions puts the part's
        // other options straight after it. The video rate is the average, (1000 + 1001) / 2 = 1000
        // in whole numbers; the other rates are the largest found, channels being held to 2.
        EXPECT_EQ(CommonRateText(CommonRates(c.parts)), c.expected);
    }
}

// The last member of a part tells whether it has a picture. Only the two videos enter the average:
// (1000 + 3000) / 2 = 2000, where counting the song's 0 would give 4000 / 3 = 1333. The song still
// has its say in the sound, whose 192k and 48000 are the largest.
TEST(MergeRatesTest, APartWithoutAPictureHasNoSayInTheVideoRates)
{
    // A song among videos is converted over a black picture: its options
    // name a video bit rate of 0 and the builder's 23.976 frames.
    const std::vector<PartRates> parts = {{{1000, 96, 25, 44100, 2}, 25, 44100, 2, true},
                                          {{0, 192, 23.976, 48000, 2}, 0, 48000, 2, false},
                                          {{3000, 128, 15, 44100, 2}, 15, 44100, 2, true}};
    EXPECT_EQ(CommonRateText(CommonRates(parts)), "-b:v 2000k -b:a 192k -ac 2 -ar 48000 -r 25 ");
}

// The common text goes in front, and each rate option it names is cut from the part's options
// together with its value. The other options keep their order. A rate the part never named is
// added all the same, as -b:v is in the second case.
TEST(MergeRatesTest, RateOptionsAreReplacedByTheCommonOnes)
{
    const std::string common = "-b:v 2000k -b:a 128k -ac 2 -ar 48000 -r 25 ";
    struct Case {
        const char* options;
        const char* common;
        // The comparison is exact, blanks included: in the second case the blank that stood before
        // the cut "-r" stays at the end.
        const char* expected;
    } cases[] = {
        {" -b:v 1000k -b:a 96k -ac 1 -ar 22050 -r 24 -c:v libx264 -t 5", common.c_str(),
         "-b:v 2000k -b:a 128k -ac 2 -ar 48000 -r 25 -c:v libx264 -t 5"},
        // "-ar" and "-vf" values are no "-r"; the last option runs to the end.
        {" -c:a aac -ar 44100 -vf \"scale=480:360\" -r 30000/1001", common.c_str(),
         "-b:v 2000k -b:a 128k -ac 2 -ar 48000 -r 25 -c:a aac -vf \"scale=480:360\" "},
        {" -sn -t 2", common.c_str(), "-b:v 2000k -b:a 128k -ac 2 -ar 48000 -r 25 -sn -t 2"},
        // A rate the common text leaves out (3GP's fixed "-b:a 12.2k" reads
        // as no number) stays as every part has it.
        {" -b:v 256k -b:a 12.2k -ac 1 -ar 8000 -r 15 -c:a aac", "-b:v 256k -ac 1 -ar 8000 -r 15 ",
         "-b:v 256k -ac 1 -ar 8000 -r 15 -b:a 12.2k -c:a aac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(ReplaceRateOptions(c.options, c.common), c.expected);
    }
}

// The height is the middle between the smallest and the largest, (480 + 1080) / 2 = 780. The 720
// between them changes nothing; an average of all three would be 760. The largest width is then
// scaled by the new height over the largest height.
TEST(MergeRatesTest, CommonFrameOfTheThreeHeights)
{
    TDVDItem group;
    group.MergeParts.push_back(Source("a", 640, 480, 1, "1 MB"));
    group.MergeParts.push_back(Source("b", 1280, 720, 1, "1 MB"));
    group.MergeParts.push_back(Source("c", 1920, 1080, 1, "1 MB"));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(CommonFrame(group, w, h));
    EXPECT_EQ(w, 1386);  // round(1920 x 780 / 1080) = 1387, made even
    EXPECT_EQ(h, 780);
}

// Parts of height 0 are left out before the smallest height is taken. In the odd sizes that leaves
// (239 + 481) / 2 = 360. For one-pixel videos both sides come to 1 and are raised to 2, the
// smallest even size.
TEST(MergeRatesTest, CommonFrameOfPartsWithoutPicturesOrTinyOnes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> sizes;
        bool found;
        int32_t width, height;
    } cases[] = {
        // A song's height 0 is no smallest height: the video keeps its frame.
        {"a video and a song", {{640, 480}, {0, 0}}, true, 640, 480},
        {"songs only", {{0, 0}, {0, 0}}, false, 0, 0},
        // Pictures of one pixel still give a frame an encoder takes.
        {"one-pixel videos", {{1, 1}, {1, 1}}, true, 2, 2},
        // h = 360, w = round(853 x 360 / 481) = 638.
        {"odd sizes", {{853, 481}, {0, 0}, {427, 239}}, true, 638, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDVDItem group;
        for (const auto& [width, height] : c.sizes)
            group.MergeParts.push_back(Source("x", width, height, 1, "1 MB"));
        // No case expects -7, so a value written in spite of a false result would show.
        int32_t w = -7, h = -7;
        EXPECT_EQ(CommonFrame(group, w, h), c.found);
        if (c.found) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_EQ(w, -7);  // nothing written
        }
    }
}

// Of a part's options only the one naming the container, -f or -target with its value, goes on to
// the join. Sizes, rates and filters must stay behind, since the join copies streams and encodes
// nothing.
TEST(MergeJoinOptionsTest, TheJoinWritesThePartsContainer)
{
    struct Case {
        const char* partOptions;
        const char* container;
    } cases[] = {
        {" -b:v 768k -f psp -c:v mpeg4 -t 2", " -f psp"},
        {" -b:v 1150k -vol 200 -target pal-vcd -aspect 1.333 -t 2 -vf \"scale=352:288\"", " -target pal-vcd"},
        {" -f webm -c:v libvpx -c:a libvorbis", " -f webm"},
        {" -b:v 500k -c:v libx264 -vf \"scale=320:240\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partOptions);
        EXPECT_EQ(ContainerOptions(c.partOptions), c.container);
        // With no container option the join's text is the two copy options alone, as in the last
        // case.
        EXPECT_EQ(JoinOptions(ContainerOptions(c.partOptions)), std::string(c.container) + " -c:v copy -c:a copy");
    }
}

TEST(MergePictureTest, ASongsStandInPictureRepeatsBeforeTheOtherFilters)
{
    // The loop filter is put inside the existing quotes, because ffmpeg takes one -vf for an
    // output and a second would replace the first. It repeats the single picture without end, so
    // the part's own -t sets the length.
    EXPECT_EQ(WithRepeatedPicture(" -t 2 -vf \"scale=480:360\""),
              " -t 2 -vf \"loop=loop=-1:size=1,scale=480:360\"");
    EXPECT_EQ(WithRepeatedPicture(" -t 2"), " -t 2 -vf \"loop=loop=-1:size=1\"");
    // An empty filter list must not leave a comma behind the loop filter.
    EXPECT_EQ(WithRepeatedPicture(" -vf \"\" -t 2"), " -vf \"loop=loop=-1:size=1\" -t 2");

    // While it stands in, the song looks like a video of the common frame;
    // its own facts come back.
    TaskPtr song = Source("/m/song.mp3", 0, 0, 3, "3 MB");
    // A known text is put here so that its return after the block can be checked.
    song->SourceAspect = "0";
    {
        const PictureStandIn standIn(*song, 480, 360, 25);
        EXPECT_EQ(song->SourceWidth, 480);
        EXPECT_EQ(song->SourceHeight, 360);
        EXPECT_EQ(song->SourceFrameRate, 25);
        // The aspect is worked out from the frame given, 480 / 360, and written with fifteen
        // significant digits.
        EXPECT_EQ(song->SourceAspect, "1.33333333333333");
    }
    EXPECT_EQ(song->SourceWidth, 0);
    EXPECT_EQ(song->SourceAspect, "0");
    EXPECT_EQ(song->SourceFrameRate, 0);

    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteBlackPicture(dir.file("black.pgm"), error)) << error;
    const auto probed = test::Ffprobe(dir.file("black.pgm"));
    ASSERT_EQ(probed.count("video"), 1);
    // Failure is told by the return value, and the message names the path that could not be
    // written.
    EXPECT_FALSE(WriteBlackPicture(dir.file("no/such/folder/black.pgm"), error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

// A group's key is the number between "Merge_Temp" and the dash, read whole, so group 12 is not
// mistaken for group 1. A path of another form has an empty key. Container options are kept with
// the path they were added with and read as empty where none were given.
TEST(MergeListTest, GroupKeysAndRemovingAGroup)
{
    MergeList list;
    list.Add("/p/MergeVideo/Merge_Temp1-0.mp4");
    list.Add("/p/MergeVideo/Merge_Temp12-0_pal_vcd.mpg", " -target pal-vcd");
    list.Add("/p/MergeVideo/Merge_Temp1-1.mp4");
    EXPECT_EQ(MergeList::GroupKey(list.Paths()[1]), "12");
    EXPECT_EQ(MergeList::GroupKey("/p/other-1.mp4"), "");
    EXPECT_EQ(list.ContainerOptions("/p/MergeVideo/Merge_Temp12-0_pal_vcd.mpg"), " -target pal-vcd");
    EXPECT_EQ(list.ContainerOptions("/p/MergeVideo/Merge_Temp1-0.mp4"), "");
    // The argument is the place of one entry, and all entries with that entry's key go with it:
    // entries 0 and 2 share key 1, so only group 12's part is left.
    list.RemoveGroup(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Paths()[0], "/p/MergeVideo/Merge_Temp12-0_pal_vcd.mpg");
}

// The ending is what follows the part's number, so "3-12_pal_dvd.mpg" gives "_pal_dvd.mpg". A path
// that is not a merge part gives an empty ending.
TEST(MergeListTest, APartsEndingNamesTheJoinedFilesKind)
{
    struct Case {
        const char* path;
        const char* ending;
    } cases[] = {
        {"/p/MergeVideo/Merge_Temp1-0.mkv", ".mkv"},
        {"/p/MergeVideo/Merge_Temp3-12_pal_dvd.mpg", "_pal_dvd.mpg"},
        {"/p/MergeVideo/Merge_Temp1-0_psp.mp4", "_psp.mp4"},
        {"/p/MergeVideo/Merge_Temp2-1_rv10.rm", "_rv10.rm"},
        // The free-name suffix kept it from a file of the same name.
        {"/p/MergeVideo/Merge_Temp1-0_(new_2)_ntsc_vcd.mpg", "_ntsc_vcd.mpg"},
        {"/p/MergeVideo/clip.mp4", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeList::PartEnding(c.path), c.ending) << c.path;
}

// Starts each test with five loose videos of ten seconds, numbered 0 to 4 in the order added. The
// tests name videos by these numbers.
class MergeMissionsTest : public ::testing::Test {
protected:
    MergeMissionsTest()
    {
        for (const char* name : {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4", "/v/d.mp4", "/v/e.mp4"})
            missions.AddVideo(name, 10000000);
    }
    // Replaces the selection instead of adding to it, so videos chosen for an earlier mission do
    // not slip into the next one.
    void Select(std::initializer_list<int> videos)
    {
        missions.ClearSelection();
        for (int v : videos)
            missions.SelectVideo(v, true);
    }
    MergeMissions missions;
};

TEST_F(MergeMissionsTest, NewMissionTakesTheSelectedLooseVideosInTileOrder)
{
    EXPECT_EQ(missions.NewMission(), -1);  // nothing selected
    EXPECT_FALSE(missions.Changed());
    // Selected as 3 then 1, the videos still stand as 1, 3 in the mission: their order comes from
    // the tiles, not from the order of selecting.
    Select({3, 1});
    ASSERT_EQ(missions.NewMission(), 0);
    EXPECT_TRUE(missions.Changed());
    const MergeMission& m = missions.Missions()[0];
    EXPECT_EQ(m.title, "Merge Item 1");
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.duration, 20000000);
    EXPECT_EQ(missions.MissionVideos(0), (std::vector<int>{1, 3}));
    EXPECT_EQ(missions.LooseVideos(), (std::vector<int>{0, 2, 4}));
    Select({0});
    EXPECT_EQ(missions.NewMission(), 1);
    EXPECT_EQ(missions.Missions()[1].title, "Merge Item 2");
}

// A mission's id is its place in the list and its title is that place plus one, so both must be
// rewritten when an earlier mission goes. After mission 0 is split, the second mission has id 0
// and is "Merge Item 1".
TEST_F(MergeMissionsTest, SplitRenumbersTheLaterMissions)
{
    Select({0, 1});
    missions.NewMission();
    Select({2, 3});
    missions.NewMission();
    missions.SelectMission(0);
    ASSERT_TRUE(missions.SplitSelected());
    ASSERT_EQ(missions.Missions().size(), 1u);
    EXPECT_EQ(missions.Missions()[0].id, 0);
    EXPECT_EQ(missions.Missions()[0].title, "Merge Item 1");
    EXPECT_EQ(missions.MissionVideos(0), (std::vector<int>{2, 3}));
    // A loose video has -1 for both its mission and its position.
    EXPECT_EQ(missions.Videos()[0].mission, -1);
    EXPECT_EQ(missions.Videos()[0].position, -1);
    EXPECT_FALSE(missions.SplitSelected());  // none selected any more
}

// The arguments of PlaceVideo are the video, the mission and the place in it. A loose video is
// taken in, while one already there is moved and not counted twice: after both calls the count is
// 3.
TEST_F(MergeMissionsTest, PlacingAndReleasingKeepPositionsAndSums)
{
    Select({0, 1});
    missions.NewMission();
    ASSERT_TRUE(missions.PlaceVideo(4, 0, 1));  // dropped between a and b
    EXPECT_EQ(missions.MissionVideos(0), (std::vector<int>{0, 4, 1}));
    // The place is counted while the video still stands in its old one: 3 is the end of the list
    // 0, 4, 1.
    ASSERT_TRUE(missions.PlaceVideo(0, 0, 3));  // a moves to the end
    EXPECT_EQ(missions.MissionVideos(0), (std::vector<int>{4, 1, 0}));
    EXPECT_EQ(missions.Missions()[0].count, 3);
    ASSERT_TRUE(missions.Release(1));
    EXPECT_EQ(missions.MissionVideos(0), (std::vector<int>{4, 0}));
    // Positions close up after a release, so video 0 goes from 2 to 1, and the duration falls back
    // to two videos of ten seconds.
    EXPECT_EQ(missions.Videos()[0].position, 1);
    EXPECT_EQ(missions.Missions()[0].duration, 20000000);
    EXPECT_FALSE(missions.PlaceVideo(2, 5, 0));  // no such mission
}

// Five tasks go in; the three of the first mission become parts of one group, leaving 2 + 1 = 3
// rows. The sources carry their sizes only as text, so the group's size has to be summed from
// those texts.
TEST_F(MergeMissionsTest, OkMakesGroupsAndIgnoresMissionsOfOneVideo)
{
    TaskList tasks;
    tasks.Add(Source("/v/a.mp4", 640, 480, 10, "500 MB"));
    tasks.Add(Source("/v/b.mp4", 1280, 720, 10, "600 MB"));
    tasks.Add(Source("/v/c.mp4", 1920, 1080, 10, "10 MB"));
    tasks.Add(Source("/v/d.mp4", 320, 240, 10, "1 MB"));
    tasks.Add(Source("/v/e.mp4", 320, 240, 10, "1 MB"));
    Select({2, 1, 0});
    missions.NewMission();
    Select({3});
    missions.NewMission();  // one video: ignored

    TFormat profile;
    profile.Ext = ".mp4";
    profile.Name = "MP4 Video";
    // With -1 for both sides the profile sets no size of its own, and the group's output takes the
    // common frame, 1386 x 780.
    profile.Width = profile.Height = -1;
    const Bitmap icon(60, 40);
    const MergeAccepted accepted = AcceptMissions(missions, tasks, profile, 4, &icon);
    // The result lists the missions that became groups by their number; the mission of one video
    // is reported only through someIgnored.
    EXPECT_EQ(accepted.missions, (std::vector<int32_t>{0}));
    EXPECT_TRUE(accepted.someIgnored);
    // d and e stay plain tasks; the group is appended and selected.
    ASSERT_EQ(tasks.Count(), 3);
    EXPECT_EQ(tasks.CurrentTask, 2);
    const TDVDItem& g = tasks[2];
    EXPECT_TRUE(g.MergeFlag);
    EXPECT_EQ(g.SourceFile, "Merge Item 1");
    EXPECT_EQ(g.SourceFormat, "Various");
    EXPECT_EQ(g.FrameWidth, -1);  // the row's source resolution reads "Various"
    EXPECT_EQ(g.FrameHeight, -1);
    EXPECT_EQ(g.ProfileIndex, 4);
    EXPECT_EQ(g.Duration, 30000000);
    EXPECT_EQ(g.TrimEnd, g.Duration);
    EXPECT_EQ(g.DurationText, "00:00:30");
    EXPECT_EQ(g.AudioTracks, (std::vector<std::string>{"Default"}));
    EXPECT_EQ(g.FileSizeText, "1.1 GB");  // 1110 MB
    EXPECT_EQ(g.OutputWidth, 1386);
    EXPECT_EQ(g.OutputHeight, 780);
    ASSERT_EQ(g.MergeParts.size(), 3u);
    EXPECT_EQ(g.MergeParts[0]->SourceFile, "/v/a.mp4");
    EXPECT_EQ(g.MergeParts[2]->SourceFile, "/v/c.mp4");
    EXPECT_EQ(g.MergeParts[1]->MergePartIndex, 0);
    ASSERT_NE(g.Thumbnail, nullptr);

    // A second OK dissolves the group first: the same mission is made again.
    const MergeAccepted again = AcceptMissions(missions, tasks, profile, 4, &icon);
    // One mission is accepted again and the count stays at 3: the dissolved group gives five
    // tasks, of which three are folded up once more.
    EXPECT_EQ(again.missions.size(), 1u);
    ASSERT_EQ(tasks.Count(), 3);
    EXPECT_EQ(tasks[2].MergeParts.size(), 3u);
}

// Syncing drops the videos whose file has left the task list and appends the files it does not
// know yet. The new file is second in the task list but lands at tile 3, behind a, c and d, so the
// tiles already there keep their order.
TEST_F(MergeMissionsTest, TilesFollowTheTaskList)
{
    TaskList tasks;
    tasks.Add(Source("/v/a.mp4", 320, 240, 1, "1 MB"));
    tasks.Add(Source("/v/new.mp4", 320, 240, 1, "1 MB"));
    tasks.Add(Source("/v/c.mp4", 320, 240, 1, "1 MB"));
    tasks.Add(Source("/v/d.mp4", 320, 240, 1, "1 MB"));
    Select({1, 4});  // b and e: both gone from the list
    missions.NewMission();
    Select({2, 3});
    missions.NewMission();
    SyncMergeVideos(missions, tasks);
    ASSERT_EQ(missions.Videos().size(), 4u);
    EXPECT_EQ(missions.Videos()[3].file, "/v/new.mp4");
    // The first mission lost both videos: the second takes its place.
    ASSERT_EQ(missions.Missions().size(), 1u);
    // The emptied mission is removed and the later one renumbered, as after a split; its two
    // videos, c and d, stay with it.
    EXPECT_EQ(missions.Missions()[0].title, "Merge Item 1");
    EXPECT_EQ(missions.Missions()[0].count, 2);
}

}  // namespace
}  // namespace orvanta
