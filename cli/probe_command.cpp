/*
 * Turns file names into tasks and reports what probing learned about each. Arguments are sorted
 * into flags and names first, so a usage error returns 2 before the catalog is loaded. The catalog
 * then supplies one profile shared by the files, and AddFiles calls back into the probe, which
 * adds to the task list while the callback stores the matching information text. The report goes
 * to stdout after AddFiles has returned, as one JSON array or as a block of text per task.
 */
#include "cli/probe_command.h"

#include <cstdio>
#include <utility>

#include "cli/json_writer.h"
#include "cli/source_adding.h"
#include "cli/startup.h"
#include "cli/task_json.h"
#include "cli/terminal_run_ui.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"
#include "platform/number_text.h"

namespace orvanta::cli {

namespace {

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    // The separator depends on what text already holds: "a" and "b" give "a | b", and an empty
    // list gives an empty string.
    for (const std::string& item : items)
        text += (text.empty() ? "" : " | ") + item;
    return text;
}

void PrintTask(const TDVDItem& t, const std::string& info)
{
    // Thumbnail can be null, so its size is read only after the test.
    const std::string thumbnail =
        t.Thumbnail ? std::to_string(t.Thumbnail->width) + "x" + std::to_string(t.Thumbnail->height) : "none";
    const std::pair<const char*, std::string> facts[] = {
        {"SourceFile", t.SourceFile},
        {"SourceFormat", t.SourceFormat},
        {"FileSizeText", t.FileSizeText},
        {"Duration", std::to_string(t.Duration)},
        {"DurationText", t.DurationText},
        {"SourceWidth", std::to_string(t.SourceWidth)},
        {"SourceHeight", std::to_string(t.SourceHeight)},
        {"SourceAspect", t.SourceAspect},
        {"SourceVideoCodec", t.SourceVideoCodec},
        {"SourceVideoBitrate", std::to_string(t.SourceVideoBitrate)},
        {"SourceFrameRate", DecimalNumberText(t.SourceFrameRate)},
        {"SourceAudioCodec", t.SourceAudioCodec},
        {"SourceAudioBitrate", std::to_string(t.SourceAudioBitrate)},
        {"SourceSampleRate", std::to_string(t.SourceSampleRate)},
        {"SourceChannels", std::to_string(t.SourceChannels)},
        {"VideoStreamCount", std::to_string(t.VideoStreamCount)},
        {"AudioStreamCount", std::to_string(t.AudioStreamCount)},
        {"AudioTracks", Joined(t.AudioTracks)},
        {"SubtitleTracks", Joined(t.SubtitleTracks)},
        {"Thumbnail", thumbnail},
        {"ProfileIndex", std::to_string(t.ProfileIndex)},
        {"ProfileName", t.ProfileName},
        {"OutputExt", t.OutputExt},
        {"OutputName", t.OutputName},
        {"SizeText", t.SizeText},
        {"Status", t.Status},
    };
    std::printf("%s\n", NoticeLines(info).c_str());
    // The padding fits the longest name: "SourceVideoBitrate:" is exactly 19 characters. A longer
    // name would push its value out of the column.
    for (const auto& [name, value] : facts)
        std::printf("%-19s %s\n", (std::string(name) + ":").c_str(), value.c_str());
}

}  // namespace

int RunProbeCommand(const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> files;
    bool namesOnly = false;  // after "--" every argument is a file name
    for (const auto& a : args) {
        // Tested before the flags, so that "-- --json" probes a file called "--json" instead of
        // switching the output.
        if (namesOnly) {
            files.push_back(a);
        } else if (a == "--") {
            namesOnly = true;
        } else if (a == "--json") {
            json = true;
        } else if (a.starts_with("--")) {
            std::fprintf(stderr, "orvanta-cli probe: unknown argument '%s'\n", a.c_str());
            return 2;
        } else {
            // A single leading dash is no flag here: "-a.mp4" is taken as a file name.
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "orvanta-cli probe: no file given\n");
        return 2;
    }
    ProfileCatalog catalog;
    if (int code = LoadCatalogOrFail(catalog); code != 0)
        return code;
    const int profileIndex = DefaultProfileIndex(catalog);
    // DefaultProfileIndex gives 0 for an empty catalog too, so the count decides whether At may be
    // called.
    const TFormat profile = catalog.Count() ? catalog.At(profileIndex) : TFormat();

    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture());
    TaskList list;
    std::vector<std::string> infoTexts;  // one per task, in list order
    ConsoleAddUi ui;
    const AddFilesResult result = AddFiles(
        files, list,
        [&](const std::string& file) {
            // A file that fails returns before the push, which keeps infoTexts in step with the
            // list; the text output below walks both with one index.
            if (!probe.AddSourceFile(file, profile, profileIndex, list))
                return false;
            infoTexts.push_back(probe.LastInfoText());
            return true;
        },
        ui, [&] { return probe.LastFailure(); });

    if (json) {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i)
            items.push_back(TaskJson(list[i]));
        std::printf("%s\n", JsonArray(items).c_str());
    } else {
        for (int i = 0; i < list.Count(); ++i) {
            if (i)
                std::printf("\n");
            PrintTask(list[i], infoTexts[static_cast<size_t>(i)]);
        }
    }
    // Tasks that were added are printed even when other files failed. Three failures still give 1,
    // which keeps the status apart from 2 for usage and 3 for the catalog.
    return result.failed ? 1 : 0;
}

}  // namespace orvanta::cli
