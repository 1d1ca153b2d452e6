/*
 * Checks how profiles get from format.dat and User.ini into a ProfileCatalog, and how saved ones
 * get back. Block and Catalog make small catalog texts that ParseFormatDat reads directly, while
 * the CatalogFolder tests write such a text to a temporary folder and go through LoadCatalog and
 * SaveUserProfile. Shipped profiles come first, sorted into pages, and user profiles follow from
 * LastBuiltIn() + 1 with the newest in front. Tests of saving load a second catalog from the same
 * folder, because memory and file have to agree.
 */
#include <gtest/gtest.h>

#include "core/profile_bounds.h"
#include "core/profile_catalog.h"
#include "core/task_record.h"
#include "platform/ini_file.h"
#include "tests/cli/cli_home.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Describes one Profile block for Block to write. The flags choose between forms that the parser
// must accept, and the numbers not listed here are fixed in Block.
struct BlockSpec {
    int id;
    int category;
    std::string name;
    bool audioList = true;       // <AudioEnclist> with a value
    // Takes precedence over audioList: Block checks it first.
    bool emptyAudioTag = false;  // <AudioEnclist/> instead
    bool encoders = true;        // <AudioEncoder>/<VideoEncoder>/<Norm>/<Formate>
    // In thousandths, so 25000 is 25 fps.
    int frameRate = 25000;
};

std::string Block(const BlockSpec& b)
{
    std::string s;
    s += "<Profile id=\"" + std::to_string(b.id) + "\" ext=\".mp4\" title=\"T" + std::to_string(b.id) +
         "\" picture=\"pic" + std::to_string(b.id) + "\" category=\"" + std::to_string(b.category) + "\">\n";
    s += "  <Name>" + b.name + "</Name>\n";
    s += "  <Choices>\n";
    s += "    <Spare>spare</Spare>\n";
    s += "    <Sizes>Smart Fit,320*240,640*480</Sizes>\n";
    s += "    <FrameRates>\"25 fps\",\"29.97 fps\"</FrameRates>\n";
    s += "    <VideoBitrates>\"768 kbps\"</VideoBitrates>\n";
    s += "    <AudioBitrates>\"128 kbps\"</AudioBitrates>\n";
    s += "    <SampleRates>\"44100 Hz\"</SampleRates>\n";
    s += "    <Channels>\"2 Channels Stereo\"</Channels>\n";
    if (b.emptyAudioTag)
        s += "    <AudioEnclist/>\n";
    else if (b.audioList)
        s += "    <AudioEnclist>aac,libmp3lame</AudioEnclist>\n";
    s += "    <VideoEnclist>libx264,mpeg4</VideoEnclist>\n";
    s += "  </Choices>\n";
    s += "  <Width>640</Width>\n";
    // A line without a value between Width and Height: the parser has to pass over it and still
    // find 480 as the height.
    s += "  <x/>\n";
    s += "  <Height>480</Height>\n";
    s += "  <VideoBitrate>768000</VideoBitrate>\n";
    s += "  <FrameRate>" + std::to_string(b.frameRate) + "</FrameRate>\n";
    s += "  <SampleRate>44100</SampleRate>\n";
    s += "  <AudioBitrate>128000</AudioBitrate>\n";
    // The second Channels element of the block. The one inside Choices holds the list of choices,
    // this one the number, so a search for the tag has to start after Choices.
    s += "  <Channels>2</Channels>\n";
    s += "  <Interpolation>1</Interpolation>\n";
    s += "  <ResizeStyle>2</ResizeStyle>\n";
    s += "  <Zoom>3</Zoom>\n";
    // Without these four lines the encoder names are expected to be empty and the two numbers 0.
    if (b.encoders) {
        s += "  <AudioEncoder>aac</AudioEncoder>\n";
        s += "  <VideoEncoder>libx264</VideoEncoder>\n";
        s += "  <Norm>1</Norm>\n";
        s += "  <Formate>4</Formate>\n";
    }
    s += "  </Output>\n";
    s += "</Profile>\n";
    return s;
}

