// Whole runs that burn subtitles in: a Matroska subtitle track extracted
// before the run, and an added SRT file; the output frames are checked by
// the ffmpeg program.
#include <gtest/gtest.h>

#include <filesystem>

#include "conversion/conversion_run.h"
#include "conversion/subtitle_cache.h"
#include "conversion/subtitle_file.h"
#include "core/profile_catalog.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"
#include "platform/desktop_actions.h"
#include "platform/event_loop.h"
#include "tests/support/quiet_run_ui.h"
#include "tests/support/subtitle_fixtures.h"

namespace orvanta {
namespace {

using test::BrightSubtitlePixels;
using test::TempDir;

// The shipped catalog's first profile: MP4 (H.264/AAC) at the source's size
// and bit rate.
TFormat ShippedMp4()
{
    ProfileCatalog catalog;
    EXPECT_TRUE(catalog.LoadCatalog(std::string(ORVANTA_PROGRAM_DIR) + "/"));
    EXPECT_EQ(catalog.At(0).Ext, ".mp4");
    return catalog.At(0);
}

// The initialiser list passes loop to engine and ui, then engine, tasks, ui and desktop to run.
// Members are built in the order they are declared, so loop must stay above engine, and run below
// everything it is given.
class SubtitleRunTest : public ::testing::Test {
protected:
    SubtitleRunTest() : engine(loop.Poster()), ui(loop), run(engine, tasks, ui, desktop, desktop)
    {
        engine.OnProgress = [this](const TProgressInfo& i) { run.UpdateProgress(i); };
        engine.OnTerminate = [this](const TTerminateInfo& i) {
            // Read before TaskEnded, because that call can change the state the answer depends on.
            const bool extracting = run.ExtractingSubtitles();
            run.TaskEnded(i);
            // A negative index that arrives while a track is being extracted does not end the
            // wait; one that arrives outside extraction does.
            if (i.TaskIndex < 0 && !extracting)
                ended = true;
        };
        engine.OnVideoOutputHook = [this](THookInfo& info) { run.DrawOutputFrame(info, nullptr); };
        // Program and output folders are separate, so an extracted subtitle never counts as output
        // when a test looks for an empty output folder.
        settings.build.programDir = program.path() + "/";
        settings.build.outputFolder = out.path() + "/";
        settings.build.coreNumber = 1;
        settings.processorCount = 2;
        settings.completion = CompletionAction::NoAction;
    }

    TDVDItem& Add(const std::string& file)
    {
        TFFDecoder prober;
        SourceProbe probe(prober, PlainMusicPicture());
        EXPECT_TRUE(probe.AddSourceFile(file, ShippedMp4(), 0, tasks)) << file;
        return tasks[tasks.Count() - 1];
    }

    // Runs the batch and returns the output file.
    std::string Convert()
    {
        // A refused start gives an empty name, which ExpectTextOnlyWhenDue reports as a failure
        // before it looks at pixels.
        if (!run.StartRun(settings))
            return {};
        // Nothing sets ended back to false, so a fixture serves one conversion; each test gets a
        // fresh one.
        loop.RunUntil([this] { return ended; }, {}, std::chrono::milliseconds(50));
        return run.LastOutputFile();
    }

    // The clip is black, so bright pixels can only be text. The entry starts at about 1 s: 1.5 s
    // falls inside it, 0.5 s before it and 2.5 s after it.
    void ExpectTextOnlyWhenDue(const std::string& output)
    {
        ASSERT_FALSE(output.empty());
        EXPECT_GT(BrightSubtitlePixels(media.path(), output, 1.5), 40) << "text while the entry is due";
        EXPECT_EQ(BrightSubtitlePixels(media.path(), output, 0.5), 0) << "no text before it";
        EXPECT_EQ(BrightSubtitlePixels(media.path(), output, 2.5), 0) << "no text after it";
    }

    TempDir media, program, out;
    EventLoop loop;
    TFFEncoder engine;
    TaskList tasks;
    test::QuietRunUi ui;
    NoDesktop desktop;
    ConversionRun run;
    RunSettings settings;
    bool ended = false;
};

TEST_F(SubtitleRunTest, MatroskaTrackIsExtractedThenBurntIn)
{
    const std::string source = test::MakeBlackClip(media.path(), "movie.mkv", true);
    ASSERT_FALSE(source.empty());
    TDVDItem& task = Add(source);
    ASSERT_EQ(task.SourceFormat, "MKV");
    ASSERT_EQ(task.SubtitleTracks.size(), 3u);  // None, the track, Add subtitle
    // Position 0 is "None", so 1 is the clip's own track.
    task.SubtitleIndex = 1;

    ExpectTextOnlyWhenDue(Convert());
    EXPECT_TRUE(ui.waitShown);
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
    EXPECT_TRUE(test::FileExists(ExtractedSubtitlePath(program.path(), task.SourceFile, 1)));
    EXPECT_EQ(task.SubtitleEntries.size(), 1u);
}

TEST_F(SubtitleRunTest, AddedSrtIsBurntIn)
{
    TDVDItem& task = Add(test::MakeBlackClip(media.path(), "movie.mp4", false));
    // "Add subtitle" is the last entry; with no track in the clip the list has two entries, and 2
    // - 1 = 1.
    task.SubtitleIndex = static_cast<int32_t>(task.SubtitleTracks.size()) - 1;  // "Add subtitle"
    // The entries are loaded before the run starts, which leaves no track to extract.
    ASSERT_TRUE(LoadSubtitleFile(test::MakeSubtitleSrt(media.path()), task));

    ExpectTextOnlyWhenDue(Convert());
    EXPECT_FALSE(ui.waitShown) << "nothing to extract";
}

TEST_F(SubtitleRunTest, PreviewPreparesTheTrackWithoutARun)
{
    TDVDItem& task = Add(test::MakeBlackClip(media.path(), "movie.mkv", true));
    task.SubtitleIndex = 1;
    // The entries are checked straight after this call, without the test turning the event loop
    // itself.
    ASSERT_TRUE(run.PrepareTrackSubtitles(task, program.path()));
    EXPECT_TRUE(ui.waitShown);
    ASSERT_EQ(task.SubtitleEntries.size(), 1u);
    // The Matroska muxer delays every stream of the fixture by 23 ms.
    EXPECT_NEAR(task.SubtitleEntries[0].Start, 1000000, 30000);
    EXPECT_EQ(task.SubtitleEntries[0].Text, "SUBTITLE");

    // "None" has nothing to prepare.
    task.SubtitleIndex = 0;
    // False here means there was nothing to do, not an error, so no notice may appear.
    EXPECT_FALSE(run.PrepareTrackSubtitles(task, program.path()));
    EXPECT_TRUE(ui.notices.empty());
}

TEST_F(SubtitleRunTest, ExtractedFileThatDoesNotLoadStopsTheRun)
{
    TDVDItem& task = Add(test::MakeBlackClip(media.path(), "movie.mkv", true));
    task.SubtitleIndex = 1;
    // A file left from before under the extracted name, not an ASS file.
    std::filesystem::create_directories(program.path() + "/Subtitle");
    // The run takes a file already under this name instead of extracting over it, which is how the
    // bad text reaches the loader.
    test::WriteFile(ExtractedSubtitlePath(program.path(), task.SourceFile, 1), "not a subtitle file\n");

    EXPECT_FALSE(run.StartRun(settings));
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], "Subtitle is load failed.\rThe file is not an ASS script ([Script Info], styles and events).");
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

}  // namespace
}  // namespace orvanta
