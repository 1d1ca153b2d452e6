/*
 * Adds files as tasks in two steps: ProbeFiles probes the whole list in parallel, then AddFiles
 * walks the names and takes each finished result through a callback.
 */
#include "cli/source_adding.h"

#include <cstdio>

#include "cli/probe_ahead.h"
#include "cli/terminal_run_ui.h"
#include "core/source_probe.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

void ConsoleAddUi::ShowNotice(const std::string& text)
{
    std::fprintf(stderr, "%s\n", NoticeLines(text).c_str());
}

int AddCommandLineFiles(const std::vector<std::string>& files, const TFormat& profile, int profileIndex,
                         TaskList& tasks)
{
    // Probers beyond the processor count would only take turns.
    std::vector<ProbedFile> probed = ProbeFiles(files, profile, profileIndex, ProcessorCount());
    size_t at = 0;   // the file AddFiles asks for: it goes through them in order
    std::string failure;
    const auto add = [&](const std::string& name) {
        // Steps over names AddFiles skipped as duplicates: for a, a, b the request for b moves
        // from 1 to 2.
        while (at < files.size() && files[at] != name)
            ++at;
        if (at == files.size())
            return false;
        ProbedFile& file = probed[at++];
        // Kept for the last lambda, through which AddFiles asks why a file failed.
        failure = file.failure;
        if (!file.task)
            return false;
        // Numbered now, not while probing, so that the numbers follow the order of adding.
        NameTask(*file.task, NextTaskNumber(name, tasks));
        tasks.Add(std::move(file.task));
        return true;
    };
    ConsoleAddUi ui;
    return AddFiles(files, tasks, add, ui, [&] { return failure; }).failed;
}

}  // namespace orvanta::cli
