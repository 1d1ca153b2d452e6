// Every shipped profile must convert with the engine as shipped: one short
// clip is converted through the same run the window uses, and the output is
// checked with ffprobe against what the profile and the built options ask.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "conversion/command_builder.h"
#include "conversion/conversion_run.h"
#include "core/profile_apply.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::Ffprobe;
using test::TempDir;

const ProfileCatalog& Catalog()
{
    static const ProfileCatalog catalog = [] {
        ProfileCatalog c;
        c.LoadCatalog(std::string(ORVANTA_PROGRAM_DIR) + "/");
        return c;
    }();
    return catalog;
}

std::vector<int> ShippedIndexes()
{
    std::vector<int> indexes;
    for (int i = 0; i <= Catalog().LastBuiltIn(); ++i)
        indexes.push_back(i);
    return indexes;
}

class QuietUi : public RunUi {
public:
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    bool AskQuestion(const std::string&) override { return false; }
    void SetQueueing(bool) override {}
    void ShowRunning(bool) override {}
    void SaveAndDisableControls() override {}
    void RestoreControls() override {}
    void ShowWaitWindow(bool) override {}
    void RunSubtitleWait() override {}
    void SetSubtitleProgress(int) override {}
    void CloseSubtitleWait() override {}
    void SetProgressTimer(bool) override {}
    void RepaintList() override {}
    void PrepareForRun() override {}
    void PlaySound(const std::string&) override {}
    void CloseMainWindowSoon() override {}
    std::vector<std::string> notices;
};

// The codec ffprobe names for an encoder the options ask for.
std::string CodecOfEncoder(const std::string& encoder)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
    return codec ? avcodec_get_name(codec->id) : encoder;
}

// The token after option name in an option string, empty when absent.
std::string OptionValue(const std::string& options, const std::string& name)
{
    const std::string padded = " " + options + " ";
    const size_t at = padded.find(" " + name + " ");
    if (at == std::string::npos)
        return {};
    const size_t start = at + name.size() + 2;
    return padded.substr(start, padded.find(' ', start) - start);
}

// The size of a "scale=W:H" filter in a filter chain; false without one.
bool ScaleSize(const std::string& chain, int& width, int& height)
{
    const size_t at = chain.find("scale=");
    return at != std::string::npos && std::sscanf(chain.c_str() + at, "scale=%d:%d", &width, &height) == 2;
}

// The part of a file name that names its container, as ffprobe reports it.
std::string ContainerOf(const std::string& path)
{
    static const std::map<std::string, std::string> byExt = {
        {".mp4", "mp4"},   {".m4v", "mp4"},  {".m4a", "mp4"},     {".mov", "mov"},  {".3gp", "3gp"},
        {".3g2", "3g2"},   {".mkv", "matroska"}, {".webm", "webm"}, {".avi", "avi"},  {".wmv", "asf"},
        {".wma", "asf"},   {".asf", "asf"},  {".flv", "flv"},     {".swf", "swf"},  {".ogg", "ogg"},
        {".ogv", "ogg"},   {".mpg", "mpeg"}, {".vob", "mpeg"},    {".ts", "mpegts"}, {".m2ts", "mpegts"},
        {".mp3", "mp3"},   {".wav", "wav"},  {".aac", "aac"},     {".ac3", "ac3"},  {".flac", "flac"},
        {".rm", "rm"},     {".dv", "dv"},    {".mp2", "mp3"},     {".aiff", "aiff"}, {".opus", "ogg"},
        {".oga", "ogg"},   {".mka", "matroska"}, {".amr", "amr"}, {".mpeg", "mpeg"}, {".m4b", "mp4"},
    };
    const std::string ext = std::filesystem::path(path).extension().string();
    const auto it = byExt.find(ext);
    return it == byExt.end() ? ext : it->second;
}

class EveryProfile : public ::testing::TestWithParam<int> {};

TEST_P(EveryProfile, Converts)
{
    const int index = GetParam();
    const TFormat& profile = Catalog().At(index);
    SCOPED_TRACE(std::to_string(index) + " " + profile.Name + " (" + profile.Ext + ")");

    TempDir media, program, out;
    const std::string clip = test::MakeMp4(media, "clip.mp4", 1.0, 320, 240);
    TaskList tasks;
    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture());
    ASSERT_TRUE(probe.AddSourceFile(clip, profile, index, tasks));
    ApplyProfileToTasks(tasks, profile, index);

    EventLoop loop;
    TFFEncoder engine(loop.Poster());
    QuietUi ui;
    NoDesktop desktop;
    ConversionRun run(engine, tasks, ui, desktop, desktop);
    bool ended = false;
    engine.OnProgress = [&](const TProgressInfo& i) { run.UpdateProgress(i); };
    engine.OnTerminate = [&](const TTerminateInfo& i) {
        run.TaskEnded(i);
        if (i.TaskIndex < 0)
            ended = true;
    };
    RunSettings settings;
    settings.build.programDir = program.path() + "/";
    settings.build.outputFolder = out.path() + "/";
    settings.completion = CompletionAction::NoAction;
    ASSERT_TRUE(run.StartRun(settings)) << (ui.notices.empty() ? "" : ui.notices[0]);
    const TOutputOptions output = engine.GetOutputOptions(0);
    loop.RunUntil([&] { return ended; }, {}, std::chrono::milliseconds(100));

    SCOPED_TRACE("options:" + output.Options);
    ASSERT_TRUE(tasks[0].Converted) << (ui.notices.empty() ? "" : ui.notices[0]);
    const auto probed = Ffprobe(output.FileName);
    ASSERT_TRUE(probed.ok) << output.FileName;
    EXPECT_NE(probed.formatName.find(ContainerOf(output.FileName)), std::string::npos) << probed.formatName;
    double duration = probed.duration;
    if (duration < 0) {
        // Some containers (SWF) store no duration: count the pictures.
        const auto counted = Ffprobe(output.FileName, true);
        const test::ProbedStream* v = counted.first("video");
        if (v && v->frameRateValue > 0)
            duration = static_cast<double>(v->frames) / v->frameRateValue;
    }
    EXPECT_NEAR(duration, 1.0, 0.3);

    const bool wantsVideo = tasks[0].OutputWidth + tasks[0].OutputHeight != 0;
    const test::ProbedStream* video = probed.first("video");
    ASSERT_EQ(video != nullptr, wantsVideo);
    ASSERT_NE(probed.first("audio"), nullptr);

    const std::string target = OptionValue(output.Options, "-target");
    if (video) {
        const std::string encoder = OptionValue(output.Options, "-c:v");
        if (!encoder.empty() && encoder != "copy") {
            EXPECT_EQ(video->codecName, CodecOfEncoder(encoder));
        }
        int width = 0, height = 0;
        if (ScaleSize(OptionValue(output.Options, "-vf"), width, height)) {
            EXPECT_EQ(video->width, width);
            EXPECT_EQ(video->height, height);
        }
        if (target.find("dvd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg2video");
            EXPECT_EQ(video->width, 720);
        } else if (target.find("svcd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg2video");
            EXPECT_EQ(video->width, 480);
        } else if (target.find("vcd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg1video");
            EXPECT_EQ(video->width, 352);
        }
    }
    const std::string audioEncoder = OptionValue(output.Options, "-c:a");
    if (!audioEncoder.empty() && audioEncoder != "copy") {
        EXPECT_EQ(probed.first("audio")->codecName, CodecOfEncoder(audioEncoder));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryProfile, ::testing::ValuesIn(ShippedIndexes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "profile_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace orvanta
