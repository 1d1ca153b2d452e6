/*
 * Runs the command line's files through AddFiles without a window: one callback probes a file into
 * the task list, the other supplies the text of the last failure, and ConsoleAddUi sends notices
 * to stderr. Both callbacks use the same probe, so the failure belongs to the file just tried.
 */
#include "cli/source_adding.h"

#include <cstdio>

#include "cli/terminal_run_ui.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"

namespace orvanta::cli {

void ConsoleAddUi::ShowNotice(const std::string& text)
{
    std::fprintf(stderr, "%s\n", NoticeLines(text).c_str());
}

int AddCommandLineFiles(const std::vector<std::string>& files, const TFormat& profile, int profileIndex,
                         TaskList& tasks)
{
    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture());
    ConsoleAddUi ui;
    const AddFilesResult result = AddFiles(
        files, tasks, [&](const std::string& name) { return probe.AddSourceFile(name, profile, profileIndex, tasks); },
        ui, [&] { return probe.LastFailure(); });
    return result.failed;
}

}  // namespace orvanta::cli