// Puts the blocks in the order given. The closing Product line matters: a text that stops before
// it is refused as incomplete.
std::string Catalog(const std::vector<BlockSpec>& blocks)
{
    std::string s = "<?xml version=\"1.0\"?>\n";
    for (const auto& b : blocks)
        s += Block(b);
    return s + "</Product>\n";
}

TEST(ProfileCatalog, ReadsEveryFieldOfABlock)
{
    std::vector<TFormat> profiles;
    std::string error;
    ASSERT_TRUE(ParseFormatDat(Catalog({{7, 2, "MP4 Video"}}), profiles, error)) << error;
    ASSERT_EQ(profiles.size(), 1u);
    const TFormat& f = profiles[0];
    EXPECT_EQ(f.Id, 7);
    EXPECT_EQ(f.Ext, ".mp4");
    EXPECT_EQ(f.Title, "T7");
    EXPECT_EQ(f.Picture, "pic7");
    EXPECT_EQ(f.Category, 2);
    EXPECT_EQ(f.Name, "MP4 Video");
    EXPECT_EQ(f.Spare, "spare");
    // Choice lists are kept as they stand in the file, with quotes where it has them and without
    // where it has not.
    EXPECT_EQ(f.SizeChoices, "Smart Fit,320*240,640*480");
    EXPECT_EQ(f.FrameRateChoices, "\"25 fps\",\"29.97 fps\"");
    EXPECT_EQ(f.ChannelChoices, "\"2 Channels Stereo\"");
    EXPECT_EQ(f.AudioEncoderChoices, "aac,libmp3lame");
    EXPECT_EQ(f.VideoEncoderChoices, "libx264,mpeg4");
    EXPECT_EQ(f.Width, 640);
    EXPECT_EQ(f.Height, 480);
    EXPECT_EQ(f.VideoBitrate, 768000);
    EXPECT_DOUBLE_EQ(f.FrameRate, 25.0);
    EXPECT_EQ(f.SampleRate, 44100);
    EXPECT_EQ(f.AudioBitrate, 128000);
    EXPECT_EQ(f.Channels, 2);
    EXPECT_EQ(f.Interpolation, 1);
    EXPECT_EQ(f.ResizeStyle, 2);
    EXPECT_EQ(f.Zoom, 3);
    EXPECT_EQ(f.AudioEncoder, "aac");
    EXPECT_EQ(f.VideoEncoder, "libx264");
    EXPECT_EQ(f.Norm, 1);
    EXPECT_EQ(f.Formate, 4);
}

TEST(ProfileCatalog, OptionalElementsMayBeAbsentOrEmpty)
{
    std::vector<TFormat> profiles;
    std::string error;
    // The three flags in order: no audio list, no empty tag, no encoder lines. 29970 must come out
    // as 29.97.
    BlockSpec noList{1, 2, "a", false, false, false, 29970};
    // Both audioList and emptyAudioTag are set, so the block gets the empty tag. The video list on
    // the next line must still be read into its own field.
    BlockSpec emptyTag{2, 2, "b", true, true, true};
    ASSERT_TRUE(ParseFormatDat(Catalog({noList, emptyTag}), profiles, error)) << error;
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].AudioEncoderChoices, "");
    EXPECT_EQ(profiles[0].AudioEncoder, "");
    EXPECT_EQ(profiles[0].Norm, 0);
    EXPECT_DOUBLE_EQ(profiles[0].FrameRate, 29.97);
    EXPECT_EQ(profiles[1].AudioEncoderChoices, "");
    EXPECT_EQ(profiles[1].VideoEncoderChoices, "libx264,mpeg4");
    EXPECT_EQ(profiles[1].Formate, 4);
}

