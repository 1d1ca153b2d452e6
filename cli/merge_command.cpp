/*
 * Joins the files of the command line into one output file. RunMergeCommand parses the arguments,
 * loads the catalog and settings, and has AddParts turn each file into a task; MakeGroup then
 * binds these tasks into one group task, and Merge converts it while an event loop delivers the
 * engine's progress. The order matters: the settings lists are filled from the first part before
 * the group is made, and the profile is applied to the tasks after it.
 */
#include "cli/merge_command.h"

#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <optional>

#include "cli/interrupt_guard.h"
#include "cli/progress_view.h"
#include "cli/run_loop.h"
#include "cli/source_adding.h"
#include "cli/startup.h"
#include "cli/terminal_run_ui.h"
#include "conversion/conversion_run.h"
#include "conversion/merge_groups.h"
#include "conversion/settings_apply.h"
#include "core/add_files.h"
#include "core/profile_apply.h"
#include "core/settings_lists.h"
#include "core/settings_store.h"
#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"
#include "platform/desktop_actions.h"
#include "platform/event_loop.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

struct MergeArguments {
    std::optional<int> profile;
    std::optional<std::string> outputFolder;
    std::vector<std::string> files;
};

// Accepts a whole, non-negative number: "12" gives 12, while "12x" fails because stoi used 2 of 3
// characters, and "-1" fails on its sign. Text without a number or beyond int makes stoi throw,
// which also ends as false. On false, value may have been changed and must not be used.
bool ReadIndex(const std::string& text, int& value)
{
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= 0;
    } catch (...) {
        return false;
    }
}

// Files and options may be mixed, and a repeated option keeps its last value. Bad arguments return
// false with error set.
bool ParseMergeArguments(const std::vector<std::string>& args, MergeArguments& parsed, std::string& error)
{
    bool filesOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty argument counts as a file, while a lone "-" falls through to the unknown
        // options.
        if (filesOnly || a.empty() || a[0] != '-') {
            parsed.files.push_back(a);
        } else if (a == "--") {
            // What follows "--" is a file even when it starts with a dash.
            filesOnly = true;
        } else if (a == "--profile" || a == "--out") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, and the loop moves
            // past it so that it is not read as a file.
            const std::string& value = args[++i];
            int index = 0;
            if (a == "--out")
                parsed.outputFolder = value;
            else if (ReadIndex(value, index))
                parsed.profile = index;
            else {
                error = "--profile takes a catalog index, not '" + value + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (parsed.files.size() < 2) {
        error = "a merge needs two files or more";
        return false;
    }
    return true;
}

// Every file given becomes a part, in the order given: the same file
// given twice is two parts. The number of files that could not be read
// (named on stderr as the window names them).
int AddParts(const std::vector<std::string>& files, const TFormat& profile, int profileIndex, TaskList& tasks)
{
    TFFDecoder prober;
    SourceProbe probe(prober, PlainMusicPicture(), ProbeDepth::Conversion);
    FailedFiles failed;
    for (const std::string& file : files)
        if (!probe.AddSourceFile(file, profile, profileIndex, tasks))
            failed.Add(file, probe.LastFailure());
    // Failures are gathered first, so one notice names them together.
    if (failed.Count() > 0)
        ConsoleAddUi().ShowNotice(failed.NoticeText());
    return failed.Count();
}

// The command's parts, all in one mission, made a group as the window's OK
// does.
bool MakeGroup(TaskList& tasks, const TFormat& profile, int profileIndex)
{
    MergeMission mission{0, MergeMissionTitle(0), false, 0, 0};
    std::vector<MergeVideo> videos;
    // The mission's count and duration add up over the parts: two tasks with durations 10 and 20
    // give count 2 and duration 30.
    for (int i = 0; i < tasks.Count(); ++i) {
        videos.push_back(MergeVideo{tasks[i].SourceFile, tasks[i].Duration, false, 0, i});
        ++mission.count;
        mission.duration += tasks[i].Duration;
    }
    // Pointers are taken once videos is complete, since a push_back could move its elements and
    // leave earlier pointers dangling.
    std::vector<const MergeVideo*> parts;
    for (const MergeVideo& v : videos)
        parts.push_back(&v);
    TaskPtr group = MakeMergeGroup(mission, parts, tasks, profile, profileIndex, nullptr);
    if (!group)
        return false;
    tasks.CurrentTask = tasks.Add(std::move(group));
    return true;
}

// Runs the group and turns the outcome into the exit status: 130 after a signal, 1 when the run
// did not start, the group was not converted or a notice was shown, else 0.
int Merge(TaskList& tasks, const RunSettings& settings)
{
    EventLoop loop;
    TFFEncoder engine(loop.Poster());
    ProgressView view(isatty(STDERR_FILENO) == 1);
    TerminalRunUi ui(loop, view, tasks);
    NoDesktop desktop;
    ConversionRun run(engine, tasks, ui, desktop, desktop);
    bool allEnded = false;
    engine.OnProgress = [&](const TProgressInfo& info) {
        run.UpdateProgress(info);
        if (run.Running())
            view.Draw(tasks);
    };
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        // TaskEnded comes first because the test below asks for the run's state after this ending.
        run.TaskEnded(info);
        // A negative TaskIndex belongs to no single task; the wait ends at such a message once the
        // run has stopped.
        if (info.TaskIndex < 0 && !run.Running())
            allEnded = true;
    };

    // Made before the run starts, so that a signal during the start is also seen by the loop.
    InterruptGuard interrupts;
    if (!run.StartRun(settings))
        return 1;
    view.SetRows({0});
    view.Draw(tasks);
    RunBatchLoop(loop, engine, run, view, ui, [&] { return allEnded; });
    // Marks the group's row as ended, so the Draw after it prints its last state.
    view.RowEnded(0);
    view.Draw(tasks);
    view.Finish();
    // Checked before the result, so an interrupted run reports 130 even if the group was
    // converted.
    if (InterruptGuard::Interrupted())
        return 130;
    const TDVDItem& group = tasks[0];
    if (!group.Converted) {
        std::fprintf(stderr, "Not merged: %s\n", group.SourceFile.c_str());
        return 1;
    }
    std::printf("%s\n", group.OutputFile.c_str());
    return ui.NoticeCount() == 0 ? 0 : 1;
}

}  // namespace

