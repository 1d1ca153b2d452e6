/*
 * Runs a whole conversion without a window: the source is probed into a task, the profile is
 * applied to it, and a ConversionRun drives the encoder while an event loop turns on the calling
 * thread. What the run did is copied into a ProfileConversion, since the objects behind it end
 * with the call. The small parsers at the end turn encoder names, option strings and file names
 * into values a test can compare with ffprobe's.
 */
#include "tests/support/profile_conversion.h"

#include <cstdio>
#include <filesystem>
#include <map>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "conversion/conversion_run.h"
#include "core/profile_apply.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "platform/desktop_actions.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"
#include "tests/support/quiet_run_ui.h"

namespace orvanta::test {

const ProfileCatalog& ShippedCatalog()
{
    // Loaded at the first call and kept for the whole process, so references into it, such as a
    // profile from At(), stay valid.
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
    // LastBuiltIn() is itself an index, hence the inclusive bound.
    for (int i = 0; i <= ShippedCatalog().LastBuiltIn(); ++i)
        indexes.push_back(i);
    return indexes;
}

ProfileConversion ConvertWithProfile(const std::string& source, int index, const std::string& outputFolder)
{
    ProfileConversion result;
    const TFormat& profile = ShippedCatalog().At(index);
    TempDir program;
    TaskList tasks;
    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture());
    result.added = probe.AddSourceFile(source, profile, index, tasks);
    if (!result.added) {
        // The run's UI does not exist yet, so the probe's failure text becomes the only notice.
        result.notices.push_back(probe.LastFailure());
        return result;
    }
    ApplyProfileToTasks(tasks, profile, index);
    result.outputWidth = tasks[0].OutputWidth;
    result.outputHeight = tasks[0].OutputHeight;

    EventLoop loop;
    TFFEncoder engine(loop.Poster());
    QuietRunUi ui(loop);
    NoDesktop desktop;
    ConversionRun run(engine, tasks, ui, desktop, desktop);
    bool ended = false;
    engine.OnProgress = [&](const TProgressInfo& i) { run.UpdateProgress(i); };
    engine.OnTerminate = [&](const TTerminateInfo& i) {
        run.TaskEnded(i);
        // Only a negative TaskIndex ends the wait below; the end of a single task, with index 0 or
        // above, leaves the loop running.
        if (i.TaskIndex < 0)
            ended = true;
    };
    RunSettings settings;
    settings.build.programDir = program.path() + "/";
    settings.build.outputFolder = outputFolder + "/";
    settings.completion = CompletionAction::NoAction;
    // Choosing a profile sets the window's norm to the profile's.
    settings.build.normItem = profile.Norm;
    result.started = run.StartRun(settings);
    if (result.started) {
        // Read right after the start, so the file name and options are known even when the
        // conversion fails later.
        const TOutputOptions output = engine.GetOutputOptions(0);
        result.outputFile = output.FileName;
        result.options = output.Options;
        loop.RunUntil([&] { return ended; }, {}, std::chrono::milliseconds(100));
        result.converted = tasks[0].Converted;
    }
    result.notices = ui.notices;
    return result;
}

std::string CodecOfEncoder(const std::string& encoder)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
    // An encoder's name differs from its codec's: "libx264" gives "h264". A name libavcodec does
    // not know as an encoder, such as "copy", comes back unchanged.
    return codec ? avcodec_get_name(codec->id) : encoder;
}

std::string OptionValue(const std::string& options, const std::string& name)
{
    // The added spaces make only whole tokens match, also at either end, so "-b" is not found in
    // "-b:a". For "-b:a 128k -ar 44100" and "-b:a", the match is at 0, the value starts at 0 + 4 +
    // 2 = 6 and runs to the next space: "128k". A name that is the last token gives an empty
    // value.
    const std::string padded = " " + options + " ";
    const size_t at = padded.find(" " + name + " ");
    if (at == std::string::npos)
        return {};
    const size_t start = at + name.size() + 2;
    return padded.substr(start, padded.find(' ', start) - start);
}

bool ScaleSize(const std::string& chain, int& width, int& height)
{
    const size_t at = chain.find("scale=");
    // Only the first "scale=" is read, and both sizes must be numbers. "scale=640:ih" returns
    // false but has already set width to 640.
    return at != std::string::npos && std::sscanf(chain.c_str() + at, "scale=%d:%d", &width, &height) == 2;
}

std::string ContainerOf(const std::string& path)
{
    // ffprobe may report a list of names, such as "mov,mp4,m4a,3gp,3g2,mj2", so each value is a
    // piece to look for in it. The keys are lower case and matched exactly; an extension not
    // listed comes back as it is, dot included.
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

}  // namespace orvanta::test