TEST(ProfileCatalog, SortKeepsFileOrderAndRenumbersPages)
{
    std::vector<TFormat> profiles(5);
    // Sorted, the categories are 2, 2, 5, 5, 9, which makes the ids 1, 3, 0, 4, 2: equal
    // categories keep their file order. The pages then count up from 2 without gaps, so 5 becomes
    // 3 and 9 becomes 4.
    const int categories[] = {5, 2, 9, 2, 5};
    for (size_t i = 0; i < profiles.size(); ++i) {
        profiles[i].Category = categories[i];
        profiles[i].Id = static_cast<int32_t>(i);
    }
    SortIntoPages(profiles);
    std::vector<int> ids, pages;
    for (const auto& p : profiles) {
        ids.push_back(p.Id);
        pages.push_back(p.Category);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 0, 4, 2}));
    EXPECT_EQ(pages, (std::vector<int>{2, 2, 3, 3, 4}));

    std::vector<TFormat> example(4);
    const int cats[] = {2, 2, 5, 9};
    for (size_t i = 0; i < 4; ++i)
        example[i].Category = cats[i];
    SortIntoPages(example);
    EXPECT_EQ(example[2].Category, 3);
    EXPECT_EQ(example[3].Category, 4);
    EXPECT_EQ(example[1].Category, 2);
}

TEST(ProfileCatalog, BrokenCatalogsFailWithoutCrashing)
{
    const std::string good = Catalog({{1, 2, "a"}, {2, 3, "b"}});
    struct Case {
        const char* what;
        std::string text;
    };
    // Changes only the first match, which is in the first block. The text to replace must occur in
    // the catalog, otherwise string::replace throws out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Each text is the good catalog with one thing broken, or hardly a catalog at all. Parsing
    // must return false and also leave a message for the user.
    const Case cases[] = {
        {"empty file", ""},
        {"only the first line", "<?xml?>\n"},
        {"ends before </Product>", good.substr(0, good.rfind("</Product>"))},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"number that is not one", replaced("<Width>640</Width>", "<Width>wide</Width>")},
        {"missing line", replaced("  <Width>640</Width>\n", "")},
        {"header without quotes", replaced("<Profile id=\"1\"", "<Profile id=1")},
        {"value line without a tag", replaced("  <Name>a</Name>", "  Name a")},
    };
    for (const auto& c : cases) {
        std::vector<TFormat> profiles;
        std::string error;
        EXPECT_FALSE(ParseFormatDat(c.text, profiles, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A folder with three shipped profiles, and TaskOf to make the task that a user profile is saved
// from.
class CatalogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The closing slash is needed, as file names are appended to this string directly.
        folder = dir.path() + "/";
        // The audio profile comes first in the file but has the higher category, so after loading
        // the order is "video a" at 0, "video b" at 1 and "audio" at 2. The tests below use these
        // sorted indexes.
        WriteFile(folder + "format.dat", Catalog({{1, 3, "audio"}, {2, 2, "video a"}, {3, 2, "video b"}}));
    }
    TaskPtr TaskOf(int profileIndex, double frameRate)
    {
        // The size, rates and channel count all differ from those that Block writes, so a saved
        // profile shows whether its values came from the task or from the shipped profile.
        TaskPtr t = NewTask();
        t->ProfileIndex = profileIndex;
        t->OutputWidth = 320;
        t->OutputHeight = 240;
        t->VideoBitrate = 500000;
        t->FrameRate = frameRate;
        t->SampleRate = 22050;
        t->AudioBitrate = 64000;
        t->Channels = 1;
        t->AudioCodec = "aac";
        t->VideoCodec = "-1";
        t->Norm = 2;
        return t;
    }
    TempDir dir;
    std::string folder;
};

TEST_F(CatalogFolder, LoadsShippedThenUserProfiles)
{
    IniFile user(folder + "User.ini");
    user.WriteInteger("Save_1", "Index", 0);
    user.WriteString("Save_1", "Name", "Mine");
    user.WriteInteger("Save_1", "categoryid", 0);
    user.WriteString("Save_1", "Frame_Rate", "29.97");
    // An index of -1 marks an unused slot, which yields no profile and does not end the reading:
    // Save_3 is still loaded.
    user.WriteInteger("Save_2", "Index", -1);
    user.WriteInteger("Save_3", "Index", 50);  // beyond the shipped ones
    user.WriteString("Save_3", "Name", "Orphan");

    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(folder)) << catalog.LastError();
    // Three shipped profiles plus Save_1 and Save_3.
    ASSERT_EQ(catalog.Count(), 5);
    EXPECT_EQ(catalog.LastBuiltIn(), 2);
    EXPECT_EQ(catalog.At(0).Name, "video a");
    EXPECT_EQ(catalog.At(2).Name, "audio");
    EXPECT_EQ(catalog.At(2).Category, 3);
    EXPECT_EQ(CategoryPageName(catalog.At(2).Category), "Audio");

    // Index 0 counts in sorted order, so the base is "video a" with id 2 and title T2, not the
    // first block of the file.
    const TFormat& mine = catalog.At(3);
    EXPECT_EQ(mine.Name, "Mine");
    EXPECT_EQ(mine.Ext, ".mp4");         // from its base
    EXPECT_EQ(mine.Title, "T2");
    EXPECT_DOUBLE_EQ(mine.FrameRate, 29.97);
    EXPECT_EQ(mine.Width, -1);           // keys not given read as -1
    EXPECT_EQ(mine.Category, 0);

    // A base that does not exist costs the profile its inherited fields, but it is still listed
    // under its own name.
    const TFormat& orphan = catalog.At(4);
    EXPECT_EQ(orphan.Name, "Orphan");
    EXPECT_EQ(orphan.Ext, "");
    EXPECT_EQ(orphan.Title, "");
    EXPECT_EQ(orphan.SizeChoices, "");
}