int RunMergeCommand(const std::vector<std::string>& args)
{
    // Keeps the libav libraries' own log lines out of stderr, where the progress is drawn.
    av_log_set_level(AV_LOG_QUIET);
    MergeArguments arguments;
    std::string error;
    if (!ParseMergeArguments(args, arguments, error)) {
        std::fprintf(stderr, "orvanta-cli merge: %s\n", error.c_str());
        return 2;
    }
    ProfileCatalog catalog;
    if (int code = LoadCatalogOrFail(catalog); code != 0)
        return code;
    const std::string programDir = ProgramFolder();
    const SettingsStore store(programDir);
    const int profile = CommandProfileIndex(catalog, arguments.profile, "merge");
    if (profile < 0)
        return 2;

    BuildSettings build;
    build.coreNumber = store.CpuCore() + 1;
    build.programDir = programDir;
    build.outputFolder = WithTrailingSlash(arguments.outputFolder.value_or(store.OutputDIR()));
    if (!MakeOutputFolder(build.outputFolder, "merge"))
        return 2;

    TaskList tasks;
    // A single unreadable file stops the merge here, before a group is made.
    if (AddParts(arguments.files, catalog.At(profile), profile, tasks) > 0) {
        // A group joins whole or not at all, as in the window.
        std::fprintf(stderr, "Not merged: %s\n", MergeMissionTitle(0).c_str());
        return 1;
    }
    // tasks[0] is still the first part here, so its facts fill the lists.
    ApplyListsToBuildSettings(FillSettingsLists(catalog.At(profile), tasks[0]), build);
    if (!MakeGroup(tasks, catalog.At(profile), profile))
        return 1;
    ApplyProfileToTasks(tasks, catalog.At(profile), profile);

    RunSettings run;
    run.build = build;
    run.batchCountItem = store.BatchCount();
    run.threadPriority = store.ThreadMode();
    run.completion = CompletionAction::NoAction;
    run.processorCount = ProcessorCount();
    run.outputDirSetting = store.OutputDIR();
    return Merge(tasks, run);
}

}  // namespace orvanta::cli