TEST_F(CatalogFolder, MissingOrBrokenCatalogFails)
{
    ProfileCatalog catalog;
    TempDir empty;
    EXPECT_FALSE(catalog.LoadCatalog(empty.path() + "/"));
    // Cut off inside the header of the first block. A failed load must leave no profiles behind.
    WriteFile(folder + "format.dat", "<?xml?>\n<Profile id=\"1\"");
    EXPECT_FALSE(catalog.LoadCatalog(folder));
    EXPECT_EQ(catalog.Count(), 0);
}

TEST_F(CatalogFolder, SavingShiftsSlotsAndDropsTheOldest)
{
    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(folder));
    ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(1, 29.97), "first"));
    // With "first" this makes 19 saves for 18 slots. Each save takes slot 1 and moves the others
    // up, so "save 19" ends in Save_1, "save 2" in Save_18, and "first" has no slot left.
    for (int i = 2; i <= 19; ++i)
        ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(0, 25), "save " + std::to_string(i)));

    EXPECT_EQ(catalog.UserCount(), kMaxUserProfiles);
    EXPECT_EQ(catalog.At(catalog.LastBuiltIn() + 1).Name, "save 19");
    EXPECT_EQ(catalog.At(catalog.Count() - 1).Name, "save 2");  // "first" dropped off

    IniFile user(folder + "User.ini");
    EXPECT_EQ(user.ReadString("Save_1", "Name", ""), "save 19");
    EXPECT_EQ(user.ReadString("Save_18", "Name", ""), "save 2");
    EXPECT_FALSE(user.SectionExists("Save_19"));
    // The slots stand in the file in their order.
    const std::string text = ReadFile(folder + "User.ini");
    // The closing bracket is part of the search, so that Save_1 does not match Save_10.
    for (int n = 1; n < kMaxUserProfiles; ++n)
        EXPECT_LT(text.find("[Save_" + std::to_string(n) + "]"), text.find("[Save_" + std::to_string(n + 1) + "]"))
            << n;

    // The file and memory agree after a reload.
    ProfileCatalog reloaded;
    ASSERT_TRUE(reloaded.LoadCatalog(folder));
    ASSERT_EQ(reloaded.Count(), catalog.Count());
    for (int i = 0; i < catalog.Count(); ++i)
        EXPECT_EQ(reloaded.At(i).Name, catalog.At(i).Name) << i;
}

TEST_F(CatalogFolder, SavedProfileKeepsItsValuesThroughLaterSaves)
{
    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(folder));
    ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(1, 29.97), "ntsc"));
    // Read before the next save, which puts another profile in this place.
    const TFormat& saved = catalog.At(catalog.LastBuiltIn() + 1);
    EXPECT_EQ(saved.Category, 0);
    // Index 1 is "video b", whose id in the file is 3.
    EXPECT_EQ(saved.Picture, "pic3");
    EXPECT_EQ(saved.Ext, ".mp4");
    EXPECT_EQ(saved.Width, 320);
    EXPECT_EQ(saved.Norm, 2);
    // Five more saves move the profile from Save_1 to Save_6. Its values have to be carried along
    // unchanged each time.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(0, 25), "later"));

    IniFile user(folder + "User.ini");
    EXPECT_EQ(user.ReadString("Save_6", "Frame_Rate", ""), "29.97");
    EXPECT_EQ(user.ReadString("Save_6", "Icon", ""), "pic3");
    // The default of -2 differs from the -1 of an unused slot, so a missing key cannot pass for
    // one.
    EXPECT_EQ(user.ReadInteger("Save_6", "Index", -2), 1);
    ProfileCatalog reloaded;
    ASSERT_TRUE(reloaded.LoadCatalog(folder));
    EXPECT_DOUBLE_EQ(reloaded.At(reloaded.Count() - 1).FrameRate, 29.97);
    EXPECT_EQ(reloaded.At(reloaded.Count() - 1).Name, "ntsc");

    // A name with a line break cannot be stored and changes nothing.
    EXPECT_FALSE(catalog.SaveUserProfile(folder, *TaskOf(0, 25), "two\nlines"));
    EXPECT_EQ(user.ReadString("Save_1", "Name", ""), "later");
}

std::string WithExtension(const std::string& catalog, const std::string& ext)
{
    std::string text = catalog;
    const std::string shipped = "ext=\".mp4\"";
    // Changes the first block only; the catalog must contain the extension .mp4.
    text.replace(text.find(shipped), shipped.size(), "ext=\"" + ext + "\"");
    return text;
}

TEST(ProfileCatalog, AnExtensionIsADotWithLettersAndDigits)
{
    const std::string good = Catalog({{1, 2, "a"}});
    // Digits may come first or last, and capitals are accepted.
    for (const char* ext : {".mp4", ".rm10", ".3gp", ".M4V"}) {
        std::vector<TFormat> profiles;
        std::string error;
        EXPECT_TRUE(ParseFormatDat(WithExtension(good, ext), profiles, error)) << ext << ": " << error;
    }
    // Covers path separators of both kinds, a missing dot, a dot alone, spaces inside and at the
    // end, a colon and a wildcard. An extension becomes part of an output file's name, so none of
    // these may get through.
    for (const char* ext : {"/../../x.mp4", "../x.mp4", ".mp4/..", ".mp4/../../x", "", ".", "mp4", ". mp4",
                            ".mp4 ", ".m\\p4", ".mp4:x", ".m*4"}) {
        std::vector<TFormat> profiles;
        std::string error;
        EXPECT_FALSE(ParseFormatDat(WithExtension(good, ext), profiles, error)) << ext;
        // Checks the reason as well, so that a refusal caused by something else in the text does
        // not count.
        EXPECT_NE(error.find("not a file extension"), std::string::npos) << ext << ": " << error;
    }
}

TEST(ProfileCatalog, ACatalogWithAnExtensionThatLeavesTheFolderDoesNotStart)
{
    test::CliHome home;
    // Replaces the catalog in the home's folder before the program starts. The parser's refusal
    // must reach the user as a failed start with a message, not as an empty profile list.
    WriteFile(home.Folder() + "format.dat", WithExtension(Catalog({{1, 2, "a"}}), "/../../x.mp4"));
    const test::ProgramResult result = home.Run({"profiles"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("Initialization failed, please reinstall! Code=003"), std::string::npos) << result.err;
}

TEST(ProfileCatalog, ShippedNumbersAreBoundedToWhatTheEngineCanMake)
{
    auto withValue = [](const std::string& tag, const std::string& value) {
        std::string text = Catalog({{1, 2, "a"}});
        // Starts after Choices because Channels occurs there too. The 2 stands for the angle
        // brackets: "<Width>" is 5 + 2 characters, so open is the first character of the value.
        const size_t open = text.find("<" + tag + ">", text.find("</Choices>")) + tag.size() + 2;
        text.replace(open, text.find('<', open) - open, value);
        return text;
    };
    // Too large a number becomes the upper bound and a negative one -1, but a width of 0 keeps its
    // meaning. Frame rates are in thousandths here: "1" is 0.001 fps and is raised to 1 fps, and
    // "-5" becomes -1. Each field is returned as a double so that one comparison serves whole
    // numbers and frame rates alike.
    const struct {
        const char* tag;
        const char* value;
        double (*field)(const TFormat&);
        double expected;
    } cases[] = {
        {"Width", "16000", [](const TFormat& f) { return double(f.Width); }, kMaxPictureSide},
        {"Height", "2147483647", [](const TFormat& f) { return double(f.Height); }, kMaxPictureSide},
        {"Width", "-2147483648", [](const TFormat& f) { return double(f.Width); }, -1},
        {"Width", "0", [](const TFormat& f) { return double(f.Width); }, 0},  // no video
        {"Height", "1", [](const TFormat& f) { return double(f.Height); }, 16},
        {"VideoBitrate", "2147483647", [](const TFormat& f) { return double(f.VideoBitrate); }, kMaxVideoBitrate},
        {"FrameRate", "1000000000", [](const TFormat& f) { return f.FrameRate; }, kMaxFrameRate},
        {"FrameRate", "1", [](const TFormat& f) { return f.FrameRate; }, 1},
        {"FrameRate", "-5", [](const TFormat& f) { return f.FrameRate; }, -1},
        {"SampleRate", "2147483647", [](const TFormat& f) { return double(f.SampleRate); }, kMaxSampleRate},
        {"AudioBitrate", "2147483647", [](const TFormat& f) { return double(f.AudioBitrate); }, kMaxAudioBitrate},
        {"Channels", "100000", [](const TFormat& f) { return double(f.Channels); }, kMaxChannels},
        {"Norm", "7", [](const TFormat& f) { return double(f.Norm); }, kMaxNormItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.value);
        std::vector<TFormat> profiles;
        std::string error;
        // Parsing must succeed: a number out of range is bounded, whereas text that is no number
        // makes the whole catalog fail.
        ASSERT_TRUE(ParseFormatDat(withValue(c.tag, c.value), profiles, error)) << error;
        EXPECT_DOUBLE_EQ(c.field(profiles.at(0)), c.expected);
    }
}

TEST_F(CatalogFolder, UserProfileNumbersAreBoundedToWhatTheEngineCanMake)
{
    IniFile user(folder + "User.ini");
    user.WriteInteger("Save_1", "Index", 0);
    user.WriteString("Save_1", "Name", "Huge");
    user.WriteInteger("Save_1", "Width", 16000);
    user.WriteInteger("Save_1", "Height", 16000);
    user.WriteString("Save_1", "Video_Bitrate", "2147483647");
    // User.ini holds frames per second, not thousandths, so this is a million fps.
    user.WriteString("Save_1", "Frame_Rate", "1000000");
    user.WriteString("Save_1", "Sample_Rate", "2147483647");
    user.WriteString("Save_1", "Audio_Bitrate", "-2147483648");
    user.WriteString("Save_1", "Channels", "2147483647");
    user.WriteString("Save_1", "Norm", "-9");
    user.WriteInteger("Save_2", "Index", 0);
    user.WriteString("Save_2", "Name", "Tiny rate");
    // Greater than zero but far below one frame per second, so a check for positive numbers alone
    // would let it pass. It is raised to 1, and the sample rate of 1 to 8000.
    user.WriteString("Save_2", "Frame_Rate", "1e-300");
    user.WriteString("Save_2", "Sample_Rate", "1");

    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(folder)) << catalog.LastError();
    ASSERT_EQ(catalog.UserCount(), 2);
    const TFormat& huge = catalog.At(catalog.LastBuiltIn() + 1);
    EXPECT_EQ(huge.Width, kMaxPictureSide);
    EXPECT_EQ(huge.Height, kMaxPictureSide);
    EXPECT_EQ(huge.VideoBitrate, kMaxVideoBitrate);
    EXPECT_DOUBLE_EQ(huge.FrameRate, kMaxFrameRate);
    EXPECT_EQ(huge.SampleRate, kMaxSampleRate);
    EXPECT_EQ(huge.AudioBitrate, -1);
    EXPECT_EQ(huge.Channels, kMaxChannels);
    EXPECT_EQ(huge.Norm, -1);
    const TFormat& tiny = catalog.At(catalog.LastBuiltIn() + 2);
    EXPECT_DOUBLE_EQ(tiny.FrameRate, 1);
    EXPECT_EQ(tiny.SampleRate, 8000);
}

TEST(ProfileCatalog, TheShippedCatalogLiesWithinTheBounds)
{
    // The bounds must not change a profile that ships: each is read as it
    // stands in the file.
    const std::string text = test::ReadFile(std::string(ORVANTA_SOURCE_DIR) + "/data/format.dat");
    std::vector<TFormat> profiles;
    std::string error;
    ASSERT_TRUE(ParseFormatDat(text, profiles, error)) << error;
    // Only moves forward, through all profiles. This works because ParseFormatDat keeps the file's
    // order; sorting into pages is a separate step.
    size_t at = 0;
    for (const TFormat& f : profiles) {
        SCOPED_TRACE(f.Name);
        // Returns the number in the next element of this name after the last one read. The calls
        // below must therefore follow the order of the lines in a block. Starting with Width skips
        // the choices, which may hold a Channels element of their own.
        auto next = [&](const std::string& tag) {
            at = text.find("<" + tag + ">", at) + tag.size() + 2;
            return std::stoll(text.substr(at, text.find('<', at) - at));
        };
        EXPECT_EQ(f.Width, next("Width"));
        EXPECT_EQ(f.Height, next("Height"));
        EXPECT_EQ(f.VideoBitrate, next("VideoBitrate"));
        EXPECT_DOUBLE_EQ(f.FrameRate, double(next("FrameRate")) / 1000);
        EXPECT_EQ(f.SampleRate, next("SampleRate"));
        EXPECT_EQ(f.AudioBitrate, next("AudioBitrate"));
        EXPECT_EQ(f.Channels, next("Channels"));
    }
}

TEST_F(CatalogFolder, AProfileSavedFromAUserProfileKeepsTheShippedBase)
{
    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(folder));
    ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(1, 29.97), "mine"));
    const int mine = catalog.LastBuiltIn() + 1;
    // The task now refers to a user profile, at index 3. That number would be useless in the file,
    // as user profiles move with each save, so the index of the shipped base, 1, must be stored
    // instead.
    ASSERT_TRUE(catalog.SaveUserProfile(folder, *TaskOf(mine, 25), "from mine"));
    EXPECT_EQ(IniFile(folder + "User.ini").ReadInteger("Save_1", "Index", -2), 1);

    // After a restart the base's fields are there again.
    ProfileCatalog reloaded;
    ASSERT_TRUE(reloaded.LoadCatalog(folder));
    const TFormat& fromMine = reloaded.At(reloaded.LastBuiltIn() + 1);
    EXPECT_EQ(fromMine.Name, "from mine");
    EXPECT_EQ(fromMine.Ext, reloaded.At(1).Ext);
    EXPECT_EQ(fromMine.Title, reloaded.At(1).Title);
    // Without this check, two empty extensions would also compare as equal above.
    EXPECT_FALSE(fromMine.Ext.empty());
    EXPECT_EQ(fromMine.SizeChoices, reloaded.At(1).SizeChoices);
    EXPECT_EQ(fromMine.ShippedIndex, 1);
}

}  // namespace
}  // namespace orvanta
